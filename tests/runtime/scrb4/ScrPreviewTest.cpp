// The preview control of the options dialog: the live preview it starts when its window is
// made, the icon it shows over a running saver, the grey rectangle without a saver control,
// and the preview's end with the control; and a picture of a dialog with a live preview on
// its monitor.
#include <gtest/gtest.h>

#include "PreviewTestSupport.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Panel.h"
#include "runtime/scrb4/ScrMonitor.h"
#include "runtime/scrb4/ScrPreview.h"
#include "tests/support/Screenshots.h"

namespace previewtest {
namespace {

using scrb4test::Replace;

// A dialog of the test's own with a preview control on it, not yet shown.
struct Dialog {
    Dialog()
    {
        form = new TForm(nullptr, 0);
        form->SetBorderStyle(bsNone);
        form->SetBounds(80, 80, 240, 200);
        preview = new TScrPreview(form);
        preview->SetBounds(10, 10, 153, 113);
        preview->SetParent(form);
    }
    ~Dialog()
    {
        if (form) form->Free();
    }
    HWND Child() { return GetWindow(preview->Handle(), GW_CHILD); }

    TForm* form;
    TScrPreview* preview;
};

COLORREF PixelOf(HWND window, int x, int y)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

class PreviewControl : public PreviewTest {
protected:
    PreviewControl() { FControl->FormPreview()->SetFormClassName("TPreviewTestForm"); }
};

TEST_F(PreviewControl, ItsWindowStartsALivePreviewThatEndsWithTheControl)
{
    Dialog d;
    EXPECT_TRUE(d.preview->AutoPreview());
    EXPECT_FALSE(d.preview->GetPreviewPresent());
    d.form->Show();
    EXPECT_TRUE(d.preview->GetPreviewPresent());
    ASSERT_EQ(TPreviewTestForm::made, 1);
    HWND proxy = d.Child();
    EXPECT_EQ(ClassOf(proxy), "ScrPreviewProxyChild");
    EXPECT_EQ(GetParent(TPreviewTestForm::last->Handle()), proxy);
    EXPECT_EQ(TPreviewTestForm::last->Width(), 153);
    EXPECT_EQ(TPreviewTestForm::last->Height(), 113);
    EXPECT_EQ(TPreviewTestForm::last->Mode(), smSPConfig);
    EXPECT_EQ(PixelOf(d.form->Handle(), 14, 14), kPreviewColor);
    EXPECT_EQ(PixelOf(d.form->Handle(), 10 + 76, 10 + 56), kPreviewDiscColor);

    d.form->Free();
    d.form = nullptr;
    EXPECT_EQ(TPreviewTestForm::freed, 1);
    EXPECT_EQ(Proxies(), 0);
    EXPECT_EQ(terminations, 0);
}

TEST_F(PreviewControl, PreviewPresentStartsAndRemovesThePreview)
{
    Dialog d;
    d.preview->SetAutoPreview(false);
    d.form->Show();
    EXPECT_FALSE(d.preview->GetPreviewPresent());
    EXPECT_EQ(d.Child(), nullptr);

    d.preview->SetPreviewPresent(true);
    EXPECT_EQ(TPreviewTestForm::made, 1);
    HWND proxy = d.Child();
    EXPECT_EQ(ClassOf(proxy), "ScrPreviewProxyChild");
    // Asking again starts no second preview.
    d.preview->CreatePreview();
    EXPECT_EQ(TPreviewTestForm::made, 1);

    d.preview->SetPreviewPresent(false);
    EXPECT_EQ(TPreviewTestForm::freed, 1);
    EXPECT_FALSE(IsWindow(proxy));
    EXPECT_EQ(Proxies(), 0);

    d.preview->SetPreviewPresent(true);
    EXPECT_EQ(TPreviewTestForm::made, 2);
    // A new window for the control takes the preview with the old one and starts another.
    d.preview->RecreateWnd();
    EXPECT_EQ(TPreviewTestForm::made, 3);
    EXPECT_EQ(TPreviewTestForm::freed, 2);
    EXPECT_EQ(Proxies(), 1);
}

TEST_F(PreviewControl, APreviewAskedForBeforeTheWindowStartsOnceWithIt)
{
    Dialog d;
    d.preview->SetAutoPreview(false);
    d.preview->SetPreviewPresent(true);
    EXPECT_EQ(TPreviewTestForm::made, 0);
    d.form->Show();
    EXPECT_EQ(TPreviewTestForm::made, 1);
}

TEST_F(PreviewControl, OverARunningSaverItShowsTheIcon)
{
    TForm* saver = new TForm(nullptr, 0);
    const struct {
        TScrMode mode;
        TForm* saver;
    } cases[] = {{smCActive, saver}, {smSFull, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ScrModeName(c.mode));
        Replace<TScrMode> mode(gScrMode, c.mode);
        Replace<TForm*> running(gScrSaver, c.saver);
        Dialog d;
        d.form->Show();
        EXPECT_EQ(ClassOf(d.Child()), "ScrDefaultPreviewWindowClass");
        EXPECT_EQ(TPreviewTestForm::made, 0);
        d.preview->SetPreviewPresent(false);
        EXPECT_EQ(d.Child(), nullptr);
    }
    // Without AutoPreview the control was asked for a live preview, and gets one.
    Replace<TForm*> running(gScrSaver, saver);
    Dialog d;
    d.preview->SetAutoPreview(false);
    d.form->Show();
    d.preview->SetPreviewPresent(true);
    EXPECT_EQ(ClassOf(d.Child()), "ScrPreviewProxyChild");
    saver->Free();
}

TEST(PreviewControlAlone, WithoutASaverControlItIsAGreyRectangle)
{
    Replace<TScrControl*> none(gScrControl, nullptr);
    Dialog d;
    d.form->Show();
    EXPECT_EQ(d.Child(), nullptr);
    EXPECT_TRUE(d.preview->ControlStyle().Contains(csOpaque));
    HWND window = d.preview->Handle();
    EXPECT_EQ(PixelOf(window, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(window, 152, 112), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(window, 70, 50), RGB(64, 64, 64));
}

// ------------------------------------------------------------------------- the picture

TEST_F(PreviewControl, ADialogShowsTheLivePreviewOnItsMonitor)
{
    TForm* form = new TForm(nullptr, 0);
    form->SetCaption("Preview");
    form->SetBounds(100, 100, 240, 240);
    form->SetClientWidth(220);
    form->SetClientHeight(200);
    auto* monitor = new TScrMonitor(form);
    monitor->SetBounds(18, 14, 184, 170);
    monitor->SetParent(form);
    auto* preview = new TScrPreview(form);
    preview->SetAlign(alClient);
    preview->SetParent(monitor->InsidePanel());
    form->Show();
    form->Update();
    HWND window = form->Handle();
    UpdateWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(testsupport::SaveWindowImage(window, testsupport::ScreenshotPath("scrpreview-live.bmp")));

    // The preview's colour fills the monitor's screen, the bezel and the dialog around it.
    ASSERT_NE(TPreviewTestForm::last, nullptr);
    EXPECT_EQ(GetParent(GetParent(TPreviewTestForm::last->Handle())), preview->Handle());
    HDC dc = GetDC(window);
    const COLORREF dialog = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetPixel(dc, 18 + 16, 14 + 17), kPreviewColor);
    EXPECT_EQ(GetPixel(dc, 18 + 168, 14 + 129), kPreviewColor);
    EXPECT_EQ(GetPixel(dc, 18 + 16 + 76, 14 + 17 + 56), kPreviewDiscColor);  // the middle of the preview
    EXPECT_EQ(GetPixel(dc, 18 + 11, 14 + 60), RGB(44, 46, 53));
    EXPECT_EQ(GetPixel(dc, 18 + 2, 14 + 2), dialog);
    EXPECT_EQ(GetPixel(dc, 5, 190), dialog);
    ReleaseDC(window, dc);
    form->Free();
    EXPECT_EQ(TPreviewTestForm::freed, 1);
}

}  // namespace
}  // namespace previewtest
