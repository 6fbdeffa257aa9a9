#pragma once
// TScrBoundControl: the control side of the binding between a bound control (TScrEdit,
// TScrTrackBar, TScrListBox, ...) and its controller. A family's control derives from it,
// naming itself, its notifying base and its family's controller base:
//
//   class TScrEdit : public TScrBoundControl<TScrEdit, TNotifyEdit, TScrEditController> { ... };
//
// and fills in what only it knows: ShowController (read the controller into the control),
// ControllerLost (the blank display when the controller goes), BindingRefresh when it shows
// the content only, and, in its change hook (ContentsChanged, PositionChanged, ...), after
// the inherited handling: PushToController([&](TScrEditController& c) { c.SetText(Text()); }).
// It publishes its Controller property with StoredIf(&TScrEdit::IsControllerStored).
//
// A push that must see the outcome of the message being handled (the items of a list box
// after LB_ADDSTRING) is made from the family's WndProc, after the inherited handling.
//
// The controller family base must offer SetViewer(TSelf* or a base of it) and
// AcceptsViewer (TScrValueViewerControllerAncestor).

#include "classlib/core/Component.h"
#include "runtime/controls/FlagScope.h"
#include "runtime/values/ScrValue.h"

// Sets a control's FChanging for the length of a scope and puts back what it was.
class TScrChangingScope : public TFlagScope {
public:
    explicit TScrChangingScope(bool& changing) : TFlagScope(changing, true) {}
};

template <class TSelf, class TBase, class TController>
class TScrBoundControl : public TBase {
public:
    explicit TScrBoundControl(TComponent* owner) : TBase(owner) {}

    TController* Controller() const { return FController; }

    // The writer of Controller:
    // 1. the controller it has already: nothing (no refresh either);
    // 2. a controller embedded in another control is refused (its owner would free it);
    // 3. the current controller is let go: freed when this control owns it (its removal
    //    notice resets the display), otherwise unlinked from this control;
    // 4. an ownerless controller is not used itself: an owned copy named "Controller1" is;
    // 5. the kept controller is told SetViewer(this), and the control shows it
    //    (ValueChanged with BindingRefresh()).
    void SetController(TController* controller)
    {
        if (controller == FController) return;
        if (controller && !controller->AcceptsViewer(this)) return;
        if (TController* previous = FController) {
            if (previous->Owner() == this) {
                previous->Free();
            } else {
                FController = nullptr;
                previous->SetViewer(nullptr);
            }
        }
        FController = nullptr;
        if (!controller) return;
        TController* kept = controller;
        if (!controller->Owner()) {
            kept = dynamic_cast<TController*>(controller->CreateCopy(this));
            try {
                kept->SetName("Controller1");
            } catch (...) {
                kept->Free();
                throw;
            }
        }
        FController = kept;
        kept->FreeNotification(this);
        kept->SetViewer(static_cast<TSelf*>(this));
        ValueChanged(BindingRefresh());
    }

    // Refreshes the control from its controller (the controller calls it). Ignored while the
    // control is pushing a change of its own into the controller, so that the value's echo
    // leaves what the user entered alone.
    void ValueChanged(TValueNotifications notifications)
    {
        if (FChanging || !FController) return;
        TScrChangingScope changing(FChanging);
        ShowController(notifications);
    }

    // A controller read from inside this control's entry is named "Controller1".
    void Loaded() override
    {
        TBase::Loaded();
        if (auto* embedded = dynamic_cast<TController*>(this->FindComponent("Controller1")))
            SetController(embedded);
    }

    void Notification(TComponent* component, TOperation operation) override
    {
        TBase::Notification(component, operation);
        if (operation != opRemove || component == nullptr || component != FController) return;
        FController = nullptr;
        if (!this->IsDestroying()) ControllerLost();
    }

    // An owned controller is written inside the control's entry and read back owned by it.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override
    {
        TBase::GetChildren(proc, root);
        if (FController && FController->Owner() == this) proc(FController);
    }
    TComponent* GetChildOwner() override { return this; }

    // The Controller property names only a free-standing controller; an owned one is stored
    // as the control's child.
    bool IsControllerStored() const { return FController && FController->Owner() != this; }

protected:
    // Reads what `notifications` asks for from FController (never null here) into the
    // control; FChanging is set meanwhile.
    virtual void ShowController(TValueNotifications notifications) = 0;
    // The controller has gone (not while the control itself is being freed): show the blank
    // state. The check box and the radio button keep what they show.
    virtual void ControllerLost() {}
    // What the control shows of a newly bound controller.
    virtual TValueNotifications BindingRefresh() const { return {vnRange, vnChange}; }

    // Hands a change the user made to the controller: only when there is one, the control is
    // not already changing and is not being designed. FChanging is set meanwhile.
    template <class TPush>
    void PushToController(TPush push)
    {
        if (!FController || FChanging || this->IsDesigning()) return;
        TScrChangingScope changing(FChanging);
        push(*FController);
    }

    bool FChanging = false;
    TController* FController = nullptr;
};
