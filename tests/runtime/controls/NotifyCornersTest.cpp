// The corners picker on its own: the corners string and its change event, the cell layout,
// what it draws (pixels read back from its window), and the corner menu opened by real clicks.
#include "runtime/controls/NotifyCorners.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CornersTestSupport.h"
#include "classlib/controls/Menus.h"
#include "classlib/graphics/Icon.h"

using namespace cornerstest;

namespace {

// Counts the runs of a notify event.
struct TEventCounter {
    // Tests set this back to 0 after their preparations, since those may already have fired the
    // event.
    int Count = 0;
    void Handle(TObject*) { ++Count; }
    // The event refers to this very object, so the counter has to live as long as the control it
    // is assigned to can fire.
    TNotifyEvent Event() { return TNotifyEvent(this, &TEventCounter::Handle); }
};

// The picker with an agent that runs or not, and a count of the menus it opened.
class TTestCorners : public TNotifyCorners {
public:
    explicit TTestCorners(TComponent* owner) : TNotifyCorners(owner) {}
    bool Hots = true;
    int MenuLoops = 0;
    int MenuRequests = 0;
    // Replaces the check for a running agent by a flag, so the tests do not depend on what runs on
    // the machine.
    bool AreHotServicesRunning() override { return Hots; }
    void WndProc(TMessage& message) override
    {
        // Windows sends this message to a menu's owner when the menu's loop starts, so it counts
        // menus that were really opened, not just asked for.
        if (message.Msg == WM_ENTERMENULOOP) ++MenuLoops;
        // Counts the request the picker posts to itself after a click. It also arrives for a click
        // between the cells, where no menu follows, so the two counters can differ.
        if (message.Msg == WM_APP) ++MenuRequests;
        TNotifyCorners::WndProc(message);
    }
};

// A picker whose memory, once freed, is filled with a pattern and kept, so that a write into
// it after its destruction shows.
class TGuardedCorners : public TTestCorners {
public:
    explicit TGuardedCorners(TComponent* owner) : TTestCorners(owner) {}
    static void* operator new(std::size_t size) { return ::operator new(size); }
    // Runs after the destructors, when the object no longer exists. The block is filled and
    // remembered instead of released, so a late write through an old pointer changes a pattern
    // byte rather than memory that has been handed out again. There is room for one block: a
    // second picker freed before GraveUntouched is called would replace the first.
    static void operator delete(void* memory, std::size_t size)
    {
        std::memset(memory, kPattern, size);
        Grave = static_cast<unsigned char*>(memory);
        GraveSize = size;
    }
    // Whether the freed memory still holds only the pattern; gives it back.
    static bool GraveUntouched()
    {
        // With no block kept, the answer is false, so a test whose picker was never freed fails
        // instead of passing for want of evidence.
        bool untouched = Grave != nullptr;
        for (std::size_t i = 0; untouched && i < GraveSize; ++i) untouched = Grave[i] == kPattern;
        ::operator delete(Grave);
        // Clears the pointer along with the release, so a second call neither reads nor frees the
        // same block again.
        Grave = nullptr;
        return untouched;
    }

private:
    static constexpr unsigned char kPattern = 0xA5;
    static inline unsigned char* Grave = nullptr;
    static inline std::size_t GraveSize = 0;
};

class NotifyCorners : public TFormTest {
protected:
    void SetUp() override
    {
        // The base class comes first: Form is used on the next line.
        TFormTest::SetUp();
        Corners = new TTestCorners(Form);
        Corners->SetParent(Form);
        // The coordinates in the tests refer to this size. With cells of 24 x 22 the right-hand
        // cells start at x 136 and the lower ones at y 98.
        Corners->SetBounds(20, 20, 160, 120);
        Corners->OnCornerChange = Changes.Event();
    }

    // Clicks at a point of the picker and lets the driver act in the menu; answers whether
    // the click was taken (the posted request handled, the menu closed again).
    bool ClickAndDrive(int x, int y, TMenuDriver& driver, bool right = false)
    {
        // Taken before the click, so that the wait sees this click's request and not one left from
        // an earlier call in the same test.
        const int before = Corners->MenuRequests;
        ClickAt(Corners->Handle(), x, y, right);
        return WaitFor([&] { return Corners->MenuRequests > before; });
    }

