/*
 * Keeps untyped pointers in a vector and reports changes through the virtual Notify, which derived
 * lists override to react. Add, Insert, Delete and SetItem report non-null items only, after the
 * vector has changed. Remove, Clear and a shrinking SetCount go through Delete and so report too,
 * whereas Exchange, Move and Pack stay silent.
 */
#include "classlib/core/List.h"

#include <string>

#include "classlib/core/ClassBuilder.h"

TClass TList::StaticClass()
{
    static const TClass meta = TClassBuilder<TList, TObject>("TList").Build();
    return meta;
}

// During this destructor a virtual call reaches only TList's own Notify, so a derived override
// could not be told of the items here.
TList::~TList()
{
    // Derived lists clear themselves in their own destructors if they need their Notify.
    FItems.clear();
}

void TList::CheckIndex(int index, int count) const
{
    // The caller passes the limit: Insert gives Count() + 1, so a list of 3 accepts index 3 there
    // but not in Delete.
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + "); the list has " +
                         std::to_string(Count()) + " items");
}

int TList::Add(void* item)
{
    FItems.push_back(item);
    if (item) Notify(item, lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void* item)
{
    CheckIndex(index, Count() + 1);
    FItems.insert(FItems.begin() + index, item);
    if (item) Notify(item, lnAdded);
}

void TList::Delete(int index)
{
    CheckIndex(index, Count());
    void* item = FItems[static_cast<std::size_t>(index)];
    FItems.erase(FItems.begin() + index);
    if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* item)
{
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item)
{
    int index = IndexOf(item);
    if (index < 0) return nullptr;
    FItems.erase(FItems.begin() + index);
    Notify(item, lnExtracted);
    return item;
}

int TList::IndexOf(const void* item) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == item) return static_cast<int>(i);
    return -1;
}

void TList::Clear()
{
    // Goes through SetCount so that Delete reports the items; clearing the vector directly would
    // skip Notify.
    SetCount(0);
    FItems.shrink_to_fit();
}

void TList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
}

void TList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex) return;
    CheckIndex(curIndex, Count());
    CheckIndex(newIndex, Count());
    void* item = FItems[static_cast<std::size_t>(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    // The index applies after the removal: moving 0 to 2 in A B C D leaves B C D, then gives B C A
    // D.
    FItems.insert(FItems.begin() + newIndex, item);
}

void TList::Pack()
{
    std::erase(FItems, nullptr);
}

void* TList::Items(int index) const
{
    // First and Last pass 0 and -1 on an empty list, so they raise EListError here.
    CheckIndex(index, Count());
    return FItems[static_cast<std::size_t>(index)];
}

void TList::SetItem(int index, void* item)
{
    CheckIndex(index, Count());
    void* old = FItems[static_cast<std::size_t>(index)];
    // Storing the same pointer again must not report it as deleted and added.
    if (old == item) return;
    FItems[static_cast<std::size_t>(index)] = item;
    if (old) Notify(old, lnDeleted);
    if (item) Notify(item, lnAdded);
}

void TList::SetCount(int count)
{
    if (count < 0) throw EListError("List count out of bounds (" + std::to_string(count) + ")");
    // Deleting from the end shifts no other entries. Nulls added by growth are not reported.
    while (Count() > count)
        Delete(Count() - 1);
    FItems.resize(static_cast<std::size_t>(count), nullptr);
}

void TList::Notify(void*, TListNotification) {}
