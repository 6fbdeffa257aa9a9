#pragma once
// The edit family: controllers that tell a bound edit (TScrEdit) which texts are valid, turn
// the value into text and a valid text back into the value, and give an attached up-down its
// bounds. Kinds: string, integer, real, one channel of a colour, and an integer shown as a
// magnitude in the unit chosen in a paired units box (TScrListBoxCustomUnitsController).

#include <cstdint>
#include <string>

#include "classlib/graphics/Colors.h"
#include "runtime/controls/ColorChannelKind.h"
#include "runtime/controls/KindLink.h"
#include "runtime/controls/ViewerFamily.h"
#include "runtime/values/ColorValue.h"
#include "runtime/values/DoubleValues.h"
#include "runtime/values/IntegerValues.h"
#include "runtime/values/StringValues.h"

class TScrEdit;
class TScrListBoxCustomUnitsController;

class TScrEditController : public TScrViewerFamily<TScrEditController, TScrEdit, vsRangeAndChange> {
public:
    explicit TScrEditController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    virtual bool IsTextValid(const std::string& text) = 0;
    // The bounds and position for an up-down beside the edit; false: the up-down keeps its own.
    virtual bool GetUpDown(int& min, int& max, int& position);
    virtual std::string GetText() = 0;
    // Writes a text that IsTextValid accepted into the value.
    virtual void SetText(const std::string& text) = 0;
};

extern template class TScrViewerFamily<TScrEditController, TScrEdit, vsRangeAndChange>;

class TScrEditStringController : public TScrKindController<TScrEditController, TScrVCustomString> {
public:
    explicit TScrEditStringController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Every text, the empty one included.
    bool IsTextValid(const std::string& text) override { return true; }
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

class TScrEditIntegerController : public TScrKindController<TScrEditController, TScrVCustomInteger> {
public:
    explicit TScrEditIntegerController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // A whole number within the value's overall bounds.
    bool IsTextValid(const std::string& text) override;
    bool GetUpDown(int& min, int& max, int& position) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

class TScrEditDoubleController : public TScrKindController<TScrEditController, TScrVCustomDouble> {
public:
    explicit TScrEditDoubleController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool IsTextValid(const std::string& text) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

// One 8-bit channel of a colour: BitShift 0 red, 8 green, 16 blue.
class TScrEditColorController : public TScrColorChannelKind<TScrEditController> {
public:
    explicit TScrEditColorController(TComponent* owner) : TScrColorChannelKind(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // 0 to 255, with or without a value.
    bool IsTextValid(const std::string& text) override;
    bool GetUpDown(int& min, int& max, int& position) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

// An integer shown in the unit chosen in a paired units box: the text is the value divided by
// the unit's multiplier (cut toward zero), a typed number stands for the number times it.
class TScrEditIntegerMagnitudeController : public TScrEditIntegerController {
public:
    explicit TScrEditIntegerMagnitudeController(TComponent* owner) : TScrEditIntegerController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // A TScrEdit or a units controller.
    bool CanControlViewer(TComponent* component) override;
    void Notification(TComponent* component, TOperation operation) override;
    // Valid when a value and a units box are linked and the number times the multiplier lies
    // within the value's bounds (formed in 64 bits: no wrap round).
    bool IsTextValid(const std::string& text) override;
    bool GetUpDown(int& min, int& max, int& position) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;
    // The user picked another unit: the edit keeps its number and validates it again; a valid
    // number is stored anew in the new unit.
    virtual void ViewUnitsChanged();

    // Called by the units controller only.
    void SetUnitsController(TScrListBoxCustomUnitsController* units);
    TScrListBoxCustomUnitsController* UnitsController() const { return FUnitsController; }
    // The value's integer; -1 without value.
    int GetInteger();

private:
    // The multiplier in force, when a value and a units box with a usable unit are linked.
    bool Multiplier(int& multiplier);

    TScrListBoxCustomUnitsController* FUnitsController = nullptr;
};