    TTestCorners* Corners = nullptr;
    TEventCounter Changes;
};

TEST_F(NotifyCorners, StartsWithNoCornerActionsAndItsMenu)
{
    EXPECT_EQ(Corners->GetStringFromCorners(), "----");
    EXPECT_EQ(Corners->Color(), clBackground);
    TMenuItem* items = Corners->CornerMenu()->Items();
    ASSERT_EQ(items->Count(), 3);
    // The tag of an item is the character its action has in the corners string, which ties a menu
    // choice to GetStringFromCorners.
    const std::pair<const char*, char> expected[] = {{"Now", 'Y'}, {"Never", 'N'}, {"Default", '-'}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items->Items(i)->Caption(), expected[i].first);
        EXPECT_EQ(items->Items(i)->Tag(), expected[i].second);
    }
    // A plain picker is needed for these checks: the fixture's own has its bounds set by SetUp and
    // overrides AreHotServicesRunning.
    auto* plain = new TNotifyCorners(Form);
    EXPECT_EQ(plain->Width(), 160);
    EXPECT_EQ(plain->Height(), 120);
    EXPECT_TRUE(plain->ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(plain->AreHotServicesRunning());
}

TEST_F(NotifyCorners, CornersChangeOneAtATimeAndAWholeStringFiresOnce)
{
    Corners->SetCorner(scTopLeft, caNow);
    EXPECT_EQ(Corners->GetStringFromCorners(), "Y---");
    EXPECT_EQ(Changes.Count, 1);
    Corners->SetCorner(scTopLeft, caNow);  // the current action
    // Corners run from 0 to 3. Numbers outside are ignored when writing and read as the default
    // action, with no event.
    Corners->SetCorner(4, caNever);
    Corners->SetCorner(-1, caNever);
    EXPECT_EQ(Changes.Count, 1);
    EXPECT_EQ(Corners->GetCorner(4), caDefault);

    // Missing characters count as "-". Two corners change here, yet the event runs once for the
    // whole string.
    Corners->SetCornersFromString("NY");
    EXPECT_EQ(Corners->GetStringFromCorners(), "NY--");
    EXPECT_EQ(Changes.Count, 2);
    // Characters after the fourth are ignored, so this equals the present string and fires
    // nothing.
    Corners->SetCornersFromString("NY--and more");
    EXPECT_EQ(Changes.Count, 2);
    Corners->SetCornersFromString("yyyy");  // lower case is no action
    EXPECT_EQ(Corners->GetStringFromCorners(), "----");
    EXPECT_EQ(Changes.Count, 3);

    // Brackets nest; the change fires when the outermost closes.
    Corners->SetUpdating(true);
    Corners->SetUpdating(true);
    Corners->SetBotLeft(caNever);
    Corners->SetTopRight(caNow);
    Corners->SetUpdating(false);
    EXPECT_EQ(Changes.Count, 3);
    Corners->SetUpdating(false);
    EXPECT_EQ(Changes.Count, 4);
    EXPECT_EQ(Corners->GetTopRight(), caNow);
    EXPECT_EQ(Corners->GetBotLeft(), caNever);
    // The string goes clockwise from the top left, so the bottom-left action is the last
    // character, after the bottom-right one.
    EXPECT_EQ(Corners->GetStringFromCorners(), "-Y-N");

    // A close without an open bracket does not hold back later changes.
    Corners->SetUpdating(false);
    Corners->SetBotRight(caNow);
    EXPECT_EQ(Changes.Count, 5);
}

TEST_F(NotifyCorners, CellsSitInTheCornersAtThePicturesCellSize)
{
    // The picture is 48 x 66 with two columns and three rows, which makes a cell 24 x 22. Right
    // and bottom edges are exclusive: 160 - 24 = 136 and 120 - 22 = 98.
    EXPECT_EQ(Corners->GetCornerRect(scTopLeft), TRect(0, 0, 24, 22));
    EXPECT_EQ(Corners->GetCornerRect(scTopRight), TRect(136, 0, 160, 22));
    EXPECT_EQ(Corners->GetCornerRect(scBotRight), TRect(136, 98, 160, 120));
    EXPECT_EQ(Corners->GetCornerRect(scBotLeft), TRect(0, 98, 24, 120));

    // A replacement picture of 60 x 90: cells of 30 x 30.
    TPicture picture;
    // 60 / 2 and 90 / 3 both give 30, so the bottom-right cell starts at 160 - 30 = 130 and 120 -
    // 30 = 90.
    picture.Bitmap()->SetSize(60, 90);
    Corners->SetPicture(&picture);
    EXPECT_EQ(Corners->GetCornerRect(scBotRight), TRect(130, 90, 160, 120));

    // Too small for two columns and three rows: the built-in cell size.
    picture.Bitmap()->SetSize(1, 30);
    Corners->SetPicture(&picture);
    EXPECT_EQ(Corners->GetCornerRect(scBotRight), TRect(136, 98, 160, 120));

    // A picture that is not a bitmap stays what it is; the built-in picture is drawn.
    TIcon icon;
    // The handle from LoadIconA is shared and must not be destroyed, so the icon object is given a
    // copy of its own.
    icon.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION))));
    picture.SetGraphic(&icon);
    Corners->SetPicture(&picture);
    Corners->Invalidate();
    ShowForm();
    // Forces the painting to happen now, so the drawing code really runs with a picture that is no
    // bitmap.
    Corners->Update();
    ASSERT_NE(Corners->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Corners->Picture()->Graphic()->ClassName(), "TIcon");
    EXPECT_EQ(Corners->GetCornerRect(scTopRight), TRect(136, 0, 160, 22));
}

