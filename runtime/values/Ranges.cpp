/*
 * Implements the captioned ranges that number settings are described with, and the collections
 * that own them. A setter that really changes an item calls the item's Changed, which reports
 * through TCollectionItem; the collection's Update override then passes the news to the handler
 * given at construction. Each concrete collection fixes its item class in its constructor, and its
 * typed GetItem relies on that. AddIntegerRange builds a complete item in one call.
 */
#include "runtime/values/Ranges.h"

#include <cmath>

#include "classlib/core/ClassBuilder.h"

// ------------------------------------------------------------------------------- TScrVRange

TClass TScrVRange::StaticClass()
{
    // Built at the first call and shared afterwards, so it does not depend on the order in which
    // source files initialise their globals.
    static const TClass meta = TClassBuilder<TScrVRange, TCollectionItem>("TScrVRange")
                                   .ConstructedWith<TScrVRanges>()
                                   .Property("Caption", &TScrVRange::Caption, &TScrVRange::SetCaption)
                                   .Default("")
                                   .Build();
    return meta;
}

TScrVRange::TScrVRange(TScrVRanges* ranges) : TCollectionItem(nullptr)
{
    // The base is built without a collection, and the item joins here, once its own fields exist.
    SetCollection(ranges);
}

void TScrVRange::Changed()
{
    TCollectionItem::Changed(false);
}

void TScrVRange::SetCaption(const std::string& caption)
{
    if (caption == FCaption) return;
    FCaption = caption;
    Changed();
}

void TScrVRange::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TScrVRange*>(source);
    // A null source and an object of another class both end here and are left to the inherited
    // Assign.
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->Caption());
}

std::string TScrVRange::GetDisplayName() const
{
    // An item without a caption still gets a name to show, from the base class.
    return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
}

// ------------------------------------------------------------------------ TScrVIntegerRange

TClass TScrVIntegerRange::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVIntegerRange, TScrVRange>("TScrVIntegerRange")
                                   .ConstructedWith<TScrVRanges>()
                                   .Property("Min", &TScrVIntegerRange::Min, &TScrVIntegerRange::SetMin)
                                   .Default(0)
                                   .Property("Max", &TScrVIntegerRange::Max, &TScrVIntegerRange::SetMax)
                                   .Default(100)
                                   .Property("Def", &TScrVIntegerRange::Def, &TScrVIntegerRange::SetDef)
                                   .Default(10)
                                   .Build();
    return meta;
}

TScrVIntegerRange::TScrVIntegerRange(TScrVRanges* ranges) : TScrVRange(TJoinLater{})
{
    // Joins here and not in the base constructor, since virtual calls made from there would still
    // treat the object as a plain TScrVRange.
    SetCollection(ranges);
}

void TScrVIntegerRange::SetMin(int value)
{
    if (value == FMin) return;
    FMin = value;
    Changed();
}

void TScrVIntegerRange::SetMax(int value)
{
    if (value == FMax) return;
    FMax = value;
    Changed();
}

void TScrVIntegerRange::SetDef(int value)
{
    if (value == FDef) return;
    FDef = value;
    Changed();
}

void TScrVIntegerRange::Assign(TPersistent* source)
{
    // Copies the caption. A source that is a range but not an integer range gives only that, and
    // the numbers here stay as they are.
    TScrVRange::Assign(source);
    if (auto* other = dynamic_cast<TScrVIntegerRange*>(source)) {
        // Each setter reports on its own, so a handler may see a half-copied item: going from
        // 0..10 to 20..30 passes through 20..10.
        SetMin(other->Min());
        SetMax(other->Max());
        SetDef(other->Def());
    }
}

// ------------------------------------------------------------------------- TScrVDoubleRange

TClass TScrVDoubleRange::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVDoubleRange, TScrVRange>("TScrVDoubleRange")
                                   .ConstructedWith<TScrVRanges>()
                                   .Property("Min", &TScrVDoubleRange::Min, &TScrVDoubleRange::SetMin)
                                   .Default(0.0)
                                   .Property("Max", &TScrVDoubleRange::Max, &TScrVDoubleRange::SetMax)
                                   .Default(1.0)
                                   .Property("Def", &TScrVDoubleRange::Def, &TScrVDoubleRange::SetDef)
                                   .Default(0.5)
                                   .Build();
    return meta;
}

TScrVDoubleRange::TScrVDoubleRange(TScrVRanges* ranges) : TScrVRange(TJoinLater{})
{
    SetCollection(ranges);
}

