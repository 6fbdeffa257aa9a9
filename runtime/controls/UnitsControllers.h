#pragma once
// Units boxes: list controllers without a value of their own, which choose the unit in which a
// paired magnitude edit (TScrEditIntegerMagnitudeController) shows its integer. The two-units
// box offers a small unit (multiplier 1) and a large one (multiplier Units10Value), and picks
// the large one once, the first time it is asked, when the number is at least one large unit.

#include <string>

#include "runtime/controls/ListBoxControllers.h"

class TScrEditIntegerMagnitudeController;

class TScrListBoxCustomUnitsController : public TScrListBoxController {
public:
    explicit TScrListBoxCustomUnitsController(TComponent* owner) : TScrListBoxController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // A units box has no value: every value is ignored.
    void SetValue(TScrValue* value) override {}
    virtual int GetValueMultiplier() = 0;
    // Links the magnitude controller both ways.
    virtual void SetMagnitudeController(TScrEditIntegerMagnitudeController* magnitude);

    TScrEditIntegerMagnitudeController* MagnitudeController() const { return FMagnitudeController; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    TScrEditIntegerMagnitudeController* FMagnitudeController = nullptr;
};

class TScrListBoxTwoUnitsController : public TScrListBoxCustomUnitsController {
public:
    explicit TScrListBoxTwoUnitsController(TComponent* owner) : TScrListBoxCustomUnitsController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetNumRanges() override { return 2; }
    // Units1 for 0, Units10 for 1, "" otherwise.
    std::string GetRangeString(int index) override;
    // The unit in force; chosen the first time it is asked once the magnitude has a value,
    // -1 before.
    int GetItemIndex() override;
    // The user picked a unit: the magnitude edit keeps its number in the new unit.
    void SetItemIndex(int index) override;
    // Units10Value for the large unit, otherwise 1.
    int GetValueMultiplier() override;

    const std::string& Units1() const { return FUnits1; }
    void SetUnits1(const std::string& units) { FUnits1 = units; }
    const std::string& Units10() const { return FUnits10; }
    void SetUnits10(const std::string& units) { FUnits10 = units; }
    int Units10Value() const { return FUnits10Value; }
    // Refused below 1: the magnitude edit divides by it.
    void SetUnits10Value(int value);

private:
    std::string FUnits1 = "seconds";
    std::string FUnits10 = "minutes";
    int FUnits10Value = 60;
    int FUnitsIndex = -1;
};
