#pragma once
// TList: an ordered list of untyped pointers. It never owns what it points to.

#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/Object.h"

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

class TList : public TObject {
public:
    TList() = default;
    ~TList() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int Add(void* item);                 // returns the new item's index
    void Insert(int index, void* item);  // 0 <= index <= Count
    void Delete(int index);
    int Remove(void* item);     // removes the first occurrence; its former index, or -1
    void* Extract(void* item);  // as Remove, reported as extracted; the item or nullptr
    int IndexOf(const void* item) const;
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);  // the item at curIndex ends up at newIndex
    void Pack();                            // drops the null entries

    void* Items(int index) const;
    void* operator[](int index) const { return Items(index); }
    void SetItem(int index, void* item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Growing adds null entries; shrinking deletes the entries past the new end.
    void SetCount(int count);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // Told after an item was added and before it is removed; the base does nothing.
    virtual void Notify(void* item, TListNotification action);

private:
    void CheckIndex(int index, int count) const;

    std::vector<void*> FItems;
};