// The built-in picture: 48 x 66, 16 colours, images left and masks right, rows Y, N, -.
TEST_F(NotifyCorners, TheBuiltInPictureHoldsImageAndMaskOfThreeActions)
{
    TBitmap bitmap;
    // A null name means the running program, so the resource has to be linked into the test
    // executable itself.
    bitmap.LoadFromResourceName(GetModuleHandleA(nullptr), "SCRCORNERS");
    ASSERT_EQ(bitmap.Width(), 48);
    ASSERT_EQ(bitmap.Height(), 66);
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    std::vector<std::vector<TColor>> images(3);
    for (int row = 0; row < 3; ++row) {
        int shown = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 24; ++x) {
                const TColor image = bitmap.Canvas()->Pixels(x, row * 22 + y);
                const TColor mask = bitmap.Canvas()->Pixels(24 + x, row * 22 + y);
                ASSERT_TRUE(mask == clBlack || mask == clWhite) << "row " << row << " at " << x << "," << y;
                // White in the mask marks background. In the usual drawing, the mask is combined
                // by AND and the image by OR, so a pixel there stays as it was only if the image
                // is black.
                if (mask == clWhite)
                    ASSERT_EQ(image, clBlack) << "the background must show through: row " << row << " at " << x << "," << y;
                else
                    ++shown;
                images[row].push_back(image);
            }
        // A cell has 24 * 22 = 528 pixels. The two limits rule out a row that is nearly empty and
        // one that covers its whole cell.
        EXPECT_GT(shown, 40) << "row " << row << " shows a symbol";
        EXPECT_LT(shown, 24 * 22) << "row " << row << " leaves the background around it";
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    // Needed besides the two above: the first and the last row could be equal while both differ
    // from the middle one.
    EXPECT_NE(images[0], images[2]);
}

