#pragma once
// TScrListBox and TScrComboBox: notifying boxes bound to a setting through a list controller,
// which gives them their entries and selection and takes the user's choice (and the program's
// changes of the entries) back into the value. Losing the controller empties the box.
//
// The box reports a change of its entries before the window has acted on the message; the
// entries go to the controller once the message has been handled, so that they are the new
// ones (a single added entry is part of what is stored).

#include <utility>

#include "runtime/controls/BoundControl.h"
#include "runtime/controls/ListBoxControllers.h"
#include "runtime/controls/NotifyComboBox.h"
#include "runtime/controls/NotifyListBox.h"

// What the two boxes share over their notifying base TBox (TNotifyListBox, TNotifyComboBox).
template <class TSelf, class TBox>
class TScrBoundBox : public TScrBoundControl<TSelf, TBox, TScrListBoxController> {
    using TBound = TScrBoundControl<TSelf, TBox, TScrListBoxController>;

public:
    explicit TScrBoundBox(TComponent* owner) : TBound(owner) {}

    // The window sends itself size and position messages while it handles an item message
    // (its scroll bar comes or goes): each message keeps its own "entries changed" mark, so
    // that the nested ones leave the outer one's alone.
    void WndProc(TMessage& message) override
    {
        const bool outerMark = std::exchange(FEntriesChanged, false);
        TBound::WndProc(message);
        if (std::exchange(FEntriesChanged, outerMark)) PushEntries();
    }

protected:
    // vnRange rebuilds the entries and selects again (a new caption must not lose the
    // choice); vnChange selects.
    void ShowController(TValueNotifications notifications) override
    {
        if (notifications.Contains(vnRange)) RebuildEntries();
        if (notifications.Contains(vnRange) || notifications.Contains(vnChange)) SelectControllersEntry();
    }
    void ControllerLost() override { this->Clear(); }
    // Marks the change; the entries are pushed once the message has been handled.
    void ContentsChanged() override
    {
        TBox::ContentsChanged();
        FEntriesChanged = true;
    }
    void SelectionChanged() override
    {
        TBox::SelectionChanged();
        this->PushToController(
            [this](TScrListBoxController& controller) { controller.SetItemIndex(this->ItemIndex()); });
    }

private:
    // The controller's entries, in one bulk update (the combo box's Clear also empties its
    // text and selection).
    void RebuildEntries()
    {
        TScrListBoxController* controller = this->FController;
        TStrings* items = this->Items();
        items->BeginUpdate();
        this->Clear();
        const int count = controller->GetNumRanges();
        for (int i = 0; i < count; ++i) items->Add(controller->GetRangeString(i));
        items->EndUpdate();
    }
    // The controller's index; one the box does not have selects nothing.
    void SelectControllersEntry()
    {
        const int index = this->FController->GetItemIndex();
        this->SetItemIndex(index >= 0 && index < this->Items()->Count() ? index : -1);
    }
    void PushEntries()
    {
        this->PushToController(
            [this](TScrListBoxController& controller) { controller.SetContents(this->Items()); });
    }

    bool FEntriesChanged = false;
};

class TScrListBox : public TScrBoundBox<TScrListBox, TNotifyListBox> {
public:
    explicit TScrListBox(TComponent* owner) : TScrBoundBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

class TScrComboBox : public TScrBoundBox<TScrComboBox, TNotifyComboBox> {
public:
    explicit TScrComboBox(TComponent* owner) : TScrBoundBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Only the drop-down list: the controller takes a chosen entry into the value, and a typed
    // text is no entry. Another style raises EPropertyError naming the box.
    void SetStyle(TComboBoxStyle value);
};
