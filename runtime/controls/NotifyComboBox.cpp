/*
 * Combo box that turns window messages into two events, one for a selection made by the user and
 * one for changed entries. WndProc sorts the messages, and FItemChanges holds back entry changes
 * while redrawing is off.
 */
#include "runtime/controls/NotifyComboBox.h"

#include "classlib/core/ClassBuilder.h"

TClass TNotifyComboBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TNotifyComboBox, TCustomComboBox>("TNotifyComboBox")
                                   .Property("Style", &TNotifyComboBox::Style, &TNotifyComboBox::SetStyle)
                                   .Default(csDropDownList)
                                   .Property("OnContentsChange", &TNotifyComboBox::OnContentsChange)
                                   .Property("OnSelectionChange", &TNotifyComboBox::OnSelectionChange)
                                   .Build();
    return meta;
}

TNotifyComboBox::TNotifyComboBox(TComponent* owner) : TCustomComboBox(owner) { SetStyle(csDropDownList); }

bool TNotifyComboBox::IsItemMessage(UINT msg)
{
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_DIR: return true;
    }
    return false;
}

void TNotifyComboBox::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == CBN_SELCHANGE)
        SelectionChanged();
    else if (FItemChanges.ReportsChange(message.Msg, message.WParam, IsItemMessage(message.Msg)))
        ContentsChanged();
    TCustomComboBox::WndProc(message);
}

void TNotifyComboBox::ContentsChanged()
{
    // Cleared before the handler runs, so that a change the handler itself makes with redrawing
    // off stays marked.
    FItemChanges.Reported();
    if (OnContentsChange) OnContentsChange(this);
}

void TNotifyComboBox::SelectionChanged()
{
    if (OnSelectionChange) OnSelectionChange(this);
}
