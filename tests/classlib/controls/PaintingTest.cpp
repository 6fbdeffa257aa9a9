// Painting of graphic controls by their parent, through a back buffer, read back from the
// screen pixel by pixel.
#include <gtest/gtest.h>

#include <functional>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/GdiHandles.h"

namespace {

// RGB values to compare with pixels read from the screen; the blocks themselves are given the
// matching TColor names clWhite, clRed and clBlue.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Each test starts with a white form of 200 x 150. A covers x 10 to 49 and B covers x 100 to 139,
// both at y 10 to 49, so (20, 20) is A, (120, 20) is B and (70, 20) lies in the gap between them.
// The tests pick their sample points from these numbers.
class Painting : public testing::Test {
protected:
    void SetUp() override
    {
        Form = NewShownForm(200, 150);
        Form->SetColor(clWhite);
        A = AddBlock("A", clRed, Bounds(10, 10, 40, 40));
        B = AddBlock("B", clBlue, Bounds(100, 10, 40, 40));
        // Paints at once, so a test starts with both blocks on the screen and with paint counts it
        // can use as a baseline.
        Form->Repaint();
    }
    void TearDown() override { Form->Free(); }

    // Colour and bounds are set before the parent, so the block joins the form complete. The order
    // of the calls matters: a block added later is painted over an earlier one.
    TBlock* AddBlock(const char* name, TColor color, const TRect& bounds)
    {
        auto* block = new TBlock(Form);
        block->SetName(name);
        block->SetColor(color);
        block->SetBoundsRect(bounds);
        block->SetParent(Form);
        return block;
    }
    COLORREF Pixel(int x, int y) { return WindowPixel(Form->Handle(), x, y); }

    TForm* Form;
    TBlock* A;
    TBlock* B;
};

}  // namespace

TEST_F(Painting, GraphicControlsArePaintedInCreationOrder)
{
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(120, 20), kBlue);
    EXPECT_EQ(Pixel(70, 20), kWhite) << "the form's Color between them";
}

TEST_F(Painting, AMovedGraphicControlLeavesNoTraceAndStaysBelowLaterOnes)
{
    // A now covers x 110 to 149 and y 20 to 59. It shares x 110 to 139 and y 20 to 49 with B, so
    // (120, 30) lies in both, (145, 55) only in A and (105, 15) only in B.
    A->SetBounds(110, 20, 40, 40);  // half over B
    Form->Update();
    EXPECT_EQ(Pixel(20, 20), kWhite) << "nothing left where A was";
    EXPECT_EQ(Pixel(49, 49), kWhite);
    EXPECT_EQ(Pixel(145, 55), kRed) << "A where only A is";
    EXPECT_EQ(Pixel(120, 30), kBlue) << "B, created later, stays on top";

    // Only the stacking changes here, not the bounds, so the shared area has to be repainted for
    // that reason alone.
    A->BringToFront();
    Form->Update();
    EXPECT_EQ(Pixel(120, 30), kRed);
    EXPECT_EQ(Pixel(105, 15), kBlue) << "the rest of B";
}

TEST_F(Painting, OnlyTheOldAndNewPlacesAreInvalidated)
{
    const int bPaints = B->Paints;
    A->SetBounds(10, 80, 40, 40);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetUpdateRgn copies into a region that must already exist. FALSE asks for no erase, and the
    // query leaves the update area in place, so the Update below still has something to paint.
    ASSERT_NE(GetUpdateRgn(Form->Handle(), region, FALSE), ERROR);
    EXPECT_TRUE(PtInRegion(region, 20, 20)) << "old place";
    EXPECT_TRUE(PtInRegion(region, 20, 100)) << "new place";
    EXPECT_FALSE(PtInRegion(region, 120, 20)) << "B's place";
    // A point that neither place of A touches; it would be inside the region if the move had
    // invalidated the whole window.
    EXPECT_FALSE(PtInRegion(region, 180, 140));
    DeleteObject(region);
    Form->Update();
    EXPECT_EQ(B->Paints, bPaints) << "B lies outside the invalidated area";
    EXPECT_EQ(Pixel(20, 100), kRed);
}

