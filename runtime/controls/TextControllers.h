#pragma once
// Text controllers: write the text of a value into the caption or text of any control (a
// label, a panel, an edit) and never read it back. The text is written when the value is
// linked, when it changes and when the viewer is set; with no value it is "".
//
// The viewer rule: a component whose published "Caption" is a string takes the text there;
// one without a "Caption" but with a string "Text" takes it there; anything else (a
// "Caption" of another type included) is refused.

#include <string>

#include "classlib/controls/Control.h"
#include "classlib/core/MetaClass.h"
#include "runtime/controls/KindLink.h"
#include "runtime/controls/ViewerController.h"
#include "runtime/values/DoubleValues.h"
#include "runtime/values/IndexValues.h"
#include "runtime/values/IntegerValues.h"
#include "runtime/values/ScreenModeValue.h"
#include "runtime/values/StringValues.h"

// The published string property the viewer rule picks in `component`; null when refused.
const TPropInfo* TextViewerProperty(const TComponent* component);

class TScrTextController : public TScrValueViewerControllerAncestor {
public:
    explicit TScrTextController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The viewer rule.
    bool CanControlViewer(TComponent* component) override;
    // A viewer the rule refuses is ignored (the current one stays); otherwise it is kept and
    // gets the text, and the controller's events run as for a change.
    virtual void SetViewer(TControl* viewer);
    // The text for the current state of the value.
    virtual std::string GetText() = 0;

    void VNotify(TValueNotifications notifications) override;
    void Notification(TComponent* component, TOperation operation) override;

    TControl* Viewer() const { return FViewer; }

private:
    TControl* FViewer = nullptr;
};

// The value's text unchanged.
class TScrTextStringController : public TScrKindController<TScrTextController, TScrVCustomString> {
public:
    explicit TScrTextStringController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;

};

// The value as a decimal number.
class TScrTextIntegerController : public TScrKindController<TScrTextController, TScrVCustomInteger> {
public:
    explicit TScrTextIntegerController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;

};

// The caption of the range the value lies in ("" when it lies in none).
class TScrTextIntegerRangeController : public TScrTextIntegerController {
public:
    explicit TScrTextIntegerRangeController(TComponent* owner) : TScrTextIntegerController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;
};

// The value in general format: at most 15 significant digits, no trailing zeros, the
// system's decimal separator (2.5, 10, 0.1).
class TScrTextDoubleController : public TScrKindController<TScrTextController, TScrVCustomDouble> {
public:
    explicit TScrTextDoubleController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;

};

// The caption of the range the value lies in ("" when it lies in none).
class TScrTextDoubleRangeController : public TScrTextDoubleController {
public:
    explicit TScrTextDoubleRangeController(TComponent* owner) : TScrTextDoubleController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;
};

// The caption of the chosen entry ("" when none is chosen).
class TScrTextIndexController : public TScrKindController<TScrTextController, TScrVCustomIndex> {
public:
    explicit TScrTextIndexController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;

};

// The caption of the chosen screen mode.
class TScrTextScreenModeController : public TScrKindController<TScrTextController, TScrVScreenMode> {
public:
    explicit TScrTextScreenModeController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    std::string GetText() override;

};
