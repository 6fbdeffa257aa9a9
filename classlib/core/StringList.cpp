/*
 * A list of texts with objects, held in one vector. Edits check first, then call Changing, alter
 * FItems and call Changed, so a refused edit sends no notice. On a sorted list Find serves both
 * lookup and insertion, which works only while the items are in CompareStrings order; edits that
 * place a text at a given index are therefore refused then. Notices reach the events only while
 * the update count is 0.
 */
#include "classlib/core/StringList.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/StrUtils.h"

TClass TStringList::StaticClass()
{
    static const TClass meta = TClassBuilder<TStringList, TStrings>("TStringList").Build();
    return meta;
}

// `count` is the exclusive upper limit; Insert passes one more than the item count so that
// appending is accepted.
void TStringList::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count) Error("List index out of bounds", index);
}

void TStringList::CheckNotSorted(const char* operation) const
{
    if (FSorted)
        throw EStringListError(std::string(ClassName()) + ": " + operation +
                               " is not allowed on a sorted list");
}

std::string TStringList::Get(int index) const
{
    CheckIndex(index, GetCount());
    return FItems[static_cast<std::size_t>(index)].Text;
}

void TStringList::Put(int index, const std::string& text)
{
    CheckNotSorted("Put");
    CheckIndex(index, GetCount());
    Changing();
    FItems[static_cast<std::size_t>(index)].Text = text;
    Changed();
}

TObject* TStringList::GetObject(int index) const
{
    CheckIndex(index, GetCount());
    return FItems[static_cast<std::size_t>(index)].Object;
}

// Allowed on a sorted list too, as the object plays no part in the order.
void TStringList::PutObject(int index, TObject* object)
{
    CheckIndex(index, GetCount());
    Changing();
    FItems[static_cast<std::size_t>(index)].Object = object;
    Changed();
}

int TStringList::Add(const std::string& text)
{
    if (!FSorted) {
        int index = GetCount();
        InsertItem(index, text, nullptr);
        return index;
    }
    int index;
    // Find sets `index` either way: to the first equal text or to the place for the new one. With
    // dupAccept the new text goes in front of its equals.
    if (Find(text, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError)
            throw EStringListError(std::string(ClassName()) +
                                   ": the sorted list does not accept duplicates ('" + text + "')");
    }
    InsertItem(index, text, nullptr);
    return index;
}

void TStringList::Insert(int index, const std::string& text)
{
    CheckNotSorted("Insert");
    CheckIndex(index, GetCount() + 1);
    InsertItem(index, text, nullptr);
}

// Checks nothing: callers pass an index from 0 to GetCount() and, on a sorted list, the one Find
// gave.
void TStringList::InsertItem(int index, const std::string& text, TObject* object)
{
    Changing();
    FItems.insert(FItems.begin() + index, TItem{text, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, GetCount());
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list sends no notice.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

int TStringList::IndexOf(const std::string& text) const
{
    if (FSorted) {
        int index;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(FItems[static_cast<std::size_t>(i)].Text, text) == 0) return i;
    return -1;
}

void TStringList::Exchange(int index1, int index2)
{
    CheckNotSorted("Exchange");
    CheckIndex(index1, GetCount());
    CheckIndex(index2, GetCount());
    Changing();
    std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex)
{
    CheckNotSorted("Move");
    if (curIndex == newIndex) return;
    CheckIndex(curIndex, GetCount());
    CheckIndex(newIndex, GetCount());
    Changing();
    // newIndex counts in the list after the removal: moving 0 to 2 in a, b, c first leaves b, c
    // and then gives b, c, a.
    TItem item = std::move(FItems[static_cast<std::size_t>(curIndex)]);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, std::move(item));
    Changed();
}

void TStringList::SetSorted(bool sorted)
{
    if (FSorted == sorted) return;
    // The flag is set after sorting, so an exception from Sort leaves the list marked unsorted.
    // Switching the flag off keeps the order.
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (FCaseSensitive == caseSensitive) return;
    FCaseSensitive = caseSensitive;
    // Find needs the items in the new order: "B" comes before "a" when case counts and after it
    // when not.
    if (FSorted) Sort();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const
{
    if (FCaseSensitive) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return CompareText(a, b);
}

bool TStringList::Find(const std::string& text, int& index) const
{
    // An equal text does not stop the search, which goes on to its left. In a, b, b the search for
    // b meets index 1, then index 0, and ends with low at 1.
    int low = 0, high = GetCount() - 1;
    bool found = false;
    while (low <= high) {
        int mid = (low + high) / 2;
        int cmp = CompareStrings(FItems[static_cast<std::size_t>(mid)].Text, text);
        if (cmp < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (cmp == 0) {
                found = true;
                // With duplicates accepted, the first of equal texts is the one found.
            }
        }
    }
    index = low;
    return found;
}

void TStringList::Sort()
{
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.FItems[static_cast<std::size_t>(a)].Text,
                                   list.FItems[static_cast<std::size_t>(b)].Text);
    });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare)
{
    if (GetCount() < 2) return;
    // Sort positions against the unchanged list, then rearrange once.
    std::vector<int> order(FItems.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // `compare` must be a consistent order, as std::stable_sort requires. For c, a, b the
    // positions become 1, 2, 0. An exception here leaves the list unchanged, with no notice sent.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    Changing();
    std::vector<TItem> sorted;
    sorted.reserve(FItems.size());
    for (int i : order)
        sorted.push_back(std::move(FItems[static_cast<std::size_t>(i)]));
    FItems = std::move(sorted);
    Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

// BeginUpdate and EndUpdate call this while the count is 0, so Changing and Changed let each event
// through once for the bracket.
void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}
