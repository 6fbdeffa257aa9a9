#pragma once
// Real-valued settings. TScrVCustomDouble holds the content and its ranges; TScrVDouble adds
// the default and is stored as text (FloatToStr) that reads back only when it converts and
// lies within the overall bounds of the ranges.

#include <string>

#include "runtime/values/Ranges.h"
#include "runtime/values/ScrValue.h"

class TScrVCustomDouble : public TScrValue {
public:
    explicit TScrVCustomDouble(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The smallest (largest) of every item's Min and Max; 0.0 (100.0) without items.
    virtual double GetMin();
    virtual double GetMax();
    // The last item whose Min <= x <= Max, or -1.
    virtual int IndexFromDouble(double x);
    // The Def of item `index`; 0.0 for a position outside the items.
    virtual double DoubleFromIndex(int index);

    // Loads first.
    double GetValue();
    // Raises vnChange when the number differs; a NaN, or the current number, changes nothing.
    void SetValue(double value);
    TScrVDoubleRanges* GetRanges() const { return FRanges; }
    // Does nothing: the items of a real-valued setting are edited in place.
    void SetRanges(TScrVDoubleRanges* ranges) {}
    void RangesChange(TObject* sender);

    void BeforeDestruction() override;

protected:
    void CreateRanges();
    void LoadContent(double value) { FValue = value; }

private:
    double FValue = 0.0;
    TScrVDoubleRanges* FRanges = nullptr;
};

// Stored in the text of StoredRealText (StoredForms.h).
class TScrVDouble : public TScrVCustomDouble {
public:
    explicit TScrVDouble(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    double Def() const { return FDef; }
    void SetDef(double value);

private:
    double FDef = 0.0;
};
