#pragma once
// Integer settings. TScrVCustomInteger holds the content and its ranges; TScrVInteger adds the
// default, publishes the ranges and the registry path, and is stored as a REG_DWORD that reads
// back only when it lies within the overall bounds of the ranges (0 to 100 without ranges).

#include "runtime/values/Ranges.h"
#include "runtime/values/ScrValue.h"

class TScrVCustomInteger : public TScrValue {
public:
    explicit TScrVCustomInteger(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Loads first. The writer stores any number unchanged (no clamping, no range check) and
    // raises vnChange when it differs; it does not load and does not set the loaded flag.
    virtual int GetValue();
    virtual void SetValue(int value);
    // The smallest (largest) of every item's Min and Max; 0 (100) without items.
    virtual int GetMin();
    virtual int GetMax();
    // Copies the given items into the own collection (published kinds); here nothing.
    virtual void SetRanges(TScrVIntegerRanges* ranges);
    // The last item whose Min <= n <= Max, or -1.
    virtual int IndexFromInteger(int n);
    virtual int IndexFromCurrentInteger();
    // The Def of item `index`; 0 for a position outside the items.
    virtual int IntegerFromIndex(int index);

    // The live collection (none in a kind that has no ranges).
    TScrVIntegerRanges* GetRanges() const { return FRanges; }
    void RangesChange(TObject* sender);

    void BeforeDestruction() override;

protected:
    // Builds the collection (owner: this value, handler: RangesChange).
    void CreateRanges();
    // Content as loaded: no notification.
    void LoadContent(int value) { FValue = value; }

private:
    int FValue = 0;
    TScrVIntegerRanges* FRanges = nullptr;
};

class TScrVInteger : public TScrVCustomInteger {
public:
    explicit TScrVInteger(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
    void SetRanges(TScrVIntegerRanges* ranges) override;

    int Def() const { return FDef; }
    // Stores the default; at design time it becomes the content as well.
    void SetDef(int value);

private:
    int FDef = 0;
};
