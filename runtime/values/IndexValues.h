#pragma once
// Index settings: a choice among named ranges. The content is a position in the ranges (-1 for
// no choice); it is stored as the chosen item's Def, as text ("none" for no choice), so that
// the choice survives a reordering of the items.

#include "runtime/values/Ranges.h"
#include "runtime/values/ScrValue.h"

class TScrVCustomIndex : public TScrValue {
public:
    explicit TScrVCustomIndex(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Loads first.
    virtual int GetIndex();
    // Stores any position unchanged and raises vnChange when it differs; does not load.
    virtual void SetIndex(int index);
    virtual TScrVIndexRanges* GetRanges();
    // Copies the given items into the own collection (published kinds); here nothing.
    virtual void SetRanges(TScrVIndexRanges* ranges);
    virtual void RangesChange(TObject* sender);
    // The last item whose Min <= n <= Max, or -1.
    virtual int IndexFromInteger(int n);
    // The Def of item `index`; 0 for a position outside the items.
    virtual int IntegerFromIndex(int index);
    virtual int IntegerFromCurrentIndex();

    void BeforeDestruction() override;

protected:
    void CreateRanges();
    void LoadContent(int index) { FIndex = index; }

private:
    int FIndex = 0;
    TScrVIndexRanges* FRanges = nullptr;
};

class TScrVIndex : public TScrVCustomIndex {
public:
    explicit TScrVIndex(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
    void SetRanges(TScrVIndexRanges* ranges) override;

    // The default is a number (looked up in the ranges), not a position.
    int Def() const { return FDef; }
    // Stores the default; at design time the number is also given to SetIndex unchanged.
    void SetDef(int value);

private:
    int FDef = 0;
};
