/*
 * Drives a string list through its public calls and compares ToVector, counts or texts with
 * expected values. Lists usually come from Make and go into a ListGuard that frees them. The comma
 * text tests run tables of cases and feed what was written back to the reader. The event tests
 * count handler calls inside and outside BeginUpdate and EndUpdate brackets, also through a
 * subclass that overrides the change hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/core/StringList.h"

namespace {

using Lines = std::vector<std::string>;

TStringList* Make(const Lines& lines)
{
    auto* list = new TStringList();
    for (const auto& line : lines)
        list->Add(line);
    return list;
}

// Frees the list when the scope ends, also when a call in the test throws. The destructor frees
// unconditionally, so a list belongs in a single guard.
struct ListGuard {
    TStringList* List;
    explicit ListGuard(TStringList* list) : List(list) {}
    ~ListGuard() { List->Free(); }
    TStringList* operator->() const { return List; }
    TStringList& operator*() const { return *List; }
};

TEST(CommaTextTest, Writing)
{
    struct Case {
        Lines items;
        const char* text;
    };
    // An item with a blank, a comma, a tab or a quote is quoted, and inner quotes are doubled. An
    // empty list and a list of one empty item must differ, so the latter is written as a pair of
    // quotes.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        // A last item that is empty is quoted: a trailing comma reads as no item.
        {{"", ""}, ",\"\""},
        {{"a", ""}, "a,\"\""},
        {{"Courier New", "0"}, "\"Courier New\",0"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a,b"}, "\"a,b\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"style Bold Italic "}, "\"style Bold Italic \""},
        {{"0", "-2147483640", "12", "Courier New", "0", "style Bold Italic "},
         "0,-2147483640,12,\"Courier New\",0,\"style Bold Italic \""},
    };
    for (const auto& c : cases) {
        ListGuard list(Make(c.items));
        EXPECT_EQ(list->GetCommaText(), c.text);
        // The target starts with a stale item, so reading has to replace the contents and not
        // append to them.
        ListGuard back(Make({"old"}));
        back->SetCommaText(list->GetCommaText());
        EXPECT_TRUE(back->Equals(*list)) << c.text;
    }
}

TEST(CommaTextTest, Reading)
{
    struct Case {
        const char* text;
        Lines items;
    };
    // A blank before a comma belongs to that separator, so "  a , b " gives two items, not three.
    // Two commas in a row do enclose an empty item.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"\"\"", {""}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},  // a trailing comma adds no empty item
        {"a b", {"a", "b"}},   // an unquoted item ends at its first blank
        {"  a , b ", {"a", "b"}},
        {"\"Courier New\",12", {"Courier New", "12"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {",a", {"", "a"}},
        {"\"open", {"open"}},  // an unterminated quote runs to the end
    };
    for (const auto& c : cases) {
        ListGuard list(Make({"old"}));
        list->SetCommaText(c.text);
        EXPECT_EQ(list->ToVector(), c.items) << c.text;
    }
}

TEST(CommaTextTest, ItemsWithSeparatorsSurviveARoundTrip)
{
    ListGuard list(Make({"a b", "c,d", "", "\"q\"", "x\r\ny", "plain"}));
    ListGuard copy(new TStringList());
    copy->SetCommaText(list->GetCommaText());
    EXPECT_EQ(copy->ToVector(), list->ToVector());
}

TEST(StringListTest, TextUsesCrLfAndSplitsAnyLineBreak)
{
    ListGuard list(Make({"one", "", "three"}));
    EXPECT_EQ(list->GetText(), "one\r\n\r\nthree\r\n");
    // CR LF has to count as one break; taken as two, it would put an empty item between a and b.
    list->SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list->ToVector(), (Lines{"a", "b", "c", "d"}));
    list->SetText("last\r\n");
    EXPECT_EQ(list->ToVector(), (Lines{"last"}));
    list->SetText("\r\n");
    EXPECT_EQ(list->ToVector(), (Lines{""}));
    list->SetText("");
    EXPECT_EQ(list->Count(), 0);
}

TEST(StringListTest, EditingKeepsObjectsWithTheirTexts)
{
    ListGuard list(new TStringList());
    // The marker lives on the stack, so the list may hold its pointer but must not free it.
    TStringList marker;
    TObject* object = &marker;
    list->Add("b");
    list->InsertObject(0, "a", object);
    list->Insert(2, "c");
    EXPECT_EQ(list->ToVector(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(list->Objects(0), object);
    // The target index counts after the removal: a leaves position 0, b and c close up, and a
    // lands at 2 with its object.
    list->Move(0, 2);
    EXPECT_EQ(list->ToVector(), (Lines{"b", "c", "a"}));
    EXPECT_EQ(list->Objects(2), object);
    list->Put(2, "A");
    EXPECT_EQ(list->Objects(2), object);
    list->Exchange(0, 2);
    EXPECT_EQ(list->Strings(0), "A");
    EXPECT_EQ(list->IndexOfObject(object), 0);
    list->Delete(1);
    EXPECT_EQ(list->ToVector(), (Lines{"A", "b"}));
}

TEST(StringListTest, IndexOfIgnoresCaseUnlessCaseSensitive)
{
    ListGuard list(Make({"C:\\Pics\\a.JPG", "b.jpg"}));
    EXPECT_EQ(list->IndexOf("c:\\pics\\A.jpg"), 0);
    EXPECT_EQ(list->IndexOf("B.JPG"), 1);
    EXPECT_EQ(list->IndexOf("c.jpg"), -1);
    list->SetCaseSensitive(true);
    EXPECT_EQ(list->IndexOf("B.JPG"), -1);
    EXPECT_EQ(list->IndexOf("b.jpg"), 1);
}

TEST(StringListTest, NameValueLines)
{
    ListGuard list(Make({"Width=10", "Name=Courier"}));
    EXPECT_EQ(list->Values("name"), "Courier");
    EXPECT_EQ(list->Names(0), "Width");
    // An existing name is replaced in its place, a new one is appended, and an empty value removes
    // the line, which leaves two lines.
    list->SetValue("Width", "12");
    list->SetValue("Height", "5");
    list->SetValue("Name", "");
    EXPECT_EQ(list->ToVector(), (Lines{"Width=12", "Height=5"}));
}

TEST(StringListTest, SortedListPlacesTextsAndHandlesDuplicates)
{
    ListGuard list(Make({"pear", "Apple", "fig"}));
    list->SetSorted(true);
    EXPECT_EQ(list->ToVector(), (Lines{"Apple", "fig", "pear"}));
    EXPECT_EQ(list->Add("banana"), 1);
    EXPECT_EQ(list->Add("APPLE"), 0);  // dupIgnore: the existing entry
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->IndexOf("PEAR"), 3);
    list->SetDuplicates(dupAccept);
    list->Add("fig");
    EXPECT_EQ(list->Count(), 5);
    // The comparison ignores case, so Fig clashes with fig. The two calls after it fail for
    // another reason: x is no duplicate, but a sorted list takes no text at a chosen position.
    list->SetDuplicates(dupError);
    EXPECT_THROW(list->Add("Fig"), EStringListError);
    EXPECT_THROW(list->Insert(0, "x"), EStringListError);
    EXPECT_THROW(list->Put(0, "x"), EStringListError);
}

TEST(StringListTest, IndexErrorsNameTheIndex)
{
    ListGuard list(Make({"a"}));
    // Runs the call and looks for the index, in parentheses, and the class name in the message.
    // The parentheses keep (1) from matching inside (-1).
    auto expectIndexError = [](auto call, const char* index) {
        try {
            call();
            ADD_FAILURE() << "no error for index " << index;
        } catch (const EStringListError& e) {
            EXPECT_NE(std::string(e.what()).find(index), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("TStringList"), std::string::npos) << e.what();
        }
    };
    expectIndexError([&] { list->Get(1); }, "(1)");
    expectIndexError([&] { list->Delete(-1); }, "(-1)");
    expectIndexError([&] { list->Insert(3, "x"); }, "(3)");
    expectIndexError([&] { list->PutObject(5, nullptr); }, "(5)");
    EXPECT_EQ(list->Count(), 1);
}

TEST(StringListTest, AssignCopiesAndRefusesOtherClasses)
{
    ListGuard source(Make({"x", "y"}));
    ListGuard target(Make({"old"}));
    target->Assign(source.List);
    EXPECT_EQ(target->ToVector(), (Lines{"x", "y"}));
    EXPECT_TRUE(target->Equals(*source.List));
    TPersistent other;
    EXPECT_THROW(target->Assign(&other), EConvertError);
}

// Counts the events a list fires.
struct ChangeCounter : TObject {
    int Changes = 0;
    int Changings = 0;
    void Change(TObject*) { ++Changes; }
    void Changing(TObject*) { ++Changings; }
};

TEST(StringListTest, OnChangeFiresPerEditAndOnceForAnUpdateBracket)
{
    ListGuard list(new TStringList());
    ChangeCounter counter;
    list->OnChange = TNotifyEvent(&counter, &ChangeCounter::Change);
    list->OnChanging = TNotifyEvent(&counter, &ChangeCounter::Changing);
    list->Add("a");
    list->Add("b");
    EXPECT_EQ(counter.Changes, 2);
    EXPECT_EQ(counter.Changings, 2);
    // Brackets nest: the inner EndUpdate leaves the count at 2, and the outer one fires a single
    // change for the Clear and ten adds.
    list->BeginUpdate();
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < 10; ++i)
        list->Add(std::to_string(i));
    list->EndUpdate();
    EXPECT_EQ(counter.Changes, 2);
    list->EndUpdate();
    EXPECT_EQ(counter.Changes, 3);
    EXPECT_EQ(counter.Changings, 3);
    list->SetCommaText("a,b,c");  // one bracket
    EXPECT_EQ(counter.Changes, 4);
    list->Clear();
    list->Clear();  // nothing to clear: no change
    EXPECT_EQ(counter.Changes, 5);
}

// The shape of a list that reports changes to one handler only: Changed and SetUpdateState
// overridden, the inherited handling first.
class TReportingList : public TStringList {
public:
    int Reports = 0;
    std::vector<int> CountsSeen;

protected:
    // Inside a bracket the change is just remembered in FPending; outside it is reported at once.
    // FPending is cleared before Report, or the end of a later bracket would report the same edit
    // again.
    void Changed() override
    {
        TStringList::Changed();
        FPending = true;
        if (FInUpdate) return;
        FPending = false;
        Report();
    }
    // The inherited call runs while FInUpdate still has its old value, so a Changed it makes at
    // the end of the bracket sets FPending and does not report. The block below then reports once
    // for the whole bracket.
    void SetUpdateState(bool updating) override
    {
        TStringList::SetUpdateState(updating);
        FInUpdate = updating;
        if (!updating && FPending) {
            FPending = false;
            Report();
        }
    }

private:
    void Report()
    {
        ++Reports;
        CountsSeen.push_back(Count());
    }
    bool FPending = false;
    bool FInUpdate = false;
};

TEST(StringListTest, OverriddenChangeReportingSeesEveryEditAndTheEndOfTheBracket)
{
    auto* list = new TReportingList();
    list->Add("a");
    EXPECT_EQ(list->Reports, 1);
    ListGuard source(Make({"x", "y", "z"}));
    list->Assign(source.List);  // Clear and three adds inside one bracket
    EXPECT_EQ(list->Reports, 2);
    EXPECT_EQ(list->CountsSeen.back(), 3);
    ListGuard empty(new TStringList());
    list->Assign(empty.List);
    list->Assign(empty.List);  // the same items again still report
    EXPECT_EQ(list->Reports, 4);
    list->Free();
}

}  // namespace