namespace {

// A windowed control whose handler of WM_APP runs the test's action, as a timer's or a
// click's handler would.
class THandlerWindow : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::function<void()> OnApp;

    void WndProc(TMessage& message) override
    {
        // With an action set, WM_APP ends here and does not reach the base class. Without one it
        // takes the normal path like other messages.
        if (message.Msg == WM_APP && OnApp) return OnApp();
        TCustomControl::WndProc(message);
    }
};

bool HasUpdateArea(HWND window)
{
    RECT update;
    // The result is nonzero while some area still waits to be painted. FALSE keeps the question
    // from triggering an erase, and the area stays pending.
    return GetUpdateRect(window, &update, FALSE) != FALSE;
}

}  // namespace

TEST_F(Painting, WhatAHandlerChangesIsPaintedWhenItReturnsWithoutTheSystemsPaint)
{
    auto* handler = new THandlerWindow(Form);
    // A small control in the lower right corner, away from both blocks and from the points sampled
    // below.
    handler->SetBounds(180, 130, 10, 10);
    handler->SetParent(Form);
    // Paints what adding the handler window invalidated, so that the count taken next covers only
    // what the action causes.
    Form->Update();
    const int bPaints = B->Paints;
    handler->OnApp = [&] {
        A->SetLeft(20);  // two moves in one handler: one paint of both
        A->SetTop(80);
        EXPECT_EQ(Pixel(15, 15), kRed) << "nothing painted while the handler runs";
    };
    // SendMessageA returns only after the handler has run. No Update and no message loop follows
    // before the checks, so the new pixels must have been painted as part of this call.
    SendMessageA(handler->Handle(), WM_APP, 0, 0);
    EXPECT_FALSE(HasUpdateArea(Form->Handle())) << "nothing left to the system";
    EXPECT_EQ(Pixel(15, 15), kWhite) << "A's old place";
    // A now covers x 20 to 59 and y 80 to 119.
    EXPECT_EQ(Pixel(30, 110), kRed) << "A's new place";
    EXPECT_EQ(B->Paints, bPaints) << "B lies outside what changed";

    // Outside any handler, and for a window that is not on the screen, the system paints.
    A->SetLeft(60);
    EXPECT_TRUE(HasUpdateArea(Form->Handle()));
    Form->Update();
    // The same kind of change, but made while the form is hidden. A ends at x 100 to 139 and y 80
    // to 119, so after Show the point (110, 110) is red and (65, 110), in its former place, is
    // white.
    handler->OnApp = [&] { A->SetLeft(100); };
    Form->Hide();
    SendMessageA(handler->Handle(), WM_APP, 0, 0);
    Form->Show();
    Form->Update();
    EXPECT_EQ(Pixel(110, 110), kRed);
    EXPECT_EQ(Pixel(65, 110), kWhite);
}

TEST_F(Painting, AControlMovingStepByStepIsPaintedThroughOneKeptBuffer)
{
    A->SetBounds(12, 11, 40, 40);
    Form->Update();  // the window's buffer is made here
    // Taken after the first small paint, so the buffer made there belongs to the baseline and only
    // handles added by the loop would show.
    const TGdiHandleCounts kept = GdiHandleCounts();
    for (int step = 1; step <= 40; ++step) {
        A->SetLeft(12 + step);
        // Integer division moves the top on every second step only. Step 40 gives 12 + 40 = 52 and
        // 11 + 20 = 31, and A's right edge at 92 never reaches B.
        A->SetTop(11 + step / 2);
        Form->Update();
    }
    EXPECT_EQ(GdiHandleCounts(), kept) << "no bitmap or DC made or lost per step";
    EXPECT_EQ(Pixel(15, 15), kWhite) << "no trail where A started";
    EXPECT_EQ(Pixel(60, 40), kRed) << "A at its last place (52, 31)";
    EXPECT_EQ(Pixel(120, 20), kBlue);
}

