// TListBox: the items are the window's, every change of them is an LB_* message the control's
// WndProc sees, bulk updates switch redrawing off once, and the user's selection is reflected.
#include <algorithm>

#include "ControlsTestSupport.h"
#include "StdControlsTestSupport.h"
#include "classlib/controls/ListBox.h"
#include "classlib/core/Exceptions.h"

namespace {

// The list boxes are wrapped in a recorder: Watch chooses which messages are kept and Seen holds
// them in order. The tests compare that record with what the window itself contains.
class TListBoxTest : public TStdControlsTest {
protected:
    // The box has a parent but not necessarily a window yet. Tests that need one from the start
    // call HandleNeeded.
    TRecording<TListBox>* NewListBox()
    {
        auto* box = new TRecording<TListBox>(Form);
        box->SetParent(Form);
        box->SetBounds(10, 10, 150, 120);
        return box;
    }
};

// The four messages that alter the list. Queries such as LB_GETTEXT are left out, so reading the
// items doesn't disturb a record.
bool IsItemMessage(UINT msg)
{
    return msg == LB_ADDSTRING || msg == LB_INSERTSTRING || msg == LB_DELETESTRING || msg == LB_RESETCONTENT;
}

// Asks the window directly instead of going through Items(), so an error in the string list can't
// hide itself. LB_GETTEXT isn't told the buffer's size, so test items must stay shorter than 256
// characters.
std::vector<std::string> WindowItems(HWND window)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(window, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(window, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Keeps the message numbers and their order, so a whole sequence can be compared at once.
std::vector<UINT> Messages(const std::vector<TSeenMessage>& seen)
{
    std::vector<UINT> msgs;
    for (const auto& m : seen) msgs.push_back(m.Msg);
    return msgs;
}

TEST_F(TListBoxTest, ItemChangesAreLbMessagesTheWndProcSeesBeforeTheWindowActs)
{
    auto* box = NewListBox();
    box->HandleNeeded();
    std::vector<int> countsSeen;
    // The filter also looks at the count as each message passes. Reading it there shows the state
    // before the window has carried out the change.
    box->Watch = [&](const TMessage& m) {
        if (!IsItemMessage(m.Msg)) return false;
        countsSeen.push_back(box->Items()->Count());
        return true;
    };
    // Drops whatever was recorded while the window was being made.
    box->Seen.clear();
    TStrings* items = box->Items();
    items->Add("alpha");
    items->Add("gamma");
    items->Insert(1, "beta");
    items->Delete(0);
    EXPECT_EQ(WindowItems(box->Handle()), (std::vector<std::string>{"beta", "gamma"}));
    items->Clear();
    EXPECT_EQ(Messages(box->Seen), (std::vector<UINT>{LB_ADDSTRING, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                                                       LB_RESETCONTENT}));
    // Counts before each change: 0 and 1 for the two adds, 2 for the insert, 3 for the delete, and
    // 2 for the clear.
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 1, 2, 3, 2}));
    EXPECT_TRUE(WindowItems(box->Handle()).empty());
}