bool TScrVDoubleRange::Differs(double a, double b)
{
    // NaN is unequal even to itself, so a plain comparison would report a change every time.
    // Answering false makes the setters ignore a NaN and keep the old number.
    if (std::isnan(a) || std::isnan(b)) return false;
    // The comparison is exact, with no tolerance: 0.5 and 0.5000001 differ.
    return a != b;
}

void TScrVDoubleRange::SetMin(double value)
{
    if (!Differs(value, FMin)) return;
    FMin = value;
    Changed();
}

void TScrVDoubleRange::SetMax(double value)
{
    if (!Differs(value, FMax)) return;
    FMax = value;
    Changed();
}

void TScrVDoubleRange::SetDef(double value)
{
    if (!Differs(value, FDef)) return;
    FDef = value;
    Changed();
}

void TScrVDoubleRange::Assign(TPersistent* source)
{
    // As with integer ranges, the caption comes first and the numbers follow only from a source of
    // the same kind.
    TScrVRange::Assign(source);
    if (auto* other = dynamic_cast<TScrVDoubleRange*>(source)) {
        SetMin(other->Min());
        SetMax(other->Max());
        SetDef(other->Def());
    }
}

// ------------------------------------------------------------------------------ TScrVRanges

TClass TScrVRanges::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVRanges, TOwnedCollection>("TScrVRanges").Build();
    return meta;
}

TScrVRanges::TScrVRanges(TPersistent* owner, TClass itemClass, TNotifyEvent onChange)
    : TOwnedCollection(owner, itemClass), FOnChange(onChange)
{
}

void TScrVRanges::Changed()
{
    // A collection made without a handler changes silently.
    if (FOnChange) FOnChange(this);
}

void TScrVRanges::RangeChange(TObject* sender)
{
    Changed();
}

void TScrVRanges::Update(TCollectionItem* item)
{
    // The inherited work is done before the handler hears of the change.
    TOwnedCollection::Update(item);
    Changed();
}

TClass TScrVIntegerRanges::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVIntegerRanges, TScrVRanges>("TScrVIntegerRanges").Build();
    return meta;
}

// The item class passed here decides what Add creates.
TScrVIntegerRanges::TScrVIntegerRanges(TPersistent* owner, TNotifyEvent onChange)
    : TScrVRanges(owner, TScrVIntegerRange::StaticClass(), onChange)
{
}

TScrVIntegerRange* TScrVIntegerRanges::GetItem(int index) const
{
    // The cast is unchecked and holds because the constructor names TScrVIntegerRange as the item
    // class; changing one means changing the other.
    return static_cast<TScrVIntegerRange*>(TCollection::GetItem(index));
}

TClass TScrVIndexRanges::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVIndexRanges, TScrVRanges>("TScrVIndexRanges").Build();
    return meta;
}

// Index ranges use the same item class as integer ranges, so AddIntegerRange works on both
// collections.
TScrVIndexRanges::TScrVIndexRanges(TPersistent* owner, TNotifyEvent onChange)
    : TScrVRanges(owner, TScrVIntegerRange::StaticClass(), onChange)
{
}

TScrVIntegerRange* TScrVIndexRanges::GetItem(int index) const
{
    return static_cast<TScrVIntegerRange*>(TCollection::GetItem(index));
}

TClass TScrVDoubleRanges::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVDoubleRanges, TScrVRanges>("TScrVDoubleRanges").Build();
    return meta;
}

TScrVDoubleRanges::TScrVDoubleRanges(TPersistent* owner, TNotifyEvent onChange)
    : TScrVRanges(owner, TScrVDoubleRange::StaticClass(), onChange)
{
}

TScrVDoubleRange* TScrVDoubleRanges::GetItem(int index) const
{
    // Relies on the constructor above in the same way, here for TScrVDoubleRange.
    return static_cast<TScrVDoubleRange*>(TCollection::GetItem(index));
}

TScrVIntegerRange* AddIntegerRange(TScrVRanges* ranges, const std::string& caption, int min, int max, int def)
{
    // Add makes an item of the collection's own class, so the cast tells whether it holds integer
    // ranges; a TScrVDoubleRanges ends in the exception.
    auto* item = dynamic_cast<TScrVIntegerRange*>(ranges->Add());
    if (!item) throw EListError(ranges->ClassName() + " does not hold integer ranges");
    // The item is already in the collection, so each setter that changes something reports
    // separately. No order between min, max and def is checked.
    item->SetCaption(caption);
    item->SetMin(min);
    item->SetMax(max);
    item->SetDef(def);
    // The collection keeps the item; the pointer is for further changes, not for the caller to
    // delete.
    return item;
}
