#pragma once
// Named ranges of numeric settings: an interval with a caption and a representative number
// (Def). They give a setting its limits, give dialog controls their captions ("Slow", "Medium",
// "Fast") and let a list offer a choice of intervals. Every edit of an item, and every added,
// removed or moved item, reaches the owning value through the collection's change handler.

#include <string>

#include "classlib/core/Collection.h"
#include "classlib/core/Event.h"

class TScrVRanges;

class TScrVRange : public TCollectionItem {
public:
    explicit TScrVRange(TScrVRanges* ranges);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Reports this item to its collection (held back inside BeginUpdate/EndUpdate).
    virtual void Changed();

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);  // case-sensitive comparison

    void Assign(TPersistent* source) override;

protected:
    // For subclasses, which join their collection once their own fields are set, so that
    // nobody who hears of the new item sees it half made.
    struct TJoinLater {};
    explicit TScrVRange(TJoinLater) : TCollectionItem(nullptr) {}
    std::string GetDisplayName() const override;

private:
    std::string FCaption;
};

class TScrVIntegerRange : public TScrVRange {
public:
    explicit TScrVIntegerRange(TScrVRanges* ranges);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Def() const { return FDef; }
    void SetDef(int value);

    void Assign(TPersistent* source) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FDef = 10;
};

class TScrVDoubleRange : public TScrVRange {
public:
    explicit TScrVDoubleRange(TScrVRanges* ranges);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Writing the number the item holds, or a NaN, or over a NaN, changes nothing.
    double Min() const { return FMin; }
    void SetMin(double value);
    double Max() const { return FMax; }
    void SetMax(double value);
    double Def() const { return FDef; }
    void SetDef(double value);

    void Assign(TPersistent* source) override;

private:
    static bool Differs(double a, double b);

    double FMin = 0.0;
    double FMax = 1.0;
    double FDef = 0.5;
};

// The ranges of one value: the value is the owner and its RangesChange the handler.
class TScrVRanges : public TOwnedCollection {
public:
    TScrVRanges(TPersistent* owner, TClass itemClass, TNotifyEvent onChange);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Calls the handler with the collection as sender. (The collection's own protected
    // Changed(), which reports a change of all items, is a different operation.)
    virtual void Changed();
    virtual void RangeChange(TObject* sender);

protected:
    void Update(TCollectionItem* item) override;

private:
    TNotifyEvent FOnChange;
};

class TScrVIntegerRanges : public TScrVRanges {
public:
    TScrVIntegerRanges(TPersistent* owner, TNotifyEvent onChange);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TScrVIntegerRange* GetItem(int index) const;
    void SetItem(int index, TScrVIntegerRange* item) { TCollection::SetItem(index, item); }
    TScrVIntegerRange* Add() { return static_cast<TScrVIntegerRange*>(TCollection::Add()); }
};

// The choices of an index setting (integer ranges, each standing for the number Def).
class TScrVIndexRanges : public TScrVRanges {
public:
    TScrVIndexRanges(TPersistent* owner, TNotifyEvent onChange);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TScrVIntegerRange* GetItem(int index) const;
    void SetItem(int index, TScrVIntegerRange* item) { TCollection::SetItem(index, item); }
    TScrVIntegerRange* Add() { return static_cast<TScrVIntegerRange*>(TCollection::Add()); }
};

class TScrVDoubleRanges : public TScrVRanges {
public:
    TScrVDoubleRanges(TPersistent* owner, TNotifyEvent onChange);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TScrVDoubleRange* GetItem(int index) const;
    void SetItem(int index, TScrVDoubleRange* item) { TCollection::SetItem(index, item); }
    TScrVDoubleRange* Add() { return static_cast<TScrVDoubleRange*>(TCollection::Add()); }
};

// Adds an integer range with all its fields (for constructors that build fixed ranges).
TScrVIntegerRange* AddIntegerRange(TScrVRanges* ranges, const std::string& caption, int min, int max,
                                   int def);
