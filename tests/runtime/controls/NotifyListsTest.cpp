// TNotifyListBox and TNotifyComboBox: one report per change of the items (per bulk update,
// whether or not the window existed when it began), seeing the items as they were before the
// message; selection reports for the user's choices only. Every case runs on both controls.
#include <functional>
#include <string>
#include <vector>

#include "runtime/Scrb4_controls.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace {

// What a report saw: the number of items at that moment.
struct TReport {
    std::string Hook;
    // A selection report stores the item index here instead, so {"selection", 1} means that the
    // second item was chosen.
    int Count;
    friend bool operator==(const TReport&, const TReport&) = default;
};
// GoogleTest prints a failed comparison through this operator, so a report reads as contents@3.
std::ostream& operator<<(std::ostream& out, const TReport& r) { return out << r.Hook << "@" << r.Count; }
using Reports = std::vector<TReport>;

// Members of Base need this-> because Base is a template parameter and unqualified names are not
// looked up in it.
template <class Base>
class TListProbe : public Base {
public:
    using Base::Base;
    Reports Seen;

protected:
    void ContentsChanged() override
    {
        // Recorded before the inherited method runs, so the count is the one at the moment the
        // hook is entered.
        Seen.push_back({"contents", this->Items()->Count()});
        Base::ContentsChanged();
    }
    void SelectionChanged() override
    {
        Seen.push_back({"selection", this->ItemIndex()});
        Base::SelectionChanged();
    }
};

template <class Box>
class NotifyListsTest : public TStdControlsTest {
protected:
    // The form owns the box, so a box from before a TearDown must not be used afterwards.
    TListProbe<Box>* NewBox()
    {
        auto* box = new TListProbe<Box>(Form);
        box->SetParent(Form);
        box->SetBounds(10, 10, 150, 100);
        return box;
    }
};

using BoxTypes = ::testing::Types<TNotifyListBox, TNotifyComboBox>;
TYPED_TEST_SUITE(NotifyListsTest, BoxTypes);

TYPED_TEST(NotifyListsTest, ItemChangesReportOncePerMessageOrPerBulkUpdate)
{
    using Edit = std::function<void(TStrings*)>;
    struct Case {
        const char* name;
        bool windowFirst;  // the window exists before the change
        Edit edit;
        Reports expected;
    } const cases[] = {
        {"one item, outside a bulk update", true, [](TStrings* items) { items->Add("one"); }, {{"contents", 0}}},
        {"ten items in a bulk update",
         true,
         [](TStrings* items) {
             // The adds in between stay silent; the single report comes with all ten items
             // present, hence contents@10.
             items->BeginUpdate();
             for (int i = 0; i < 10; ++i) items->Add("item " + std::to_string(i));
             items->EndUpdate();
         },
         {{"contents", 10}}},
        {"three items in a bulk update begun before the window",
         false,
         [](TStrings* items) {
             items->BeginUpdate();
             for (int i = 0; i < 3; ++i) items->Add("item " + std::to_string(i));
             items->EndUpdate();
         },
         {{"contents", 3}}},
        {"three single items",
         true,
         [](TStrings* items) {
             // Each report carries the count before its own step: 0 before Add, 1 before Insert, 2
             // before Delete.
             items->Add("a");
             items->Insert(0, "b");
             items->Delete(1);
         },
         {{"contents", 0}, {"contents", 1}, {"contents", 2}}},
        {"a whole list assigned", true, [](TStrings* items) { items->SetCommaText("x,y,z"); }, {{"contents", 3}}},
        {"a bulk update that changes nothing",
         true,
         [](TStrings* items) {
             items->BeginUpdate();
             items->EndUpdate();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the body starts, so each case tears it down first and
        // gets a new form without items from the case before.
        this->TearDown();
        this->SetUp();
        auto* box = this->NewBox();
        // When this is skipped, the window has to come into being during the edit itself, which
        // the HandleAllocated check below confirms.
        if (c.windowFirst) box->HandleNeeded();
        c.edit(box->Items());
        EXPECT_TRUE(box->HandleAllocated());
        EXPECT_EQ(box->Seen, c.expected);
    }
}

TYPED_TEST(NotifyListsTest, ClearingReportsOnceWithTheItemsStillThere)
{
    auto* box = this->NewBox();
    box->Items()->SetCommaText("one,two");
    // Filling the list has reported too; dropping that leaves only what Clear causes.
    box->Seen.clear();
    TEventCounter changes;
    box->OnContentsChange = changes.Event();
    box->Items()->Clear();
    // A count of 2 shows that the report came before the items were removed.
    EXPECT_EQ(box->Seen, (Reports{{"contents", 2}}));
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(box->Items()->Count(), 0);
}

TYPED_TEST(NotifyListsTest, OnlyTheUsersChoiceIsASelectionChange)
{
    auto* box = this->NewBox();
    box->Items()->SetCommaText("red,green,blue");
    TEventCounter selections;
    box->OnSelectionChange = selections.Event();
    box->Seen.clear();
    // Starting at index 0 also gives the Down key below a known result, index 1.
    box->SetItemIndex(0);  // from the program
    EXPECT_TRUE(box->Seen.empty());

    this->ShowForm();
    box->SetFocus();
    Pump();
    PostKey(box->Handle(), VK_DOWN);
    Pump();
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(box->Seen, (Reports{{"selection", 1}}));
    EXPECT_EQ(selections.Count, 1);
}

TEST(NotifyComboBoxTest, StartsAsADropDownList)
{
    // A plain TEST has no fixture to do this.
    StartTestApplication();
    auto* combo = new TNotifyComboBox(nullptr);
    EXPECT_EQ(combo->Style(), csDropDownList);
    // The default declared for the property has to agree with the style the constructor sets.
    EXPECT_EQ(std::get<std::int64_t>(TNotifyComboBox::StaticClass()->FindProperty("Style")->Default()), csDropDownList);
    // Created without an owner, so the test has to free it.
    combo->Free();
}

}  // namespace
