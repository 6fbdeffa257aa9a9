/*
 * Keeps ordered items and the two-way link between an item and its collection. Joining goes
 * through InsertItem and leaving, except in the collection's destructor, through RemoveItem; both
 * update FItems and FCollection and call Notify, then Changed. Both classes check FUpdateCount
 * before calling Update, so a raised count silences item and collection alike. Multi-step
 * operations raise it first and lower it again on an exception too, or later changes would go
 * unreported. The collection frees the items it still holds when it is destroyed.
 */
#include "classlib/core/Collection.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/PropertyAccess.h"

namespace {

[[noreturn]] void IndexError(const TCollection& collection, int index)
{
    throw EListError(collection.ClassName() + ": item index out of bounds (" + std::to_string(index) +
                     "); the collection has " + std::to_string(collection.Count()) + " items");
}

}  // namespace

// ---------------------------------------------------------------------------- TCollectionItem

TClass TCollectionItem::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCollectionItem, TPersistent>("TCollectionItem").ConstructedWith<TCollection>().Build();
    return meta;
}

TCollectionItem::TCollectionItem(TCollection* collection)
{
    // Inside a constructor this runs the SetCollection defined here, not an override, and
    // Notify(cnAdded) receives an item whose subclass parts are not built yet.
    SetCollection(collection);
}

TCollectionItem::~TCollectionItem()
{
    // Normally gone already (BeforeDestruction); this covers an item deleted directly.
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::BeforeDestruction()
{
    SetCollection(nullptr);
    TPersistent::BeforeDestruction();
}

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (collection == FCollection) return;
    // The item gets a new ID with the move, numbered by the collection it joins.
    if (FCollection) FCollection->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int index)
{
    int current = Index();
    if (current < 0 || current == index) return;
    if (index < 0 || index >= FCollection->Count()) IndexError(*FCollection, index);
    auto& items = FCollection->FItems;
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 first
    // leaves B C D, and inserting at 2 gives B C A D.
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner()
{
    return FCollection;
}

std::string TCollectionItem::GetNamePath()
{
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

std::string TCollectionItem::GetDisplayName() const
{
    return ClassName();
}

void TCollectionItem::DoSetDisplayName(const std::string&)
{
    Changed(false);
}

void TCollectionItem::Changed(bool allItems)
{
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

// -------------------------------------------------------------------------------- TCollection

TClass TCollection::StaticClass()
{
    static const TClass meta = TClassBuilder<TCollection, TPersistent>("TCollection").Build();
    return meta;
}

TCollection::TCollection(TClass itemClass) : FItemClass(itemClass)
{
    if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EListError("A collection's item class must descend from TCollectionItem" +
                         (itemClass ? std::string(", not ") + itemClass->ClassName() : std::string()));
}

TCollection::~TCollection()
{
    // Normally emptied in BeforeDestruction; this covers a collection deleted directly, where
    // the overrides of Update and Notify are no longer there to be told.
    ++FUpdateCount;
    // Links are cut first, so that an item being freed finds no collection and does not call back
    // into this one.
    for (TCollectionItem* item : FItems)
        item->FCollection = nullptr;
    std::vector<TCollectionItem*> items;
    items.swap(FItems);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        (*it)->Free();
}

void TCollection::BeforeDestruction()
{
    ++FUpdateCount;  // no Update while going
    FreeAllItems();
    TPersistent::BeforeDestruction();
}

void TCollection::FreeAllItems()
{
    // The loop ends only because a freed item takes itself out of FItems, through
    // SetCollection(nullptr) or its destructor. Going from the back keeps the indexes of the
    // remaining items unchanged.
    while (!FItems.empty())
        FItems.back()->Free();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count()) IndexError(*this, index);
    return FItems[static_cast<std::size_t>(index)];
}

void TCollection::SetItem(int index, TCollectionItem* value)
{
    Items(index)->Assign(value);
}

TCollectionItem* TCollection::FindItemID(int id) const
{
    for (TCollectionItem* item : FItems)
        if (item->FID == id) return item;
    return nullptr;
}

TCollectionItem* TCollection::Add()
{
    TObject* object = FItemClass->Create(this);
    auto* item = dynamic_cast<TCollectionItem*>(object);
    if (!item) {
        if (object) object->Free();
        throw EListError(FItemClass->ClassName() + " did not create a collection item");
    }
    // An item class with a default constructor does not join by itself.
    if (item->FCollection != this) item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::Insert(int index)
{
    if (index < 0 || index > Count()) IndexError(*this, index);
    TCollectionItem* item = nullptr;
    BeginUpdate();
    try {
        // Add appends, then SetIndex moves: with 3 items, Insert(1) creates at 3 and moves to 1,
        // while Insert(3) needs no move.
        item = Add();
        item->SetIndex(index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem* item = Items(index);
    // Free leads on to RemoveItem, so a deleted item is announced twice, cnDeleting and then
    // cnExtracting; Clear sends only cnExtracting.
    Notify(item, cnDeleting);
    item->Free();
}

void TCollection::Clear()
{
    if (FItems.empty()) return;
    BeginUpdate();
    try {
        FreeAllItems();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check Clear would empty the source before it is copied.
    if (other == this) return;
    BeginUpdate();
    try {
        // Starting from count 0, Clear's own EndUpdate only lowers it from 2 to 1 and so reports
        // nothing.
        Clear();
        for (TCollectionItem* item : other->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // An unmatched call is ignored; a negative count would keep Changed from reaching Update.
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* item)
{
    FItems.push_back(item);
    item->FCollection = this;
    // IDs do not follow positions: with IDs 0, 1 and 2, removing 1 leaves 0 and 2, and the next
    // item gets 3.
    item->FID = FNextID++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    // Sent while the item is still listed and linked, so an override can read its Index and
    // Collection.
    Notify(item, cnExtracting);
    std::erase(FItems, item);  // looked up again: Notify may have changed the list
    item->FCollection = nullptr;
    Changed();
}

std::string TCollection::GetNamePath()
{
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    std::string ownerPath = owner->GetNamePath();
    // Finds the publishing property by comparing pointers: owner path Form1 and property Columns
    // give Form1.Columns, so the third item's path is Form1.Columns[2].
    for (const TPropInfo* prop : GetPropList(owner)) {
        if (prop->Kind() != tkClass) continue;
        if (GetObjectProp(owner, *prop) == this)
            return ownerPath.empty() ? prop->Name() : ownerPath + "." + prop->Name();
    }
    return ownerPath.empty() ? ClassName() : ownerPath + "." + ClassName();
}

// --------------------------------------------------------------------------- TOwnedCollection

TClass TOwnedCollection::StaticClass()
{
    static const TClass meta = TClassBuilder<TOwnedCollection, TCollection>("TOwnedCollection").Build();
    return meta;
}

TOwnedCollection::TOwnedCollection(TPersistent* owner, TClass itemClass)
    : TCollection(itemClass), FOwner(owner)
{
}
