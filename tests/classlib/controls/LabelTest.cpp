// TLabel: sizes itself to its text, paints on its parent, and hands its access key's focus on.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Label.h"

namespace {

// The tests compare a label's bounds with an independent measurement by GDI, and its painting with
// pixels read from the form.
class TLabelTest : public TStdControlsTest {
protected:
    // The bounds come before the caption, so an auto-sizing label has to move away from 65 by 17
    // when it gets its text.
    TLabel* NewLabel(const std::string& caption)
    {
        auto* label = new TLabel(Form);
        label->SetParent(Form);
        label->SetBounds(20, 20, 65, 17);
        label->SetCaption(caption);
        return label;
    }
    // Measures with the label's font on a screen DC; DT_CALCRECT computes the rectangle and draws
    // nothing. The rectangle starts at (0, 0), so its right and bottom are the size. The width
    // matters with DT_WORDBREAK, where it is the limit for a line.
    SIZE TextSize(TLabel* label, const std::string& text, UINT flags = 0, int width = 0)
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, label->Font()->Handle());
        RECT r{0, 0, width, 0};
        DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | flags);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return SIZE{r.right, r.bottom};
    }
};

TEST_F(TLabelTest, AutoSizeFitsTheTextAndKeepsTheAlignedEdge)
{
    TLabel* label = NewLabel("Show each image ");
    const SIZE size = TextSize(label, "Show each image ");
    EXPECT_EQ(label->Width(), size.cx);
    EXPECT_EQ(label->Height(), size.cy);

    label->SetAlignment(taRightJustify);
    // With right justification the right edge is the fixed one: when the caption shrinks to "2",
    // the left edge must move instead.
    const int right = label->Left() + label->Width();
    label->SetCaption("2");
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_EQ(label->Width(), TextSize(label, "2").cx);

    // The font is changed in place, not assigned, so the label has to notice the change through
    // its font and measure again.
    label->Font()->SetHeight(-24);
    EXPECT_EQ(label->Height(), TextSize(label, "2").cy);
}

TEST_F(TLabelTest, WordWrapKeepsTheWidthAndGrowsInHeight)
{
    TLabel* label = NewLabel("");
    label->SetWordWrap(true);
    label->SetWidth(120);
    const std::string text =
        "The system agent must be active in order for you to display the screen saver immediately.";
    label->SetCaption(text);
    EXPECT_EQ(label->Width(), 120);
    EXPECT_EQ(label->Height(), TextSize(label, text, DT_WORDBREAK, 120).cy);
    // More than twice the height of one line shows that the text really wrapped into at least
    // three lines.
    EXPECT_GT(label->Height(), TextSize(label, "X").cy * 2);

    label->SetAutoSize(false);
    label->SetBounds(20, 20, 282, 43);
    label->SetCaption("short");
    // With auto-sizing off, a one-line caption must leave the height of 43 as it was set.
    EXPECT_EQ(label->Height(), 43);
}

TEST_F(TLabelTest, PaintsItsColourOrLetsTheParentShowThrough)
{
    TLabel* label = NewLabel("");
    label->SetAutoSize(false);
    label->SetBounds(30, 30, 40, 20);
    label->SetColor(clRed);
    ShowForm();
    Form->Update();
    HDC dc = GetDC(Form->Handle());
    // The label covers x 30 to 70 and y 30 to 50, so (50, 40) is its centre.
    EXPECT_EQ(GetPixel(dc, 50, 40), RGB(255, 0, 0));
    // Changing the property must itself invalidate the label's area, since the test merely calls
    // Update afterwards.
    label->SetTransparent(true);
    Form->Update();
    EXPECT_EQ(GetPixel(dc, 50, 40), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    // Moved: the old place shows the form again, the new one the label.
    label->SetTransparent(false);
    // The label is 40 wide, so its new place from 100 to 140 doesn't overlap the old one and both
    // can be checked apart.
    label->SetLeft(100);
    Form->Update();
    EXPECT_EQ(GetPixel(dc, 50, 40), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    EXPECT_EQ(GetPixel(dc, 120, 40), RGB(255, 0, 0));
    ReleaseDC(Form->Handle(), dc);
}

TEST_F(TLabelTest, AccessKeyFocusesTheFocusControl)
{
    TLabel* label = NewLabel("&Mouse sensitivity");
    auto* first = new TEdit(Form);
    first->SetParent(Form);
    first->SetTop(60);
    auto* target = new TEdit(Form);
    target->SetParent(Form);
    target->SetTop(100);
    label->SetFocusControl(target);
    ShowForm();
    // The first edit takes the focus, so that finding it in the target later can only come from
    // the access key.
    first->SetFocus();
    Pump();

    // The key goes to the focused edit, not to the label, and in lower case although the caption
    // marks a capital M.
    PostSysChar(first->Handle(), 'm');
    Pump();
    EXPECT_TRUE(target->Focused());

    // Freed: the label forgets it.
    target->Free();
    EXPECT_EQ(label->FocusControl(), nullptr);
    // Pressed again with the target gone, the key must not lead to the freed edit. There is
    // nothing to expect here beyond getting through without a crash.
    PostSysChar(first->Handle(), 'm');
    Pump();
}

}  // namespace
