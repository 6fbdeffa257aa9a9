/*
 * Watches a list box's messages and turns them into two events, one for changed items and one for
 * a new selection. Both run before the inherited WndProc handles the message, so a contents
 * handler still finds the old items.
 */
#include "runtime/controls/NotifyListBox.h"

#include "classlib/core/ClassBuilder.h"

TClass TNotifyListBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TNotifyListBox, TCustomListBox>("TNotifyListBox")
                                   .Property("OnContentsChange", &TNotifyListBox::OnContentsChange)
                                   .Property("OnSelectionChange", &TNotifyListBox::OnSelectionChange)
                                   .Build();
    return meta;
}

bool TNotifyListBox::IsItemMessage(UINT msg)
{
    switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_ADDFILE:
    case LB_DIR: return true;
    }
    return false;
}

void TNotifyListBox::WndProc(TMessage& message)
{
    // Windows sends LBN_SELCHANGE for the user's choice, not for LB_SETCURSEL. Other messages go
    // to the batch, whether or not they change items.
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == LBN_SELCHANGE)
        SelectionChanged();
    else if (FItemChanges.ReportsChange(message.Msg, message.WParam, IsItemMessage(message.Msg)))
        ContentsChanged();
    TCustomListBox::WndProc(message);
}

void TNotifyListBox::ContentsChanged()
{
    FItemChanges.Reported();
    if (OnContentsChange) OnContentsChange(this);
}

void TNotifyListBox::SelectionChanged()
{
    if (OnSelectionChange) OnSelectionChange(this);
}
