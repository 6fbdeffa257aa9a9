#pragma once
// TScrListBox and TScrComboBox: notifying boxes bound to a setting through a list controller,
// which gives them their entries and selection and takes the user's choice (and the program's
// changes of the entries) back into the value. Losing the controller empties the box.
//
// The box reports a change of its entries before the window has acted on the message; the
// entries go to the controller once the message has been handled, so that they are the new
// ones (a single added entry is part of what is stored).

#include "runtime/controls/BoundControl.h"
#include "runtime/controls/ListBoxControllers.h"
#include "runtime/controls/NotifyComboBox.h"
#include "runtime/controls/NotifyListBox.h"

class TScrListBox : public TScrBoundControl<TScrListBox, TNotifyListBox, TScrListBoxController> {
public:
    explicit TScrListBox(TComponent* owner) : TScrBoundControl(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;

protected:
    // vnRange rebuilds the entries and selects again; vnChange selects.
    void ShowController(TValueNotifications notifications) override;
    void ControllerLost() override { Clear(); }
    void ContentsChanged() override;
    void SelectionChanged() override;

private:
    bool FContentsReported = false;
};

class TScrComboBox : public TScrBoundControl<TScrComboBox, TNotifyComboBox, TScrListBoxController> {
public:
    explicit TScrComboBox(TComponent* owner) : TScrBoundControl(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;

protected:
    void ShowController(TValueNotifications notifications) override;
    // Text, entries and selection.
    void ControllerLost() override { Clear(); }
    void ContentsChanged() override;
    void SelectionChanged() override;

private:
    bool FContentsReported = false;
};