TEST_F(Painting, ALargeRepaintAndTheWindowsEndLeaveNoBufferBehind)
{
    // Counted before the second form exists, so the last check can show that freeing it gives back
    // each GDI handle it took.
    const TGdiHandleCounts beforeForm = GdiHandleCounts();
    TForm* large = NewShownForm(700, 600);
    large->SetColor(clWhite);
    auto* block = new TBlock(large);
    block->SetColor(clRed);
    block->SetBounds(400, 300, 20, 20);
    block->SetParent(large);
    // Moved after it has a parent, so both places are invalidated. The block ends at x 390 to 409
    // and y 300 to 319, which holds the sampled point (400, 310).
    block->SetLeft(390);
    large->Update();  // a small area: the buffer the window keeps
    const TGdiHandleCounts small = GdiHandleCounts();
    large->Repaint();  // larger than any buffer kept: painted in bands through the kept one
    EXPECT_EQ(GdiHandleCounts(), small);
    EXPECT_EQ(WindowPixel(large->Handle(), 400, 310), kRed);
    EXPECT_EQ(WindowPixel(large->Handle(), 10, 10), kWhite);
    large->Free();
    EXPECT_EQ(GdiHandleCounts(), beforeForm);
}

TEST_F(Painting, TheWindowIsNeverErasedOutsideTheBuffer)
{
    // The system's erase would fill the window with the background before the paint and show
    // the background for a moment where a graphic control is: it must do nothing.
    HDC screen = GetDC(nullptr);
    // A 4 x 4 bitmap in memory stands for the DC the system passes with the erase message. One
    // green pixel serves as a marker that any fill would overwrite.
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 1, 1, RGB(0, 255, 0));
    // The result 1 tells the system that the background is dealt with, so it does not erase by
    // itself. The marker below shows that nothing was drawn either.
    EXPECT_EQ(SendMessageA(Form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(0, 255, 0));
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(Painting, HiddenAndRemovedGraphicControlsDisappear)
{
    A->Hide();
    Form->Update();
    EXPECT_EQ(Pixel(20, 20), kWhite);
    A->Show();
    Form->Update();
    EXPECT_EQ(Pixel(20, 20), kRed);
    // Without a parent B is no longer painted, but the object lives on, so the test frees it
    // itself at the end.
    B->SetParent(nullptr);
    Form->Update();
    EXPECT_EQ(Pixel(120, 20), kWhite);
    B->Free();
}

TEST_F(Painting, ACustomControlPaintsItselfWithItsGraphicChildrenOnTop)
{
    auto* panel = new TRecorder(Form);
    // The panel covers x 0 to 119 and y 70 to 139 of the form. The block's bounds and the sampled
    // points count from the panel's own corner, so (5, 5) is bare panel and (15, 15) is block.
    panel->SetBounds(0, 70, 120, 70);
    panel->PaintColor = RGB(0, 128, 0);
    panel->SetParent(Form);
    auto* block = new TBlock(Form);
    block->SetColor(clRed);
    block->SetBounds(10, 10, 20, 20);
    block->SetParent(panel);
    Form->Update();
    EXPECT_EQ(WindowPixel(panel->Handle(), 5, 5), RGB(0, 128, 0));
    EXPECT_EQ(WindowPixel(panel->Handle(), 15, 15), kRed);
}

namespace {

// A graphic control whose painting fails, and a record of what reached the application.
class TFailingBlock : public TBlock {
public:
    using TBlock::TBlock;

protected:
    void Paint() override
    {
        // Counted before the throw, so failed attempts are included and the tests can tell a
        // skipped paint from a repeated failure.
        ++Paints;
        throw EInvalidOperation("cannot draw the picture");
    }
};

// A windowed control whose painting fails.
class TFailingPanel : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        throw EInvalidOperation("cannot draw the panel");
    }
};

}  // namespace