TEST_F(TListBoxTest, BulkUpdateOfTenItemsSwitchesRedrawOffAndOnOnce)
{
    auto* box = NewListBox();
    box->HandleNeeded();
    box->Watch = [](const TMessage& m) { return m.Msg == WM_SETREDRAW || m.Msg == LB_ADDSTRING; };
    box->Seen.clear();
    box->Items()->BeginUpdate();
    box->Items()->BeginUpdate();  // nested: still one bracket
    for (int i = 0; i < 10; ++i) box->Items()->Add("item " + std::to_string(i));
    box->Items()->EndUpdate();
    box->Items()->EndUpdate();

    // One message to switch redrawing off, ten adds and one to switch it on make 12. A nested
    // bracket that sent its own would give 14.
    ASSERT_EQ(box->Seen.size(), 12u);
    EXPECT_EQ(box->Seen.front().Msg, static_cast<UINT>(WM_SETREDRAW));
    // For WM_SETREDRAW a WParam of 0 switches redrawing off and 1 switches it on again.
    EXPECT_EQ(box->Seen.front().WParam, 0u);
    EXPECT_EQ(box->Seen.back().Msg, static_cast<UINT>(WM_SETREDRAW));
    EXPECT_EQ(box->Seen.back().WParam, 1u);
    EXPECT_EQ(box->Count(LB_ADDSTRING), 10u);
    EXPECT_EQ(WindowItems(box->Handle()).size(), 10u);

    // Assigning a whole list is one bulk change too.
    box->Seen.clear();
    TStringList* source = new TStringList();
    source->SetCommaText("one,two,three");
    box->Items()->Assign(source);
    source->Free();
    // Exactly one pair, although the old ten items are replaced by three new ones.
    EXPECT_EQ(box->WParams(WM_SETREDRAW), (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(WindowItems(box->Handle()), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(TListBoxTest, ABulkUpdateBegunBeforeTheWindowExistsHoldsInTheWindowItsFirstItemMakes)
{
    auto* box = NewListBox();
    // The test depends on starting without a window: otherwise BeginUpdate could send its message
    // at once.
    ASSERT_FALSE(box->HandleAllocated());
    box->Watch = [](const TMessage& m) { return m.Msg == WM_SETREDRAW || m.Msg == LB_ADDSTRING; };
    box->Seen.clear();
    // There is no window to send WM_SETREDRAW to yet, so the open bracket must be remembered and
    // applied when the window is made.
    box->Items()->BeginUpdate();
    for (int i = 0; i < 3; ++i) box->Items()->Add("item " + std::to_string(i));
    ASSERT_TRUE(box->HandleAllocated());  // the first item made the window
    box->Items()->EndUpdate();

    // The redraw message has to come before the first LB_ADDSTRING, so that even the item that
    // caused the window is added with redrawing off.
    EXPECT_EQ(Messages(box->Seen), (std::vector<UINT>{WM_SETREDRAW, LB_ADDSTRING, LB_ADDSTRING, LB_ADDSTRING,
                                                       WM_SETREDRAW}));
    EXPECT_EQ(box->WParams(WM_SETREDRAW), (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(WindowItems(box->Handle()).size(), 3u);

    // A window made again inside a bracket starts with its redrawing off as well.
    box->Seen.clear();
    box->Items()->BeginUpdate();
    box->SetSorted(true);  // a new window
    box->Items()->Add("item 3");
    box->Items()->EndUpdate();
    // The first 0 comes from BeginUpdate, the second goes to the new window made by SetSorted, and
    // the 1 comes from EndUpdate.
    EXPECT_EQ(box->WParams(WM_SETREDRAW), (std::vector<WPARAM>{0, 0, 1}));
    EXPECT_EQ(WindowItems(box->Handle()).size(), 4u);

    // Without a bracket a new window is simply made.
    box->Seen.clear();
    box->SetSorted(false);
    EXPECT_TRUE(box->WParams(WM_SETREDRAW).empty());
}

TEST_F(TListBoxTest, UserSelectionArrivesAsCnCommandAndClicks)
{
    auto* box = NewListBox();
    box->Items()->SetCommaText("red,green,blue");
    box->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
    TEventCounter clicks;
    box->OnClick = clicks.Event();

    box->SetItemIndex(2);  // from the program: no notification
    // The window is asked as well, to show that the index really reached it and isn't just kept by
    // the control.
    EXPECT_EQ(SendMessageA(box->Handle(), LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(clicks.Count, 0);

    ShowForm();
    // The box needs the focus and a visible form to be used as a user would, with keys and mouse
    // going through the loop.
    box->SetFocus();
    Pump();
    box->Seen.clear();
    PostKey(box->Handle(), VK_UP);
    Pump();
    EXPECT_EQ(box->ItemIndex(), 1);
    // One key press from item 2 to item 1 gives a single notification, and with it a single click.
    EXPECT_EQ(box->Codes(CN_COMMAND), (std::vector<WORD>{LBN_SELCHANGE}));
    EXPECT_EQ(clicks.Count, 1);

    // A mouse click on the first item.
    const TRect first = box->ItemRect(0);
    // Both halves of the click are posted before pumping, so the release is already waiting when
    // the box handles the press. The point lies three pixels inside the first item's corner.
    PostMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.left + 3, first.top + 3));
    PostMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(first.left + 3, first.top + 3));
    Pump();
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(clicks.Count, 2);
    EXPECT_EQ(box->ItemAtPos(POINT{first.left + 3, first.top + 3}), 0);
}

TEST_F(TListBoxTest, ItemsKeptWithoutWindowAreTakenOverWithoutItemMessages)
{
    auto* box = new TRecording<TListBox>(Form);  // no parent yet
    box->Watch = [](const TMessage& m) { return IsItemMessage(m.Msg); };
    TObject marker;
    box->Items()->AddObject("pear", &marker);
    box->Items()->Add("apple");
    box->Items()->Add("plum");
    box->SetItemIndex(0);
    EXPECT_EQ(box->Items()->Count(), 3);
    // Without a window the lookup ignores case too: "APPLE" finds "apple" at 1.
    EXPECT_EQ(box->Items()->IndexOf("APPLE"), 1);

    box->SetParent(Form);
    box->HandleNeeded();
    EXPECT_TRUE(box->Seen.empty());  // the same items in a new window: no change
    EXPECT_EQ(WindowItems(box->Handle()), (std::vector<std::string>{"pear", "apple", "plum"}));
    EXPECT_EQ(box->ItemIndex(), 0);
    // The object is compared by address: it must be the same one that was attached before there
    // was a window.
    EXPECT_EQ(box->Items()->Objects(0), &marker);

    // A new window (sorting) keeps items, objects and the selected item.
    box->SetSorted(true);
    // The sort style is part of how a list box window is created, which is why turning it on takes
    // a new window.
    EXPECT_TRUE(GetWindowLongA(box->Handle(), GWL_STYLE) & LBS_SORT);
    EXPECT_EQ(WindowItems(box->Handle()), (std::vector<std::string>{"apple", "pear", "plum"}));
    // "pear" was item 0 and is item 1 after sorting. The selection and the object have to follow
    // the item, not its old index.
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(box->Items()->Objects(1), &marker);
    EXPECT_EQ(box->Items()->Add("banana"), 1);  // the window sorts it in
    // The record hasn't been cleared since the start, so this also shows that neither making the
    // first window nor the sorted one sent an item message that the filter keeps.
    EXPECT_TRUE(box->Seen.size() == 1 && box->Seen[0].Msg == LB_ADDSTRING);
}

TEST_F(TListBoxTest, ReplacingAnItemKeepsItsObjectAndTheSelection)
{
    auto* box = NewListBox();
    TObject marker;
    box->Items()->SetCommaText("a,b,c");
    box->Items()->PutObject(1, &marker);
    box->SetItemIndex(1);
    // A list box has no message that changes the text of an item in place, so the object and the
    // selection are easily lost on the way and are checked separately.
    box->Items()->Put(1, "B");
    EXPECT_EQ(WindowItems(box->Handle()), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(box->Items()->Objects(1), &marker);
    EXPECT_EQ(box->ItemIndex(), 1);
}

TEST_F(TListBoxTest, BadIndexesRaiseNamingTheBox)
{
    auto* box = NewListBox();
    box->SetName("lbColours");
    box->Items()->Add("only");
    // With a single item 0 is the valid index. The values test just below it, just past the end
    // and far beyond.
    for (int index : {-1, 1, 7}) {
        try {
            box->Items()->Get(index);
            ADD_FAILURE() << "no exception for " << index;
        } catch (const EListError& e) {
            // The control's name in the message tells which of several list boxes got the bad
            // index.
            EXPECT_NE(std::string(e.what()).find("lbColours"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(box->Items()->Delete(3), EListError);
    EXPECT_THROW(box->Items()->Insert(5, "x"), EListError);
    box->SetItemIndex(9);  // out of range: nothing selected
    EXPECT_EQ(box->ItemIndex(), -1);
}

class TDrawLog {
public:
    std::vector<int> Drawn;
    // Notes the index first, then draws the text on the box's canvas. The cast relies on the
    // handler being attached to list boxes alone. The state isn't used.
    void DrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState state)
    {
        Drawn.push_back(index);
        auto* box = static_cast<TListBox*>(control);
        // The rectangle must have the height set with SetItemHeight, which shows that measuring
        // had its effect on drawing.
        EXPECT_EQ(rect.Height(), 20);
        box->Canvas()->TextOut(rect.left, rect.top, box->Items()->Get(index));
    }
};

TEST_F(TListBoxTest, OwnerDrawnItemsAreMeasuredAndDrawnThroughReflectedMessages)
{
    auto* box = NewListBox();
    TDrawLog log;
    // Style and item height are set before the items, because the first item makes the window and
    // both should be in force by then.
    box->SetStyle(lbOwnerDrawFixed);
    box->SetItemHeight(20);
    box->OnDrawItem = TDrawItemEvent(&log, &TDrawLog::DrawItem);
    box->Items()->SetCommaText("one,two,three");
    ShowForm();
    box->Repaint();
    Pump();
    EXPECT_EQ(SendMessageA(box->Handle(), LB_GETITEMHEIGHT, 0, 0), 20);
    // Looks for the last of the three items. The exact list isn't compared, since an item may be
    // drawn more than once.
    EXPECT_NE(std::find(log.Drawn.begin(), log.Drawn.end(), 2), log.Drawn.end());
}

// Counts an attempt before throwing, so failed drawings are counted as well.
class TFailingDraw {
public:
    int Draws = 0;
    void DrawItem(TWinControl*, int, TRect, TOwnerDrawState)
    {
        ++Draws;
        throw EInvalidOperation("cannot draw the item");
    }
};

TEST_F(TListBoxTest, FailingOwnerDrawIsReportedOnceAndRetriedWhenInvalidatedOrTheItemsChange)
{
    // In place before the form is shown, since the very first paint is the one that fails.
    TReportedFailures failures;
    auto* box = NewListBox();
    TFailingDraw drawer;
    box->SetStyle(lbOwnerDrawFixed);
    box->OnDrawItem = TDrawItemEvent(&drawer, &TFailingDraw::DrawItem);
    box->Items()->SetCommaText("one,two,three");
    ShowForm();
    for (int uncovered = 0; uncovered < 3; ++uncovered) {
        // This calls the system function, not the control's Invalidate, so it stands for a window
        // that was merely uncovered. That alone must not start a new attempt.
        InvalidateRect(box->Handle(), nullptr, TRUE);
        box->Update();
    }
    // One attempt in all, counting the showing of the form and the three repaints: the failure at
    // one item also stops the other items from being tried.
    EXPECT_EQ(drawer.Draws, 1) << "no item drawn again into the same failure";
    EXPECT_EQ(failures.Messages, std::vector<std::string>{"cannot draw the item"});

    // Pairs a change with the words that name it in a failed expectation.
    struct TChange {
        const char* What;
        std::function<void()> Make;
    };
    const TChange changes[] = {
        {"invalidated", [&] { box->Invalidate(); }},
        {"an item added", [&] { box->Items()->Add("four"); }},
        {"an item deleted", [&] { box->Items()->Delete(0); }},
        {"emptied and filled", [&] {
             box->Clear();
             box->Items()->Add("five");
         }},
    };
    for (const TChange& change : changes) {
        // The counts are read afresh before each change, so every change has to bring exactly one
        // new attempt and one new report. Over the four of them Draws goes from 1 to 5.
        const int draws = drawer.Draws;
        const size_t reports = failures.Messages.size();
        change.Make();
        // Nothing is invalidated here, so the change itself must have asked for the repaint. Every
        // change leaves at least one item in the box, so there is something to draw.
        box->Update();
        EXPECT_EQ(drawer.Draws, draws + 1) << change.What;
        EXPECT_EQ(failures.Messages.size(), reports + 1) << change.What;
    }
}

}  // namespace
