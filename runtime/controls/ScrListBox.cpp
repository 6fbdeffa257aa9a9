#include "runtime/controls/ScrListBox.h"

#include "classlib/core/ClassBuilder.h"

namespace {

// Both boxes refresh alike: the entries first (the combo box's Clear also empties its text and
// selection), then the selection; an index the box does not have selects nothing.
template <class Box>
void ShowInBox(Box* box, TScrListBoxController* controller, TValueNotifications notifications)
{
    if (notifications.Contains(vnRange)) {
        TStrings* items = box->Items();
        items->BeginUpdate();
        box->Clear();
        const int count = controller->GetNumRanges();
        for (int i = 0; i < count; ++i) items->Add(controller->GetRangeString(i));
        items->EndUpdate();
    }
    // Rebuilt entries are selected again: a new caption must not lose the choice.
    if (notifications.Contains(vnChange) || notifications.Contains(vnRange)) {
        const int index = controller->GetItemIndex();
        box->SetItemIndex(index >= 0 && index < box->Items()->Count() ? index : -1);
    }
}

}  // namespace

// ----------------------------------------------------------------------------- TScrListBox

TClass TScrListBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrListBox, TNotifyListBox>("TScrListBox")
                                   .Property("Controller", &TScrListBox::Controller, &TScrListBox::SetController)
                                   .StoredIf(&TScrListBox::IsControllerStored)
                                   .Build();
    return meta;
}

void TScrListBox::ShowController(TValueNotifications notifications)
{
    ShowInBox(this, FController, notifications);
}

void TScrListBox::ContentsChanged()
{
    TNotifyListBox::ContentsChanged();
    FContentsReported = true;
}

void TScrListBox::WndProc(TMessage& message)
{
    FContentsReported = false;
    TScrBoundControl::WndProc(message);
    if (!FContentsReported) return;
    FContentsReported = false;
    PushToController([this](TScrListBoxController& controller) { controller.SetContents(Items()); });
}

void TScrListBox::SelectionChanged()
{
    TNotifyListBox::SelectionChanged();
    PushToController([this](TScrListBoxController& controller) { controller.SetItemIndex(ItemIndex()); });
}

// ---------------------------------------------------------------------------- TScrComboBox

TClass TScrComboBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrComboBox, TNotifyComboBox>("TScrComboBox")
                                   .Property("Controller", &TScrComboBox::Controller, &TScrComboBox::SetController)
                                   .StoredIf(&TScrComboBox::IsControllerStored)
                                   .Build();
    return meta;
}

void TScrComboBox::ShowController(TValueNotifications notifications)
{
    ShowInBox(this, FController, notifications);
}

void TScrComboBox::ContentsChanged()
{
    TNotifyComboBox::ContentsChanged();
    FContentsReported = true;
}

void TScrComboBox::WndProc(TMessage& message)
{
    FContentsReported = false;
    TScrBoundControl::WndProc(message);
    if (!FContentsReported) return;
    FContentsReported = false;
    PushToController([this](TScrListBoxController& controller) { controller.SetContents(Items()); });
}

void TScrComboBox::SelectionChanged()
{
    TNotifyComboBox::SelectionChanged();
    PushToController([this](TScrListBoxController& controller) { controller.SetItemIndex(ItemIndex()); });
}
