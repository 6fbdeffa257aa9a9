#pragma once
// The track bar family: controllers that give a bound track bar (TScrTrackBar) its range and
// position for a setting and turn a new position back into the setting. Kinds: integers (the
// value's own range), reals (a fixed scale of 100 steps over the value's range), indices and
// screen modes (one step per entry), and one 8-bit channel of a colour.

#include <cstdint>
#include <string>

#include "classlib/graphics/Colors.h"
#include "runtime/controls/ColorChannelKind.h"
#include "runtime/controls/KindLink.h"
#include "runtime/controls/ViewerFamily.h"
#include "runtime/values/ColorValue.h"
#include "runtime/values/DoubleValues.h"
#include "runtime/values/IndexValues.h"
#include "runtime/values/IntegerValues.h"
#include "runtime/values/ScreenModeValue.h"

class TScrTrackBar;

class TScrTrackBarController
    : public TScrViewerFamily<TScrTrackBarController, TScrTrackBar, vsRangeAndChange> {
public:
    explicit TScrTrackBarController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    virtual int GetMin() = 0;
    virtual int GetMax() = 0;
    virtual int GetPosition() = 0;
    // Writes the position into the value (when one is linked).
    virtual void SetPosition(int position) = 0;
};

extern template class TScrViewerFamily<TScrTrackBarController, TScrTrackBar, vsRangeAndChange>;

class TScrTrackBarIntegerController : public TScrKindController<TScrTrackBarController, TScrVCustomInteger> {
public:
    explicit TScrTrackBarIntegerController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The value's bounds and number; 0, 100 and 10 without value.
    int GetMin() override;
    int GetMax() override;
    int GetPosition() override;
    void SetPosition(int position) override;
};

class TScrTrackBarDoubleController : public TScrKindController<TScrTrackBarController, TScrVCustomDouble> {
public:
    explicit TScrTrackBarDoubleController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Always 0 to 100; the position is the nearest step (10 without value).
    int GetMin() override { return 0; }
    int GetMax() override { return 100; }
    int GetPosition() override;
    void SetPosition(int position) override;
    // The step of a real (10 without value), and the real at a step (0.1 without value).
    int DtoI(double x);
    double ItoD(int position);
};

class TScrTrackBarIndexController : public TScrKindController<TScrTrackBarController, TScrVCustomIndex> {
public:
    explicit TScrTrackBarIndexController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // One step per entry; 0, 10 and 3 without value.
    int GetMin() override { return 0; }
    int GetMax() override;
    int GetPosition() override;
    void SetPosition(int position) override;
};

class TScrTrackBarScreenModeController : public TScrKindController<TScrTrackBarController, TScrVScreenMode> {
public:
    explicit TScrTrackBarScreenModeController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // One step per mode; 0, 4 and 3 without value.
    int GetMin() override { return 0; }
    int GetMax() override;
    int GetPosition() override;
    void SetPosition(int position) override;
};

// One 8-bit channel of a colour: BitShift 0 red, 8 green, 16 blue.
class TScrTrackBarColorController : public TScrColorChannelKind<TScrTrackBarController> {
public:
    explicit TScrTrackBarColorController(TComponent* owner) : TScrColorChannelKind(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // 0 to 255; position 80 without value.
    int GetMin() override { return 0; }
    int GetMax() override { return 255; }
    int GetPosition() override;
    void SetPosition(int position) override;
};
