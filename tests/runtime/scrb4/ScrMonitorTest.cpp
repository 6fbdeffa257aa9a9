// The monitor picture: the built-in bitmap's layout, the inner panel's place at any size,
// the picture drawn through its mask, and the panel's controls in stored descriptions.
#include <gtest/gtest.h>

#include <memory>

#include "PreviewTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/Picture.h"
#include "runtime/scrb4/ScrMonitor.h"
#include "tests/support/Screenshots.h"

namespace {

// ------------------------------------------------------------------- the built-in picture

TEST(MonitorBitmap, IsASixteenColourMonitorBesideItsMask)
{
    // A null module means the running program, so the bitmap has to be linked into the test
    // executable itself.
    HRSRC found = FindResourceA(nullptr, "SCRMONITOR", MAKEINTRESOURCEA(2));  // RT_BITMAP
    ASSERT_NE(found, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)));
    // Two halves of 184 pixels side by side: the image on the left, its mask on the right.
    EXPECT_EQ(header->biWidth, 368);
    EXPECT_EQ(header->biHeight, 170);
    EXPECT_EQ(header->biBitCount, 4);

    TBitmap* bitmap = new TBitmap;
    bitmap->LoadFromResourceName(GetModuleHandleA(nullptr), "SCRMONITOR");
    ASSERT_EQ(bitmap->Width(), 368);
    ASSERT_EQ(bitmap->Height(), 170);
    HDC dc = bitmap->Canvas()->Handle();
    // Sorts the pixel pairs of both halves: a black mask pixel belongs to the monitor, a white one
    // to the background, and any other colour counts as odd.
    int shown = 0, odd = 0, leaking = 0;
    for (int y = 0; y < 170; ++y) {
        for (int x = 0; x < 184; ++x) {
            // The mask pixel for image column x lies 184 columns further right in the same row.
            const COLORREF mask = GetPixel(dc, 184 + x, y), image = GetPixel(dc, x, y);
            if (mask == RGB(0, 0, 0)) {
                ++shown;
            } else if (mask != RGB(255, 255, 255)) {
                ++odd;
            } else if (image != RGB(0, 0, 0)) {
                ++leaking;  // the image must be black where the background shows through
            }
        }
    }
    EXPECT_EQ(odd, 0);
    EXPECT_EQ(leaking, 0);
    // The monitor takes most of its half, and the corners show the background.
    EXPECT_GT(shown, 184 * 170 / 2);
    for (POINT corner : {POINT{0, 0}, POINT{183, 0}, POINT{0, 169}, POINT{183, 169}})
        EXPECT_EQ(GetPixel(dc, 184 + corner.x, corner.y), RGB(255, 255, 255));
    // The screen, 16, 17, 15 and 40 pixels in, and a frame around it, are all monitor.
    int screenHoles = 0;
    // The screen covers x 16 to 168 and y 17 to 129; the loops widen that by two pixels on each
    // side, to x 14 to 170 and y 15 to 131.
    for (int y = 17 - 2; y < 170 - 40 + 2; ++y)
        for (int x = 16 - 2; x < 184 - 15 + 2; ++x)
            if (GetPixel(dc, 184 + x, y) != RGB(0, 0, 0)) ++screenHoles;
    EXPECT_EQ(screenHoles, 0);
    // A stand below the screen, narrower than the monitor.
    EXPECT_EQ(GetPixel(dc, 184 + 92, 150), RGB(0, 0, 0));
    // Row 150 is below the screen, which ends at 130. Column 92 is the middle of the monitor and
    // hits the stand, while column 20 is already beside it.
    EXPECT_EQ(GetPixel(dc, 184 + 20, 150), RGB(255, 255, 255));
    bitmap->Free();
}

// -------------------------------------------------------------------------- placement