TEST_F(Painting, AControlWhosePaintingFailsIsReportedOnceAndTheOthersStillPaint)
{
    TReportedFailures failures;
    auto* failing = new TFailingBlock(Form);
    failing->SetBoundsRect(Bounds(10, 80, 40, 40));
    failing->SetParent(Form);
    for (int repaint = 0; repaint < 3; ++repaint) Form->Repaint();
    EXPECT_EQ(failures.Messages, std::vector<std::string>{"cannot draw the picture"});
    EXPECT_EQ(failing->Paints, 1) << "not painted again into the same failure";
    EXPECT_EQ(Pixel(20, 20), kRed) << "the controls around it still paint";
    EXPECT_EQ(Pixel(120, 20), kBlue);

    failing->Invalidate();  // something changed: one more try
    Form->Update();
    EXPECT_EQ(failing->Paints, 2);
    EXPECT_EQ(failures.Messages.size(), 2u);
}

TEST_F(Painting, AWindowedControlWhosePaintingFailsIsReportedOnceUntilInvalidated)
{
    TReportedFailures failures;
    auto* failing = new TFailingPanel(Form);
    failing->SetBounds(10, 80, 60, 40);
    failing->SetParent(Form);
    for (int uncovered = 0; uncovered < 3; ++uncovered) {
        // What the system invalidates (a window moved off it) is no change of the control.
        InvalidateRect(failing->Handle(), nullptr, TRUE);
        // Paints the invalidated window at once, so the three rounds stay three separate occasions
        // to paint instead of merging into one.
        failing->Update();
    }
    EXPECT_EQ(failures.Messages, std::vector<std::string>{"cannot draw the panel"});
    EXPECT_EQ(failing->Paints, 1) << "not painted again into the same failure";
    EXPECT_EQ(Pixel(20, 20), kRed) << "its parent still paints";

    // The control's own Invalidate, unlike the direct InvalidateRect above, counts as a change and
    // permits one new attempt.
    failing->Invalidate();
    failing->Update();
    EXPECT_EQ(failing->Paints, 2);
    EXPECT_EQ(failures.Messages.size(), 2u);
}

namespace {

// An exception handler that fails itself.
class TFailingReporter : public TObject {
public:
    // The former handler is saved before the body replaces it. The event holds a pointer to this
    // object, so the destructor must put the old one back before the object goes.
    TFailingReporter() : FSaved(Application->OnException)
    {
        Application->OnException = TExceptionEvent(this, &TFailingReporter::Report);
    }
    ~TFailingReporter() override { Application->OnException = FSaved; }
    int Reports = 0;

private:
    void Report(TObject*, const std::exception&)
    {
        ++Reports;
        throw EInvalidOperation("the report itself fails");
    }
    TExceptionEvent FSaved;
};

}  // namespace

TEST_F(Painting, AFailureReportThatFailsWhileAHandlersChangesArePaintedEndsNothing)
{
    auto* handler = new THandlerWindow(Form);
    handler->SetBounds(180, 130, 10, 10);
    handler->SetParent(Form);
    auto* failing = new TFailingBlock(Form);
    failing->SetBounds(60, 60, 20, 20);
    // The block has no parent until the action runs, so its first paint, and its failure, can only
    // come after that.
    handler->OnApp = [&] { failing->SetParent(Form); };  // painted, and failing, when the handler returns
    // A local object, so the application's former handler is back before TearDown frees the form.
    TFailingReporter reporter;
    SendMessageA(handler->Handle(), WM_APP, 0, 0);  // the program goes on
    // Lower bounds only: the test asks that the failure was met and reported, not how often, and
    // that control came back from SendMessageA.
    EXPECT_GE(reporter.Reports, 1);
    EXPECT_GE(failing->Paints, 1);
}