TEST_F(NotifyCorners, DrawsEachCornersActionWithMaskAndImageOnTheBackground)
{
    Corners->SetColor(RGBColor(0, 96, 160));
    Corners->SetCornersFromString("YN-Y");
    ShowForm();
    Corners->Update();
    HWND window = Corners->Handle();
    const COLORREF background = RGB(0, 96, 160);
    // The number after the rectangle is the picture row expected there: 0 for Y, 1 for N and 2 for
    // "-". It follows the action and not the corner.
    ExpectCell(window, Corners->GetCornerRect(0), 0, background, false, "top-left, Now");
    ExpectCell(window, Corners->GetCornerRect(1), 1, background, false, "top-right, Never");
    ExpectCell(window, Corners->GetCornerRect(2), 2, background, false, "bottom-right, Default");
    ExpectCell(window, Corners->GetCornerRect(3), 0, background, false, "bottom-left, Now");
    // One point in the middle, one just right of the top-left cell, one between the lower cells
    // and one on the right edge between its two cells.
    for (POINT p : {POINT{80, 60}, POINT{30, 5}, POINT{100, 110}, POINT{159, 60}})
        EXPECT_EQ(PixelAt(window, p.x, p.y), background) << "between the cells at " << p.x << "," << p.y;
    SaveScreenshot(Form->Handle(), "corners-picker.bmp");

    // A corner set from code is drawn anew.
    Corners->SetCorner(scTopLeft, caNever);
    Corners->Update();
    ExpectCell(window, Corners->GetCornerRect(0), 1, background, false, "top-left, now Never");
}

TEST_F(NotifyCorners, WithoutAnAgentTheCellsAreVeiledAndClicksOpenNothing)
{
    Corners->Hots = false;
    Corners->SetColor(RGBColor(0, 128, 128));
    Corners->SetCornersFromString("YN-N");
    ShowForm();
    Corners->Update();
    HWND window = Corners->Handle();
    const COLORREF background = RGB(0, 128, 128);
    // The picture rows for "YN-N", corner by corner.
    const int rows[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) ExpectCell(window, Corners->GetCornerRect(i), rows[i], background, true, "veiled");
    SaveScreenshot(Form->Handle(), "corners-picker-veiled.bmp");

    ClickAt(window, 140, 5);
    ClickAt(window, 5, 5, true);
    // Another window's click comes through the same input queue after ours.
    auto* probe = new TTestCorners(Form);
    probe->SetParent(Form);
    probe->SetBounds(200, 20, 60, 60);
    probe->Update();
    TMenuDriver driver([](const TMenuSeen&, HWND, HMENU) { TMenuDriver::PressEscape(); });
    ClickAt(probe->Handle(), 5, 5);
    // Input is handled in order, so once the probe has had its click, both earlier clicks have
    // been handled too. Without such a mark, zero counts could just mean that nothing had arrived
    // yet.
    ASSERT_TRUE(WaitFor([&] { return probe->MenuRequests == 1 && driver.Done(); }));
    EXPECT_EQ(Corners->MenuRequests, 0);
    EXPECT_EQ(Corners->MenuLoops, 0);
    EXPECT_EQ(Corners->GetStringFromCorners(), "YN-N");
}

TEST_F(NotifyCorners, AClickOnACellOpensItsMenuWithTheCurrentActionCheckedAndTheChoiceActsAfterwards)
{
    Corners->SetCornersFromString("Y---");
    Corners->SetCorner(scTopRight, caNow);
    // Setting up the corners has fired the event already; from here on the count belongs to the
    // menu choice.
    Changes.Count = 0;
    ShowForm();
    TMenuDriver driver([](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, 1); });
    ASSERT_TRUE(ClickAndDrive(140, 5, driver));  // the top-right cell: x 136 to 159, y 0 to 21
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(driver.Seen().Captions, (std::vector<std::string>{"Now", "Never", "Default"}));
    EXPECT_EQ(driver.Seen().Checked, (std::vector<bool>{true, false, false}));
    // The popup must open with its origin at the clicked point, which Windows reports in screen
    // coordinates.
    const TPoint at = Corners->ClientToScreen(TPoint(140, 5));
    EXPECT_EQ(driver.Seen().Origin.x, at.x);
    EXPECT_EQ(driver.Seen().Origin.y, at.y);
    EXPECT_EQ(Corners->MenuCorner(), 1);
    EXPECT_EQ(Corners->GetStringFromCorners(), "YN--");
    EXPECT_EQ(Changes.Count, 1);
    // The check mark is set for one opening and has to be gone afterwards, since all four corners
    // share this menu.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Corners->CornerMenu()->Items()->Items(i)->Checked());
}

