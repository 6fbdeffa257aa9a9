// TPanel and TGroupBox hold controls inside their frames; TShape, TBevel and TImage paint on
// their parent.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Bevel.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/graphics/Bitmap.h"

namespace {

class TContainerTest : public TStdControlsTest {
protected:
    // Takes client coordinates and reads what is already painted, so a test has to call Update()
    // first. The DC must be released for the same window it was taken from.
    COLORREF Pixel(TWinControl* control, int x, int y)
    {
        HDC dc = GetDC(control->Handle());
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(control->Handle(), dc);
        return color;
    }
    // Colours such as clBtnFace name a system colour; they have to be resolved before they can
    // equal what GetPixel returns.
    COLORREF Rgb(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)); }
};

TEST_F(TContainerTest, PanelAlignsItsChildrenInsideItsBevelsAndPaintsThem)
{
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 10, 200, 100);
    // The outer bevel keeps its default, which the checks below take to be raised and 1 wide.
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(3);
    panel->SetColor(clYellow);
    auto* edit = new TEdit(Form);
    edit->SetParent(panel);
    edit->SetAlign(alClient);
    // Outer bevel 1, border 3, inner bevel 1.
    EXPECT_EQ(edit->Left(), 5);
    EXPECT_EQ(edit->Top(), 5);
    // The 5 pixels of frame count on both sides: 200 - 2 * 5 = 190, and likewise 100 - 10 = 90 for
    // the height.
    EXPECT_EQ(edit->Width(), 190);
    EXPECT_EQ(edit->Height(), 90);
    EXPECT_EQ(GetParent(edit->Handle()), panel->Handle());

    // Aligned to the client area, the edit would cover the pixels read below. At 50 to 69 it
    // leaves (20, 20) to the panel.
    edit->SetAlign(alNone);
    edit->SetBounds(50, 50, 20, 20);
    ShowForm();
    panel->Update();
    EXPECT_EQ(Pixel(panel, 0, 0), Rgb(clBtnHighlight));    // raised outside
    EXPECT_EQ(Pixel(panel, 199, 99), Rgb(clBtnShadow));
    // From the edge inwards, pixel 0 is the outer bevel, 1 to 3 the border and 4 the inner bevel,
    // so (2, 2) below lies in the border.
    EXPECT_EQ(Pixel(panel, 4, 4), Rgb(clBtnShadow));       // lowered inside
    EXPECT_EQ(Pixel(panel, 2, 2), Rgb(clYellow));          // the border
    EXPECT_EQ(Pixel(panel, 20, 20), Rgb(clYellow));
}

TEST_F(TContainerTest, GroupBoxKeepsItsChildrenBelowTheCaptionAndFocusesThemByItsKey)
{
    auto* group = new TGroupBox(Form);
    group->SetParent(Form);
    group->SetBounds(16, 20, 321, 78);
    group->SetCaption("&Options for dismissing the screen saver");
    auto* edit = new TEdit(Form);
    edit->SetParent(group);
    edit->SetAlign(alTop);
    // Holds the focus outside the group, so the key really has to move it.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(10, 150, 100, 21);
    // An edit aligned to the top sits where the group's client area starts, which must be at least
    // one text line down.
    EXPECT_GE(edit->Top(), FontLineHeight(group->Font()->Handle()));
    EXPECT_EQ(GetParent(edit->Handle()), group->Handle());

    ShowForm();
    other->SetFocus();
    Pump();
    PostSysChar(other->Handle(), 'o');
    Pump();
    // The edit is the only control in the group, so it is the one that has to get the focus.
    EXPECT_TRUE(edit->Focused());
}

TEST_F(TContainerTest, ShapeBevelAndImagePaintOnTheirParent)
{
    auto* shape = new TShape(Form);
    shape->SetParent(Form);
    shape->SetBounds(10, 10, 60, 40);
    shape->SetShape(stCircle);
    shape->Brush()->SetColor(clNavy);
    shape->Pen()->SetColor(clRed);

    auto* bevel = new TBevel(Form);
    bevel->SetParent(Form);
    bevel->SetBounds(100, 10, 50, 50);

    TBitmap* bitmap = new TBitmap();
    bitmap->SetWidth(10);
    bitmap->SetHeight(10);
    bitmap->Canvas()->Brush()->SetColor(clLime);
    bitmap->Canvas()->FillRect(TRect(0, 0, 10, 10));
    auto* image = new TImage(Form);
    image->SetParent(Form);
    image->SetBounds(200, 10, 40, 40);
    image->Picture()->SetGraphic(bitmap);
    // Freed before the first paint, so the lime pixels below have to come from what the picture
    // itself holds.
    bitmap->Free();

    ShowForm();
    // The three have no windows of their own; they are drawn while the form paints, so it is the
    // form that is updated and read.
    Form->Update();
    // A circle of 40 in the middle of 60: the corners show the form.
    EXPECT_EQ(Pixel(Form, 40, 30), Rgb(clNavy));
    // The circle spans x from 20 to 60, so (12, 12) is inside the shape's bounds but outside the
    // circle.
    EXPECT_EQ(Pixel(Form, 12, 12), Rgb(clBtnFace));
    EXPECT_EQ(Pixel(Form, 40, 10), Rgb(clRed));  // the pen at the top
    // Lowered: shadow above and left, highlight below and right.
    EXPECT_EQ(Pixel(Form, 100, 10), Rgb(clBtnShadow));
    // The last pixel of the bevel: 100 + 50 - 1 and 10 + 50 - 1.
    EXPECT_EQ(Pixel(Form, 149, 59), Rgb(clBtnHighlight));
    // At its own size in the corner, then stretched, then in the middle.
    EXPECT_EQ(Pixel(Form, 205, 15), Rgb(clLime));
    // Lies 35 pixels into the image, beyond the 10 x 10 bitmap, until stretching covers all 40 x
    // 40.
    EXPECT_EQ(Pixel(Form, 235, 45), Rgb(clBtnFace));
    image->SetStretch(true);
    Form->Update();
    EXPECT_EQ(Pixel(Form, 235, 45), Rgb(clLime));
    image->SetStretch(false);
    image->SetCenter(true);
    Form->Update();
    // Centred, the bitmap starts (40 - 10) / 2 = 15 pixels in and covers 215 to 224 across and 25
    // to 34 down. That takes in (220, 30) and frees (205, 15).
    EXPECT_EQ(Pixel(Form, 220, 30), Rgb(clLime));
    EXPECT_EQ(Pixel(Form, 205, 15), Rgb(clBtnFace));
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 10);
    EXPECT_EQ(image->Height(), 10);
}

}  // namespace