struct Bounds {
    // Holds width and height, not right and bottom edges, so expected values can be compared
    // directly with a control's properties.
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};
// Lets gtest print readable bounds when a comparison fails. It must stay in the namespace of
// Bounds for gtest to find it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}
Bounds BoundsOf(const TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// A monitor without a window (owner and parent null): placement is arithmetic only.
struct FreeMonitor {
    // With no owner to free it, the monitor is freed by this wrapper's destructor, also when a
    // test leaves early after a fatal failure.
    TScrMonitor* monitor = new TScrMonitor(nullptr);
    ~FreeMonitor() { monitor->Free(); }
    TScrMonitor* operator->() const { return monitor; }
    Bounds Panel() const { return BoundsOf(monitor->InsidePanel()); }
};

TEST(MonitorPlacement, ThePanelCoversTheScreenAtAnySize)
{
    // Each edge is scaled and truncated by itself, then the size is what remains. For 100 x 100
    // the edges become 8, 10, 8 and 23, so the panel is 100 - 8 - 8 = 84 wide and 100 - 23 - 10 =
    // 67 high.
    const struct {
        int width, height;
        Bounds panel;
    } cases[] = {
        {184, 170, {16, 17, 153, 113}},  // right edge at 184 - 15 = 169, bottom at 130
        {368, 340, {32, 34, 306, 226}},
        {92, 85, {8, 8, 77, 57}},        // 16 * 92 / 184 = 8, 17 * 85 / 170 = 8.5 -> 8
        {100, 100, {8, 10, 84, 67}},     // 1600 / 184 = 8.69, 1500 / 184 = 8.15, 4000 / 170 = 23.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FreeMonitor m;
        // The monitor is placed away from the origin to show that the panel's position is relative
        // to the monitor: its Left stays 8 for the third case and does not become 13.
        m->SetBounds(5, 6, c.width, c.height);
        EXPECT_EQ(m.Panel(), c.panel);
        EXPECT_EQ(m->Left(), 5);
    }
}

TEST(MonitorPlacement, ANewMonitorHasTheBuiltInSizeAndScreen)
{
    FreeMonitor m;
    // Nothing has been called on the monitor yet, so these values, and the panel below, come from
    // the constructor alone.
    EXPECT_EQ(BoundsOf(m.monitor), (Bounds{0, 0, 184, 170}));
    EXPECT_EQ(m.Panel(), (Bounds{16, 17, 153, 113}));
    EXPECT_EQ(m->InsidePanel()->Parent(), m.monitor);
    EXPECT_EQ(m->InsidePanel()->BevelInner(), bvNone);
    EXPECT_EQ(m->InsidePanel()->BevelOuter(), bvNone);
    EXPECT_TRUE(m->ControlStyle().Contains(csAcceptsControls));
}

TEST(MonitorPlacement, EachScreenEdgeMovesThePanel)
{
    FreeMonitor m;
    // The changes below add up, and each edge is a distance from its own side of the monitor.
    // Moving the left edge to 20 leaves the right one at 15, so the width shrinks to 184 - 15 - 20
    // = 149.
    m->SetInsideLeft(20);
    EXPECT_EQ(m.Panel(), (Bounds{20, 17, 149, 113}));
    m->SetInsideTop(0);
    EXPECT_EQ(m.Panel(), (Bounds{20, 0, 149, 130}));
    m->SetInsideRight(0);
    // With no right margin the panel reaches the monitor's side: 184 - 0 - 20 = 164.
    EXPECT_EQ(m.Panel(), (Bounds{20, 0, 164, 130}));
    m->SetInsideBottom(70);
    // 170 - 70 - 0 = 100, as the top edge was set to 0 above.
    EXPECT_EQ(m.Panel(), (Bounds{20, 0, 164, 100}));
}

TEST(MonitorPlacement, LargeMonitorsAndEdgesDoNotOverflow)
{
    FreeMonitor m;
    m->SetInsideLeft(30000);
    m->SetBounds(0, 0, 100000, 170);
    // 30000 * 100000 does not fit 32 bits; the panel still starts at 3e9 / 184.
    EXPECT_EQ(m->InsidePanel()->Left(), 16304347);
}

TEST(MonitorPlacement, APictureSetsTheReferenceSize)
{
    FreeMonitor m;
    TBitmap* wide = new TBitmap;
    wide->SetSize(200, 100);
    m->Picture()->SetGraphic(wide);
    wide->Free();
    // Only the left half of the picture is the image, so the reference width is 200 / 2, while the
    // height counts in full.
    EXPECT_EQ(m->ReferenceSize().cx, 100);
    EXPECT_EQ(m->ReferenceSize().cy, 100);
    m->RestoreSize();
    EXPECT_EQ(BoundsOf(m.monitor), (Bounds{0, 0, 100, 100}));
    // At the reference size the edges apply unscaled, which leaves a panel of 69 x 43.
    EXPECT_EQ(m.Panel(), (Bounds{16, 17, 100 - 15 - 16, 100 - 40 - 17}));

    // Too narrow to have a monitor half: the built-in size stands in, nothing divides by 0.
    for (SIZE tiny : {SIZE{1, 50}, SIZE{40, 0}}) {
        // A width of 1 halves to 0, and the second bitmap has no height. Both sizes serve as
        // divisors when the edges are scaled.
        TBitmap* bitmap = new TBitmap;
        bitmap->SetSize(tiny.cx, tiny.cy);
        m->Picture()->SetGraphic(bitmap);
        bitmap->Free();
        // Width and height fall back together: the first bitmap's usable height of 50 is not mixed
        // with the built-in width.
        EXPECT_EQ(m->ReferenceSize().cx, 184);
        EXPECT_EQ(m->ReferenceSize().cy, 170);
        m->RestoreSize();
        EXPECT_EQ(m.Panel(), (Bounds{16, 17, 153, 113}));
    }
}

TEST(MonitorPlacement, RestoreMonitorTakesThePictureItsSizeAndTheBuiltInScreen)
{
    FreeMonitor m;
    // Edges and size are moved off their defaults first, so the checks below can tell a real
    // restore from values that were simply untouched.
    m->SetInsideLeft(1);
    m->SetInsideBottom(2);
    m->SetBounds(3, 4, 500, 400);
    TPicture* picture = new TPicture;
    TBitmap* bitmap = new TBitmap;
    bitmap->SetSize(300, 150);
    picture->SetGraphic(bitmap);
    bitmap->Free();
    m->RestoreMonitor(picture);
    picture->Free();
    EXPECT_EQ(m->Picture()->Width(), 300);
    // The size becomes the picture's reference size, 300 / 2 by 150, but the position 3, 4 is
    // kept.
    EXPECT_EQ(BoundsOf(m.monitor), (Bounds{3, 4, 150, 150}));
    EXPECT_EQ(m->InsideLeft(), 16);
    EXPECT_EQ(m->InsideBottom(), 40);
    EXPECT_EQ(m.Panel(), (Bounds{16, 17, 150 - 15 - 16, 150 - 40 - 17}));
    // Null removes the picture, and size and screen then follow the built-in bitmap again.
    m->RestoreMonitor(nullptr);
    EXPECT_EQ(m->Picture()->Graphic(), nullptr);
    EXPECT_EQ(BoundsOf(m.monitor), (Bounds{3, 4, 184, 170}));
}

TEST(MonitorPlacement, TheInsideColourIsThePanels)
{
    FreeMonitor m;
    m->SetInsideColor(clNavy);
    // The monitor's inside colour and the panel's colour must agree, whichever of the two is
    // asked.
    EXPECT_EQ(m->InsidePanel()->Color(), clNavy);
    EXPECT_EQ(m->InsideColor(), clNavy);
}

// --------------------------------------------------------------------------- painting

// A form with a monitor on it, shown, with a white background around the monitor.
class MonitorOnForm : public testing::Test {
protected:
    MonitorOnForm()
    {
        // Without a border the form's client area is its full 260 x 220, so a white margin remains
        // around the monitor. The black inside colour makes the panel distinguishable from the
        // bezel.
        form = new TForm(nullptr, 0);
        form->SetBorderStyle(bsNone);
        form->SetColor(clWhite);
        form->SetBounds(60, 60, 260, 220);
        monitor = new TScrMonitor(form);
        monitor->SetParent(form);
        monitor->SetBounds(10, 10, 184, 170);
        monitor->SetInsideColor(clBlack);
    }
    // The monitor is owned by the form and goes with it, so it must not be freed separately.
    ~MonitorOnForm() override { form->Free(); }

    // Coordinates are relative to the monitor's client area. Each call repaints first, so a test
    // may change the picture or the size between two readings.
    COLORREF PixelAt(int x, int y)
    {
        form->Show();
        form->Update();
        // Invalidates the form with its child windows and paints them before returning; without
        // that, the pixel could still show the state before the latest change.
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(monitor->Handle());
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(monitor->Handle(), dc);
        return color;
    }

    TForm* form;
    TScrMonitor* monitor;
};

// Colour of the frame beside the screen: sampled at column 11, between the monitor's outer edge
// and the screen, which starts at 16.
constexpr COLORREF kBezel = RGB(44, 46, 53);

TEST_F(MonitorOnForm, TheBuiltInPictureShowsTheFormAroundTheMonitor)
{
    // Keeps the monitor's own painting out of the area of its child panel, so the stretched
    // picture does not cover the controls on the screen.
    EXPECT_TRUE(GetWindowLongA(monitor->Handle(), GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_EQ(PixelAt(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(20, 160), RGB(255, 255, 255));  // beside the stand
    EXPECT_EQ(PixelAt(11, 60), kBezel);
    EXPECT_EQ(PixelAt(90, 70), RGB(0, 0, 0));  // the panel over the screen
}

TEST_F(MonitorOnForm, APictureBitmapReplacesTheBuiltInOne)
{
    // The image half red, the mask half black: red everywhere.
    TBitmap* bitmap = new TBitmap;
    // The 10 x 10 halves are stretched to the monitor's 184 x 170, so the first and last pixels
    // checked below must both be red.
    bitmap->SetSize(20, 10);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(TRect(0, 0, 10, 10));
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(TRect(10, 0, 20, 10));
    monitor->Picture()->SetGraphic(bitmap);
    bitmap->Free();
    EXPECT_EQ(PixelAt(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(183, 169), RGB(255, 0, 0));
}

// A red picture of another size (200 x 100: reference 100 x 100): the black screen panel
// shows where that picture's screen lies, (29, 28) to (156, 101) on the 184 x 170 monitor.
TEST_F(MonitorOnForm, APictureOfAnotherSizeShowsTheScreenWhereItsOwnLies)
{
    TBitmap* bitmap = new TBitmap;
    bitmap->SetSize(200, 100);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(TRect(0, 0, 100, 100));
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(TRect(100, 0, 200, 100));
    TPicture* picture = new TPicture;
    picture->SetGraphic(bitmap);
    bitmap->Free();
    monitor->SetPicture(picture);
    picture->Free();
    // Scaled by the picture's own reference size, the left edge is 16 * 184 / 100 = 29 and the top
    // 17 * 170 / 100 = 28, so this pixel lies just outside the panel's corner.
    EXPECT_EQ(PixelAt(28, 27), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(29, 28), RGB(0, 0, 0));
    // The last pixel inside: the right edge is 184 - 15 * 184 / 100 = 184 - 27 = 157 and the
    // bottom 170 - 40 * 170 / 100 = 170 - 68 = 102, both exclusive.
    EXPECT_EQ(PixelAt(156, 101), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(157, 102), RGB(255, 0, 0));
    EXPECT_TRUE(testsupport::SaveWindowImage(form->Handle(), testsupport::ScreenshotPath("scrmonitor-replacement.bmp")));
}

TEST_F(MonitorOnForm, APictureOfAnotherKindIsKeptAndTheBuiltInOneDrawn)
{
    TIcon* icon = new TIcon;
    // LoadIcon returns an icon shared by the system, which must not be destroyed by its user; the
    // copy gives the TIcon a handle of its own.
    icon->SetHandle(CopyIcon(LoadIconA(nullptr, MAKEINTRESOURCEA(32512))));  // IDI_APPLICATION
    monitor->Picture()->SetGraphic(icon);
    icon->Free();
    EXPECT_EQ(PixelAt(11, 60), kBezel);
    // Drawing falls back to the built-in bitmap, but the stored picture is still the icon and has
    // not been replaced or cleared.
    EXPECT_NE(dynamic_cast<TIcon*>(monitor->Picture()->Graphic()), nullptr);
}

TEST_F(MonitorOnForm, AScaledMonitorKeepsItsShapeAndScreen)
{
    // One and a half times the picture: every pixel of mask and image stretched alike.
    form->SetBounds(60, 60, 300, 280);
    // 184 * 1.5 = 276 and 170 * 1.5 = 255. The form was enlarged first because the monitor now
    // reaches to 286 x 265, beyond the fixture's 260 x 220.
    monitor->SetBounds(10, 10, 276, 255);
    EXPECT_EQ(PixelAt(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(30, 240), RGB(255, 255, 255));  // beside the stand
    // Maps back to about (11, 60) in the unscaled picture, the bezel point used in the test at
    // normal size.
    EXPECT_EQ(PixelAt(17, 90), kBezel);
    EXPECT_EQ(PixelAt(138, 230), RGB(186, 190, 197));  // the stand's neck
    // The panel's corner is 16 * 276 / 184 = 24 and 17 * 255 / 170 = 25.5, cut to 25.
    EXPECT_EQ(PixelAt(24, 26), RGB(0, 0, 0));          // the panel from (24, 25)
    EXPECT_TRUE(testsupport::SaveWindowImage(form->Handle(), testsupport::ScreenshotPath("scrmonitor-scaled.bmp")));
}

// --------------------------------------------------------------------------- streaming

constexpr const char* kMonitorForm = R"(object MonitorForm: TForm
  Left = 10
  Top = 10
  Width = 300
  Height = 250
  object Monitor1: TScrMonitor
    Left = 8
    Top = 8
    Width = 184
    Height = 170
    object Label1: TLabel
      Left = 4
      Top = 5
      Caption = 'On the screen'
    end
    object Panel2: TPanel
      Left = 10
      Top = 30
      Width = 60
      Height = 40
    end
  end
end
)";

TEST(MonitorStreaming, StoredChildrenEndUpInThePanelAndAreWrittenBackThere)
{
    TForm* form = new TForm(nullptr, 0);
    ReadComponentFromText(form, kMonitorForm);
    // The form is the root of the description, so it owns the components at every depth, and the
    // lookups for the nested label and panel go to it as well.
    auto* monitor = dynamic_cast<TScrMonitor*>(form->FindComponent("Monitor1"));
    ASSERT_NE(monitor, nullptr);
    for (const char* name : {"Label1", "Panel2"}) {
        SCOPED_TRACE(name);
        auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
        ASSERT_NE(control, nullptr);
        // The description nests the controls directly under the monitor; reading redirects them to
        // the inner panel as parent, while the form remains their owner.
        EXPECT_EQ(control->Parent(), monitor->InsidePanel());
        EXPECT_EQ(control->Owner(), form);
    }
    EXPECT_EQ(monitor->ControlCount(), 1);  // the panel alone
    EXPECT_EQ(monitor->InsidePanel()->ControlCount(), 2);
    // The stored position is taken relative to the inner panel and is not shifted by the screen's
    // edges.
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Panel2"))->Left(), 10);

    const std::string written = WriteComponentToText(form);
    // The edges at their starting values are their declared defaults: left out.
    EXPECT_EQ(written.find("InsideLeft"), std::string::npos) << written;
    EXPECT_EQ(written.find("InsideBottom"), std::string::npos) << written;

    form->Free();  // form names are unique while their forms live

    TForm* again = new TForm(nullptr, 0);
    ReadComponentFromText(again, written);
    auto* monitorAgain = dynamic_cast<TScrMonitor*>(again->FindComponent("Monitor1"));
    ASSERT_NE(monitorAgain, nullptr);
    EXPECT_EQ(monitorAgain->InsidePanel()->ControlCount(), 2);
    EXPECT_EQ(static_cast<TControl*>(again->FindComponent("Label1"))->Parent(), monitorAgain->InsidePanel());
    // Writing what was just read must give the same text, so repeated loading and saving does not
    // nest the children deeper or add properties.
    EXPECT_EQ(WriteComponentToText(again), written);
    again->Free();
}

// A replacement picture of another size (200 x 100: reference 100 x 100) moves the screen of
// a monitor that keeps its 184 x 170 at once, however the picture arrives.
TEST(MonitorStreaming, AReplacementPictureMovesTheScreenSetInCodeOrRead)
{
    // Works out to (29, 28, 128 x 74). Every edge is truncated before it is subtracted, just as
    // the placement does it, so the terms must not be merged into one division.
    const Bounds screen{16 * 184 / 100, 17 * 170 / 100, 184 - 15 * 184 / 100 - 16 * 184 / 100,
                        170 - 40 * 170 / 100 - 17 * 170 / 100};
    TPicture* picture = new TPicture;
    TBitmap* bitmap = new TBitmap;
    bitmap->SetSize(200, 100);
    picture->SetGraphic(bitmap);
    bitmap->Free();

    {
        FreeMonitor m;
        m->SetPicture(picture);
        EXPECT_EQ(m.Panel(), screen) << "SetPicture";
    }
    {
        FreeMonitor m;
        // Changes the picture object without going through SetPicture, so the monitor has to
        // notice the change itself and move the panel.
        m->Picture()->Assign(picture);
        EXPECT_EQ(m.Panel(), screen) << "a change of the picture itself";
    }

    TForm* form = new TForm(nullptr, 0);
    form->SetName("PictureForm");
    auto* monitor = new TScrMonitor(form);
    monitor->SetName("Monitor1");
    monitor->SetParent(form);
    monitor->SetPicture(picture);
    const std::string written = WriteComponentToText(form);
    // Freed before the text is read back, because the form read below takes the same name,
    // PictureForm.
    form->Free();
    picture->Free();
    // Makes sure that the text carries the picture at all; otherwise the checks after reading
    // would have nothing to restore.
    ASSERT_NE(written.find("Picture.Data"), std::string::npos) << written;

    TForm* read = new TForm(nullptr, 0);
    ReadComponentFromText(read, written);
    auto* readMonitor = dynamic_cast<TScrMonitor*>(read->FindComponent("Monitor1"));
    ASSERT_NE(readMonitor, nullptr);
    EXPECT_EQ(readMonitor->Picture()->Width(), 200);
    EXPECT_EQ(BoundsOf(readMonitor->InsidePanel()), screen) << "read from a description";
    read->Free();
}

TEST(MonitorStreaming, AMonitorWithoutAFormOwnsItsStoredChildren)
{
    TScrMonitor* monitor = new TScrMonitor(nullptr);
    ReadComponentFromText(monitor, R"(object Monitor2: TScrMonitor
  InsideLeft = 20
  object Label3: TLabel
    Caption = 'x'
  end
end
)");
    // Here the monitor is the root of the description, so it takes the place of the form as owner,
    // and the label is looked up on it.
    auto* label = dynamic_cast<TLabel*>(monitor->FindComponent("Label3"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), monitor->InsidePanel());
    EXPECT_EQ(monitor->InsidePanel()->Left(), 20);
    const std::string written = WriteComponentToText(monitor);
    // The label is written one level below the monitor, with no object for the inner panel in
    // between, which is the layout the reader expects.
    EXPECT_NE(written.find("\n  object Label3: TLabel\n"), std::string::npos) << written;
    monitor->Free();
}

}  // namespace