TEST_F(NotifyCorners, TheMenuActsOnTheCornerItWasOpenedForWithAnyButton)
{
    struct Case {
        const char* what;
        POINT at;
        bool right;
        int item;
        const char* before;
        const char* after;
        int changes;
    };
    // The third and fourth characters are bottom right and bottom left. (3, 118) turns the fourth
    // from "-" to "Y" and (150, 100) the third from "N" to "-". (23, 21) is the last pixel still
    // inside the top-left cell, and choosing the action it already has must not fire.
    const Case cases[] = {
        {"bottom-left, Now", {3, 118}, false, 0, "YYN-", "YYNY", 1},
        {"bottom-right by the right button, Default", {150, 100}, true, 2, "YYNY", "YY-Y", 1},
        {"top-left, the current action", {23, 21}, false, 0, "YY-Y", "YY-Y", 0},
    };
    ShowForm();
    for (const Case& c : cases) {
        Corners->SetCornersFromString(c.before);
        Changes.Count = 0;
        const int item = c.item;
        TMenuDriver driver([item](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, item); });
        ASSERT_TRUE(ClickAndDrive(c.at.x, c.at.y, driver, c.right)) << c.what;
        EXPECT_TRUE(driver.Done()) << c.what;
        EXPECT_EQ(Corners->GetStringFromCorners(), c.after) << c.what;
        EXPECT_EQ(Changes.Count, c.changes) << c.what;
    }
}

TEST_F(NotifyCorners, AClickBetweenTheCellsOrAnEscapedMenuChangesNothing)
{
    ShowForm();
    Corners->SetCornersFromString("-N--");
    Changes.Count = 0;
    TMenuDriver driver([](const TMenuSeen&, HWND, HMENU) { TMenuDriver::PressEscape(); });
    // The click is still taken and its request handled, which is why this answers true although no
    // menu opens. The driver stays waiting and serves the next click.
    ASSERT_TRUE(ClickAndDrive(80, 60, driver));
    EXPECT_EQ(Corners->MenuLoops, 0) << "no menu between the cells";
    ASSERT_TRUE(ClickAndDrive(140, 5, driver));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(driver.Seen().Checked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Corners->MenuLoops, 1);
    EXPECT_EQ(Corners->GetStringFromCorners(), "-N--");
    EXPECT_EQ(Changes.Count, 0);
}

TEST_F(NotifyCorners, WhereCellsOverlapTheHighestCornerUnderThePointerWins)
{
    // At 30 x 30 the right-hand cells start at x 6 and the lower ones at y 8, so (12, 12) lies in
    // all four.
    Corners->SetBounds(20, 20, 30, 30);  // every cell covers the middle
    // The last corner alone has a different action, so the item found checked tells which corner
    // was picked.
    Corners->SetCornersFromString("YYYN");
    Changes.Count = 0;
    ShowForm();
    TMenuDriver driver([](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, 0); });
    ASSERT_TRUE(ClickAndDrive(12, 12, driver));
    EXPECT_EQ(driver.Seen().Checked, (std::vector<bool>{false, true, false})) << "corner 3's action, Never";
    EXPECT_EQ(Corners->MenuCorner(), 3);
    EXPECT_EQ(Corners->GetStringFromCorners(), "YYYY");
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(NotifyCorners, AMenuItemDoesNothingWhileTheMenuCornerIsBlocked)
{
    // -1 stands for no corner. The item is clicked directly, without a popup, and must find
    // nothing to act on.
    Corners->SetMenuCorner(-1);
    Corners->CornerMenu()->Items()->Items(0)->Click();
    EXPECT_EQ(Corners->GetStringFromCorners(), "----");
    Corners->SetMenuCorner(2);
    Corners->CornerMenu()->Items()->Items(1)->Click();
    EXPECT_EQ(Corners->GetStringFromCorners(), "--N-");
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(NotifyCorners, APickerFreedWhileItsMenuIsOpenIsNotTouchedAfterwards)
{
    ShowForm();
    // Counted while the picker's window still exists, so a proper release shows as exactly one
    // window fewer.
    const int windowsBefore = LiveControlWindowCount();
    TTestCorners* corners = Corners;
    // The local pointer is captured by reference and set to null after the release, which later
    // proves that this handler ran.
    TMenuDriver driver([&corners](const TMenuSeen&, HWND popup, HMENU menu) {
        corners->Free();  // as a handler run by the menu's loop might
        corners = nullptr;
        TMenuDriver::ClickItem(popup, menu, 1);
        // Closes the menu in case the click did not, now that its owner is gone; an open menu
        // would keep its loop running.
        TMenuDriver::PressEscape();
    });
    ClickAt(Corners->Handle(), 5, 5);
    // The picker will be freed during the wait below, so the fixture must not keep its pointer.
    Corners = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // "#32768" is the window class Windows gives to popup menus. The wait ends when the driver
        // has finished and no such menu is visible.
        HWND menu = FindWindowA("#32768", nullptr);
        return driver.Done() && (!menu || !IsWindowVisible(menu));
    }));
    Pump();
    EXPECT_EQ(corners, nullptr);
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_EQ(LiveControlWindowCount(), windowsBefore - 1);
}

