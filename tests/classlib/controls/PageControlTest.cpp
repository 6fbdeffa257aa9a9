// TPageControl: a tab per sheet, only the active sheet shown over the display area, the user's
// choice of a tab through the reflected TCN_* notifications.
#include "StdControlsTestSupport.h"

#include <commctrl.h>

#include "classlib/controls/Edit.h"
#include "classlib/controls/PageControl.h"

namespace {

// Two sheets, each with an edit on it, are put into a page control, and the tests compare the
// control's idea of its pages with what the system tab control reports. Changes come either from
// the program, through SetActivePage, or from the user, through ClickTab, which posts real mouse
// messages. TPageRecorder answers OnChanging and counts OnChange, so a test can refuse a change
// and tell the two sources apart. Whether a page shows is judged by the window of the edit on it.
class TPageRecorder {
public:
    bool Allow = true;
    int Changes = 0;
    void Changing(TObject*, bool& allow) { allow = Allow; }
    void Changed(TObject*) { ++Changes; }
};

class TPageControlTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        TStdControlsTest::SetUp();
        Pages = new TPageControl(Form);
        Pages->SetParent(Form);
        Pages->SetBounds(8, 8, 360, 250);
        for (const char* caption : {"General", "Options"}) {
            auto* sheet = new TTabSheet(Form);
            sheet->SetPageControl(Pages);
            sheet->SetCaption(caption);
            // Kept in the order of the tabs, so Sheets[0] is "General" and Sheets[1] is "Options"
            // until a test moves or frees one.
            Sheets.push_back(sheet);
        }
        OnFirst = new TEdit(Form);
        OnFirst->SetParent(Sheets[0]);
        OnSecond = new TEdit(Form);
        OnSecond->SetParent(Sheets[1]);
        Pages->OnChanging = decltype(Pages->OnChanging)(&Recorder, &TPageRecorder::Changing);
        Pages->OnChange = TNotifyEvent(&Recorder, &TPageRecorder::Changed);
    }
    std::string TabText(int index)
    {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // The size includes the closing zero, so captions of up to 63 characters come back whole.
        item.cchTextMax = sizeof text;
        SendMessageA(Pages->Handle(), TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    void ClickTab(int index)
    {
        RECT r;
        SendMessageA(Pages->Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // Aims at the middle of the tab: with a left edge of 2 and a right edge of 52, x is 27.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessageA(Pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Queued before pumping starts, so a control that waits for the release after the press
        // finds it at once.
        PostMessageA(Pages->Handle(), WM_LBUTTONUP, 0, at);
        Pump();
    }

    TPageControl* Pages = nullptr;
    std::vector<TTabSheet*> Sheets;
    TEdit* OnFirst = nullptr;
    TEdit* OnSecond = nullptr;
    TPageRecorder Recorder;
};

TEST_F(TPageControlTest, EverySheetHasATabAndOnlyTheActiveOneShows)
{
    ShowForm();
    EXPECT_EQ(SendMessageA(Pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(TabText(0), "General");
    EXPECT_EQ(TabText(1), "Options");
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
    EXPECT_TRUE(IsWindowVisible(OnFirst->Handle()));
    EXPECT_FALSE(IsWindowVisible(OnSecond->Handle()));

    // The sheets are children of the page control, so their positions can be compared directly
    // with this rectangle.
    const TRect display = Pages->DisplayRect();
    EXPECT_EQ(Sheets[0]->Left(), display.left);
    EXPECT_EQ(Sheets[0]->Top(), display.top);
    EXPECT_EQ(Sheets[0]->Width(), display.Width());
    EXPECT_GT(display.top, 10);  // below the tabs

    Pages->SetActivePage(Sheets[1]);
    EXPECT_EQ(SendMessageA(Pages->Handle(), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(OnSecond->Handle()));
    EXPECT_FALSE(IsWindowVisible(OnFirst->Handle()));
    EXPECT_EQ(Recorder.Changes, 0);  // from the program

    Sheets[0]->SetCaption("&General");
    EXPECT_EQ(TabText(0), "&General");
}

TEST_F(TPageControlTest, ClickingATabShowsItsPageUnlessOnChangingRefuses)
{
    ShowForm();
    ClickTab(1);
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    EXPECT_EQ(Recorder.Changes, 1);
    EXPECT_TRUE(IsWindowVisible(OnSecond->Handle()));

    Recorder.Allow = false;
    ClickTab(0);
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    // A refusal must hold in the tab control too; otherwise the marked tab and the visible page
    // would disagree.
    EXPECT_EQ(SendMessageA(Pages->Handle(), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Recorder.Changes, 1);
}

TEST_F(TPageControlTest, TheFocusLeavesAPageThatIsHidden)
{
    ShowForm();
    OnFirst->SetFocus();
    Pump();
    Pages->SetActivePage(Sheets[1]);
    Pump();
    EXPECT_FALSE(OnFirst->Focused());
    // The form must not go on naming a control on a hidden page as its active one.
    EXPECT_NE(Form->ActiveControl(), OnFirst);
}

TEST_F(TPageControlTest, FreedOrMovedSheetsChangeTheTabs)
{
    auto* third = new TTabSheet(Form);
    third->SetPageControl(Pages);
    third->SetCaption("Third");
    // Moved to the front, it pushes "General" from index 0 to 1 and "Options" from 1 to 2.
    third->SetPageIndex(0);
    ShowForm();
    EXPECT_EQ(TabText(0), "Third");
    EXPECT_EQ(Sheets[0]->PageIndex(), 1);

    Pages->SetActivePage(Sheets[0]);
    Sheets[0]->Free();  // the active one: its neighbour takes its place
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(SendMessageA(Pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    // "Third" is left at index 0 and "Options" at 1. The sheet that followed the freed one becomes
    // active, not the one before it, and index 2 is now past the end.
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    EXPECT_THROW(Pages->Pages(2), EListError);

    // It never got a page control, so it cannot become the active page of this one.
    auto* stranger = new TTabSheet(Form);
    EXPECT_THROW(Pages->SetActivePage(stranger), EInvalidOperation);
}

}  // namespace
