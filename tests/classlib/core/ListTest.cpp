/*
 * Tests TList, an ordered list of untyped pointers: editing and order, index errors, change
 * notices and the removal of nulls. The tests store addresses of four static integers and compare
 * whole contents, so a wrong position shows up as well as a wrong count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/core/List.h"

namespace {

// Only the addresses matter; the list does not own these integers.
int a = 1, b = 2, c = 3, d = 4;

std::vector<void*> Contents(const TList& list)
{
    return std::vector<void*>(list.begin(), list.end());
}

TEST(ListTest, AddInsertDeleteRemoveKeepOrder)
{
    TList list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&c), 1);
    list.Insert(1, &b);
    list.Insert(3, &d);  // inserting at Count appends
    EXPECT_EQ(Contents(list), (std::vector<void*>{&a, &b, &c, &d}));
    EXPECT_EQ(list.IndexOf(&c), 2);
    // Remove returns the index the item had, or -1 if it is absent.
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.Remove(&b), -1);
    list.Delete(0);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&c, &d}));
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Last(), &d);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListTest, MoveAndExchange)
{
    TList list;
    for (void* p : {&a, &b, &c, &d})
        list.Add(p);
    // The target index counts after the item is taken out: a b c d loses a, and inserting at 2
    // gives b c a d.
    list.Move(0, 2);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&b, &c, &a, &d}));
    list.Move(3, 0);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&d, &b, &c, &a}));
    list.Exchange(0, 3);
    EXPECT_EQ(Contents(list), (std::vector<void*>{&a, &b, &c, &d}));
}

TEST(ListTest, IndexErrorsNameTheIndex)
{
    TList list;
    list.Add(&a);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* index;
    };
    // With one item, only index 0 exists. Insert also accepts 1, so 2 is its first refused index,
    // and for Move the bad index is the target.
    std::vector<Case> cases = {
        {"Items", [&] { list.Items(1); }, "(1)"},          {"Delete", [&] { list.Delete(-1); }, "(-1)"},
        {"Insert", [&] { list.Insert(2, &b); }, "(2)"},    {"Move", [&] { list.Move(0, 5); }, "(5)"},
        {"Exchange", [&] { list.Exchange(3, 0); }, "(3)"}, {"SetItem", [&] { list.SetItem(7, &b); }, "(7)"},
    };
    for (auto& item : cases) {
        try {
            item.call();
            ADD_FAILURE() << item.what << " did not raise";
        } catch (const EListError& e) {
            EXPECT_NE(std::string(e.what()).find(item.index), std::string::npos)
                << item.what << ": " << e.what();
        }
    }
    // None of the refused calls may have changed the list.
    EXPECT_EQ(list.Count(), 1);
}

struct RecordingList : TList {
    std::vector<std::pair<void*, TListNotification>> Log;
    // Clearing here, while the object is still a RecordingList, lets notices reach this Notify; in
    // the base destructor the override would no longer be called.
    ~RecordingList() override { Clear(); }

protected:
    void Notify(void* item, TListNotification action) override { Log.emplace_back(item, action); }
};

TEST(ListTest, NotifyReportsAddedDeletedAndExtracted)
{
    RecordingList list;
    list.Add(&a);
    list.Add(nullptr);  // null entries are not reported
    list.Add(&b);
    list.Extract(&a);
    // Shrinking reports b as deleted, whereas the extracted a was reported differently.
    list.SetCount(0);
    using P = std::pair<void*, TListNotification>;
    EXPECT_EQ(list.Log, (std::vector<P>{{&a, lnAdded}, {&b, lnAdded}, {&a, lnExtracted}, {&b, lnDeleted}}));
}

TEST(ListTest, PackDropsNullEntries)
{
    TList list;
    // Growing fills with nulls, so the list is null, a, null before Pack.
    list.SetCount(2);
    list.SetItem(1, &a);
    list.Add(nullptr);
    list.Pack();
    EXPECT_EQ(Contents(list), (std::vector<void*>{&a}));
}

}  // namespace