// The choice runs the change event once the menu has closed; a handler that frees the picker
// there leaves the menu's caller nothing to write into.
TEST_F(NotifyCorners, APickerFreedByTheChangeEventOfItsMenuChoiceIsNotTouchedAfterwards)
{
    auto* corners = new TGuardedCorners(Form);
    corners->SetParent(Form);
    corners->SetBounds(200, 20, 60, 60);
    struct TFreeOnChange {
        TGuardedCorners* Corners;
        int Count = 0;
        void Handle(TObject*)
        {
            // Counts before freeing, as the wait below depends on it. The picker is destroyed
            // while its own event is still running, so the code that fired the event returns into
            // a dead object.
            ++Count;
            Corners->Free();
        }
    } freeOnChange{corners};
    corners->OnCornerChange = TNotifyEvent(&freeOnChange, &TFreeOnChange::Handle);
    ShowForm();
    const int windowsBefore = LiveControlWindowCount();
    TMenuDriver driver([](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, 0); });
    ClickAt(corners->Handle(), 5, 5);
    ASSERT_TRUE(WaitFor([&] { return freeOnChange.Count == 1; }));
    // Lets messages still in the queue run before the checks, so that a late use of the freed
    // picker has its chance to happen.
    Pump();
    EXPECT_EQ(LiveControlWindowCount(), windowsBefore - 1);
    // Comes last, because it also releases the block: a write after this point would no longer be
    // noticed.
    EXPECT_TRUE(TGuardedCorners::GraveUntouched());
}

// Frees `corners` with the stack below the caller's frame filled with zeros, where the frames
// of an earlier menu (now returned) lay; answers whether the picker's destruction left them
// alone. A picker still pointing into such a frame writes its "freed" mark there.
[[gnu::noinline]] bool FreeLeavesDeadFramesAlone(TNotifyCorners* corners)
{
    volatile unsigned char deadFrames[128 * 1024];
    for (auto& byte : deadFrames) byte = 0;
    corners->Free();
    for (auto& byte : deadFrames)
        if (byte != 0) return false;
    return true;
}

// A change event that raises on the menu's choice: the raise ends in the application's
// handler, the choice stands, and the picker, freed later, touches no frame of that menu.
TEST_F(NotifyCorners, AChangeEventThatRaisesOnTheMenusChoiceLeavesThePickerSound)
{
    struct TRaiser {
        int Changes = 0;
        int Reported = 0;
        void Change(TObject*)
        {
            ++Changes;
            throw EInvalidOperation("refused by the test");
        }
        void Report(TObject*, const std::exception&) { ++Reported; }
    } raiser;
    Corners->OnCornerChange = TNotifyEvent(&raiser, &TRaiser::Change);
    const TExceptionEvent reportBefore = Application->OnException;
    Application->OnException = TExceptionEvent(&raiser, &TRaiser::Report);
    ShowForm();
    TMenuDriver driver([](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, 0); });
    ClickAt(Corners->Handle(), 5, 5);
    const bool raised = WaitFor([&] { return raiser.Reported == 1 && driver.Done(); });
    Application->OnException = reportBefore;
    ASSERT_TRUE(raised);
    EXPECT_EQ(raiser.Changes, 1);
    EXPECT_EQ(Corners->GetStringFromCorners(), "Y---");

    EXPECT_TRUE(FreeLeavesDeadFramesAlone(Corners));
    Corners = nullptr;
}

}  // namespace
