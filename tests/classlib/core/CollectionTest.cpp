/*
 * Exercises collections of items: adding, ordering, deleting, copying, moving items between
 * collections, and the reports sent on a change. A small item class has setters that report only a
 * real change, and a recording collection turns the update and notify hooks into lines of text.
 * The fixture gives each test a fresh owner, log and collection, and the tests compare captions,
 * IDs and the order of the log lines. Tests that check the log clear it after their setup, since
 * adding and naming items writes lines too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Collection.h"

namespace {

// Both setters store the value first and report afterwards, because the recording collection reads
// DisplayName during the report and has to see the new caption.
class TTestItem : public TCollectionItem {
public:
    explicit TTestItem(TCollection* collection = nullptr) : TCollectionItem(collection) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption)
    {
        if (caption == FCaption) return;
        FCaption = caption;
        // False reports a change of this item alone, so Update receives the item; moving or
        // deleting an item leads to an Update with null instead.
        Changed(false);
    }
    int Value() const { return FValue; }
    void SetValue(int value)
    {
        if (value == FValue) return;
        FValue = value;
        Changed(false);
    }
    void Assign(TPersistent* source) override
    {
        // Copying the fields directly gives one report, where the two setters could give two. A
        // null source or one of another class fails the cast and goes to the inherited Assign.
        if (auto* item = dynamic_cast<TTestItem*>(source)) {
            FCaption = item->FCaption;
            FValue = item->FValue;
            Changed(false);
            return;
        }
        TCollectionItem::Assign(source);
    }

protected:
    std::string GetDisplayName() const override
    {
        return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
    }

private:
    std::string FCaption;
    int FValue = 0;
};

TClass TTestItem::StaticClass()
{
    // Built on the first call and shared by later ones. ConstructedWith matches the constructor
    // that takes a collection; TPlainItem has none and leaves it out.
    static const TClass meta = TClassBuilder<TTestItem, TCollectionItem>("TTestItem")
                                   .ConstructedWith<TCollection>()
                                   .Property("Caption", &TTestItem::Caption, &TTestItem::SetCaption)
                                   .Property("Value", &TTestItem::Value, &TTestItem::SetValue)
                                   .Build();
    return meta;
}

// An item class with only a default constructor: the collection puts it in itself.
class TPlainItem : public TCollectionItem {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

TClass TPlainItem::StaticClass()
{
    static const TClass meta = TClassBuilder<TPlainItem, TCollectionItem>("TPlainItem").Build();
    return meta;
}

// Records what the collection tells its overrides.
class TRecordingCollection : public TOwnedCollection {
public:
    // The log is borrowed, so it has to outlive the last report of the collection.
    TRecordingCollection(TPersistent* owner, std::vector<std::string>* log)
        : TOwnedCollection(owner, TTestItem::StaticClass()), FLog(log)
    {
    }
    // The cast relies on the constructor above, which fixes TTestItem as the item class.
    TTestItem* Item(int index) const { return static_cast<TTestItem*>(Items(index)); }

protected:
    void Update(TCollectionItem* item) override
    {
        TOwnedCollection::Update(item);
        FLog->push_back(item ? "update " + item->DisplayName() : "update all");
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override
    {
        // Indexed by the numeric value of the notification, so the texts must keep the order of
        // the enumerators.
        static const char* names[] = {"added", "extracting", "deleting"};
        // An item just being added has no caption yet, so the ID identifies it.
        FLog->push_back(std::string(names[action]) + " " + std::to_string(item->ID()));
    }

private:
    std::vector<std::string>* FLog;
};

struct CollectionFixture : ::testing::Test {
    std::vector<std::string> Log;
    TPersistent Owner;
    TRecordingCollection* Ranges = new TRecordingCollection(&Owner, &Log);

    // Runs before the members are destroyed, so Owner and Log still exist while the collection
    // goes away.
    ~CollectionFixture() override { Ranges->Free(); }

    TTestItem* AddItem(const std::string& caption, int value)
    {
        auto* item = static_cast<TTestItem*>(Ranges->Add());
        item->SetCaption(caption);
        item->SetValue(value);
        return item;
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < Ranges->Count(); ++i)
            captions.push_back(Ranges->Item(i)->Caption());
        return captions;
    }
};

TEST_F(CollectionFixture, AddCreatesItemsOfTheItemClassThatKnowTheirPlace)
{
    TTestItem* slow = AddItem("Slow", 4);
    TTestItem* fast = AddItem("Fast", 18);
    EXPECT_EQ(Ranges->Count(), 2);
    EXPECT_EQ(slow->Collection(), Ranges);
    EXPECT_EQ(fast->Index(), 1);
    EXPECT_NE(slow->ID(), fast->ID());
    EXPECT_EQ(Ranges->FindItemID(fast->ID()), fast);
    EXPECT_EQ(Ranges->GetOwner(), &Owner);
    EXPECT_EQ(slow->GetOwner(), Ranges);
    EXPECT_EQ(slow->DisplayName(), "Slow");

    TCollection plain(TPlainItem::StaticClass());
    TCollectionItem* item = plain.Add();
    EXPECT_EQ(item->Collection(), &plain);
    EXPECT_EQ(item->DisplayName(), "TPlainItem");
}

TEST_F(CollectionFixture, InsertDeleteAndMovingByIndex)
{
    AddItem("a", 1);
    AddItem("c", 3);
    static_cast<TTestItem*>(Ranges->Insert(1))->SetCaption("b");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
    // The index is the final position: "a" goes from 0 to 2, and "b" and "c" each move down by
    // one.
    Ranges->Item(0)->SetIndex(2);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b", "c", "a"}));
    Ranges->Delete(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b", "a"}));
    Ranges->Item(0)->Free();  // an item freed directly leaves its collection
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a"}));
    Ranges->Clear();
    EXPECT_EQ(Ranges->Count(), 0);
}

TEST_F(CollectionFixture, EachChangeIsReportedOnce)
{
    TTestItem* item = AddItem("Slow", 4);
    AddItem("Fast", 18);
    Log.clear();
    item->SetCaption("Slow");  // same text: nothing
    item->SetCaption("Slower");
    item->SetIndex(1);
    Ranges->Delete(0);
    // Slow has ID 0 and Fast ID 1. SetIndex(1) puts Slow behind Fast, so Delete(0) removes Fast
    // and the log names ID 1, with "deleting" before "extracting".
    EXPECT_EQ(Log, (std::vector<std::string>{"update Slower", "update all", "deleting 1", "extracting 1",
                                             "update all"}));
}

TEST_F(CollectionFixture, UpdatesInsideABracketAreReportedOnceAtTheEnd)
{
    AddItem("a", 1);
    Log.clear();
    Ranges->BeginUpdate();
    Ranges->BeginUpdate();
    AddItem("b", 2);
    Ranges->Item(0)->SetValue(7);
    Ranges->Item(1)->SetIndex(0);
    Ranges->EndUpdate();
    // Only updates wait for the bracket; the notification of the new item comes at once. The inner
    // EndUpdate reports nothing, because one BeginUpdate is still open.
    EXPECT_EQ(Log, (std::vector<std::string>{"added 1"}));
    Ranges->EndUpdate();
    EXPECT_EQ(Log, (std::vector<std::string>{"added 1", "update all"}));
}

TEST_F(CollectionFixture, AssignReplacesItemsByCopiesAsOneChange)
{
    AddItem("old", 1);
    std::vector<std::string> otherLog;
    TRecordingCollection source(&Owner, &otherLog);
    TTestItem* slow = static_cast<TTestItem*>(source.Add());
    slow->SetCaption("Slow");
    slow->SetValue(4);
    static_cast<TTestItem*>(source.Add())->SetCaption("Fast");
    Log.clear();
    Ranges->Assign(&source);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Slow", "Fast"}));
    EXPECT_EQ(Ranges->Item(0)->Value(), 4);
    EXPECT_NE(Ranges->Item(0), slow);  // copies, not the source's items
    // Counts only "update all", so lines about single items may stand in the log as well. It must
    // also be the last line, after the copies are complete.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "update all"), 1);
    EXPECT_EQ(Log.back(), "update all");

    TPersistent stranger;
    EXPECT_THROW(Ranges->Assign(&stranger), EConvertError);
}

TEST_F(CollectionFixture, IndexErrorsAndWrongItemClasses)
{
    AddItem("a", 1);
    try {
        Ranges->Items(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_NE(std::string(e.what()).find("(3)"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Ranges->Item(0)->SetIndex(5), EListError);
    EXPECT_THROW(Ranges->Insert(4), EListError);
    EXPECT_THROW(TCollection{TPersistent::StaticClass()}, EListError);
    // The failed calls leave the count at 1, so a refused Insert must not leave a half-placed item
    // behind.
    EXPECT_EQ(Ranges->Count(), 1);
}

TEST_F(CollectionFixture, SettingTheCollectionMovesAnItem)
{
    TTestItem* item = AddItem("moving", 1);
    std::vector<std::string> otherLog;
    auto* other = new TRecordingCollection(&Owner, &otherLog);
    item->SetCollection(other);
    EXPECT_EQ(Ranges->Count(), 0);
    EXPECT_EQ(other->Count(), 1);
    EXPECT_EQ(item->Collection(), other);
    // The item now belongs to the other collection and dies with it, so the pointer must not be
    // used after this.
    other->Free();  // frees its items
    EXPECT_EQ(Ranges->Count(), 0);
}

TEST_F(CollectionFixture, NamePathShowsOwnerPropertyAndPosition)
{
    TCollection loose(TTestItem::StaticClass());
    TCollectionItem* item = loose.Add();
    // A collection without an owner has no property to name, so the path starts with its class
    // name.
    EXPECT_EQ(item->GetNamePath(), "TCollection[0]");
}

}  // namespace
