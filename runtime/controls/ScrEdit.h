#pragma once
// TScrEdit: a notifying edit bound to a setting through an edit controller, which judges each
// text, writes the value's text into the edit and takes each valid change back into the value.
// TScrUpDown: an up-down that takes its bounds and position from the controller of the bound
// edit it is attached to, when it is attached and when its window is made.

#include <functional>

#include "classlib/controls/UpDown.h"
#include "runtime/controls/BoundControl.h"
#include "runtime/controls/EditControllers.h"
#include "runtime/controls/NotifyEdit.h"

class TScrUpDown;

class TScrEdit : public TScrBoundControl<TScrEdit, TNotifyEdit, TScrEditController> {
public:
    explicit TScrEdit(TComponent* owner) : TScrBoundControl(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Gives `upDown` the controller's bounds and position (when it has them).
    void FixUpDown(TScrUpDown* upDown);
    // Runs `write`, in which an attached up-down writes its position into the edit: the text
    // is the program's, not a change to store.
    void TakeUpDownWrite(const std::function<void()>& write);

protected:
    // vnChange writes the controller's text; vnRange or vnChange judges the text again.
    void ShowController(TValueNotifications notifications) override;
    // Losing the controller empties the edit.
    void ControllerLost() override { ShowText(""); }
    // The controller's judgement after the owner's.
    bool ValidateOrChange(const std::string& text) override;
    // A valid change the user made goes into the value.
    void ContentsChanged() override;
};

// Its minimum, maximum and position are the window's 32-bit ones, so that every number a
// value's range allows is shown and stepped; they hide the 16-bit ones of TCustomUpDown.
class TScrUpDown : public TCustomUpDown {
public:
    // Writes plain digits into its edit: thousands separators would make the number invalid.
    explicit TScrUpDown(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TWinControl* MyGetAssociate() const { return Associate(); }
    // Detaches, takes the bounds of a bound edit's controller, then attaches.
    void MySetAssociate(TWinControl* control);
    // Minimum, then maximum, then position.
    void SetBoundsFromValue(int min, int max, int position);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // With an associate, the number shown in it.
    int Position();
    void SetPosition(int value);

protected:
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    // Gives the window the 32-bit range and position.
    void ApplyRangeAndPosition();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};
