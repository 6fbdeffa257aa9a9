#pragma once
// TCollection: an ordered set of items of one class (TCollectionItem descendants), created by
// the collection from its item class, so that a form description can fill it:
//
//   Ranges = <
//     item
//       Caption = 'Slow'
//     end>
//
// An item reports its changes to its collection (Update(item)); Update is held back inside
// BeginUpdate/EndUpdate and the outermost EndUpdate reports once, as Update(nullptr).
// Item classes declare a constructor taking the collection (TClassBuilder::ConstructedWith)
// or a default one.

#include <string>
#include <vector>

#include "classlib/core/Persistent.h"

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TCollection* Collection() const { return FCollection; }
    // Moves the item from its collection (if any) into `collection` (if any), at the end.
    virtual void SetCollection(TCollection* collection);
    // Position in the collection; -1 outside one.
    int Index() const;
    // Moves the item to `index`, reported as a change of the whole collection. Raises
    // EListError for a position outside the collection.
    virtual void SetIndex(int index);
    // Unique within its collection, never reused.
    int ID() const { return FID; }

    std::string DisplayName() const { return GetDisplayName(); }
    void SetDisplayName(const std::string& name) { DoSetDisplayName(name); }

    TPersistent* GetOwner() override;
    // "Owner.Property[index]" (the collection's path and the position).
    std::string GetNamePath() override;
    // Leaves the collection while the item is whole, so that the collection's overrides see it.
    void BeforeDestruction() override;

protected:
    // The class name unless a subclass knows better.
    virtual std::string GetDisplayName() const;
    // Reports a change; the base only reports it (Changed(false)).
    virtual void DoSetDisplayName(const std::string& name);
    // Tells the collection: Update(this), or Update(nullptr) when `allItems`; nothing while
    // the collection is inside BeginUpdate/EndUpdate.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent {
public:
    // `itemClass` must be TCollectionItem or a descendant; anything else raises EListError.
    explicit TCollection(TClass itemClass);
    ~TCollection() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError naming the index for a position outside the collection.
    TCollectionItem* Items(int index) const;
    TCollectionItem* GetItem(int index) const { return Items(index); }
    // Copies `value` into the item at `index` (Assign).
    void SetItem(int index, TCollectionItem* value);
    TCollectionItem* FindItemID(int id) const;

    // A new item of the item class, at the end.
    TCollectionItem* Add();
    // A new item at `index` (0 to Count), reported as one change.
    TCollectionItem* Insert(int index);
    // Frees the item at `index`.
    void Delete(int index);
    // Frees all items, reported as one change.
    void Clear();

    // Another collection: its items are replaced by copies of the source's items (each new
    // item Assigns from the source's), as one change.
    void Assign(TPersistent* source) override;

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    TPersistent* GetOwner() override { return nullptr; }
    // "Owner.Property" for a collection published by its owner, the class name otherwise.
    std::string GetNamePath() override;
    void BeforeDestruction() override;

protected:
    // An item changed (or, with nullptr, the collection as a whole). The base does nothing.
    virtual void Update(TCollectionItem* item);
    // Told after an item joined and before one leaves; the base does nothing.
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);
    // Update(nullptr) unless inside BeginUpdate/EndUpdate.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void FreeAllItems();

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
};

// A collection that belongs to an object (a component's published collection), which it
// names as its owner.
class TOwnedCollection : public TCollection {
public:
    TOwnedCollection(TPersistent* owner, TClass itemClass);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TPersistent* GetOwner() override { return FOwner; }
    TPersistent* Owner() const { return FOwner; }

private:
    TPersistent* FOwner;
};
