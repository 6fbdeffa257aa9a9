// The window a form makes of its BorderStyle, BorderIcons, FormStyle, Position and client size,
// and the application's icon.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/graphics/Icon.h"

namespace {

// Handle() makes the window if there is none, so this works on a form not yet shown. The bits come
// from the real window, not from the form's properties, and are read afresh on every call.
DWORD Style(TForm* form) { return static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_STYLE)); }
DWORD ExStyle(TForm* form) { return static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_EXSTYLE)); }

// A form whose window style is adjusted the way the saver's base classes do it.
class TMaskedForm : public TForm {
public:
    using TForm::TForm;
    // With all bits set here and none in StyleOr the style passes unchanged: (s & 0xFFFFFFFF) | 0
    // is s.
    DWORD StyleAnd = 0xFFFFFFFF;
    DWORD StyleOr = 0;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TForm::CreateParams(params);
        // The base class has to fill in the style first, or there would be nothing to mask. Bits
        // are cleared before others are added, so a bit named in both fields ends up set.
        params.Style = (params.Style & StyleAnd) | StyleOr;
    }
};

}  // namespace

TEST(FormWindow, BorderStylesGiveTheirWindowStyles)
{
    // Every bit in Has and ExHas must be present and every bit in HasNot absent. Bits in neither
    // list are left unchecked, as with WS_MAXIMIZEBOX for bsToolWindow.
    struct TCase {
        TFormBorderStyle Border;
        DWORD Has;
        DWORD HasNot;
        DWORD ExHas;
    };
    const TCase cases[] = {
        {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0},
        {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_THICKFRAME | WS_POPUP, 0},
        {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_POPUP, 0},
        {bsDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_EX_DLGMODALFRAME},
        {bsToolWindow, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
    };
    for (const TCase& c : cases) {
        auto* form = new TForm(Application, 0);
        form->SetBorderStyle(c.Border);
        // Compared with the whole mask because a non-zero result is not enough: WS_CAPTION alone
        // is two bits, WS_BORDER and WS_DLGFRAME, and one of them could be set without the other.
        EXPECT_EQ(Style(form) & c.Has, c.Has) << "border style " << c.Border;
        EXPECT_EQ(Style(form) & c.HasNot, 0u) << "border style " << c.Border;
        EXPECT_EQ(ExStyle(form) & c.ExHas, c.ExHas) << "border style " << c.Border;
        EXPECT_FALSE(Style(form) & WS_CHILD);
        form->Free();
    }
    auto* form = new TForm(Application, 0);
    form->SetBorderIcons({biSystemMenu});
    EXPECT_TRUE(Style(form) & WS_SYSMENU);
    EXPECT_FALSE(Style(form) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // The checks above have already made the window, so this change has to reach a form whose
    // window exists.
    form->SetBorderIcons({});
    EXPECT_FALSE(Style(form) & WS_SYSMENU);
    form->Free();
}

TEST(FormWindow, ChangingTheBorderOfAShownFormMakesANewWindowShownAgain)
{
    TForm* form = NewShownForm();
    form->SetCaption("Kept");
    // Kept to show that the border change replaces the window. Code holding a form's handle must
    // therefore fetch it again after such a change, while caption and visibility carry over.
    HWND old = form->Handle();
    form->SetBorderStyle(bsDialog);
    EXPECT_NE(form->Handle(), old);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(Style(form) & WS_CAPTION);
    EXPECT_EQ(form->Caption(), "Kept");
    form->Free();
}

TEST(FormWindow, StayOnTopAndOverriddenCreateParams)
{
    auto* form = new TMaskedForm(Application, 0);
    form->SetFormStyle(fsStayOnTop);
    // The mask clears the top two bits, 0x80000000 and 0x40000000. As a plain field it takes
    // effect only at the next CreateParams, so it is set before the border, which would otherwise
    // bring WS_POPUP with bsDialog.
    form->StyleAnd = 0x3FFFFFFF;  // no WS_POPUP, no WS_CHILD: an overlapped window
    form->SetBorderStyle(bsDialog);
    EXPECT_TRUE(ExStyle(form) & WS_EX_TOPMOST);
    EXPECT_FALSE(Style(form) & WS_POPUP);
    form->Show();
    // Done while the form is shown, so leaving the topmost state must work on a live window too.
    form->SetFormStyle(fsNormal);
    EXPECT_FALSE(ExStyle(form) & WS_EX_TOPMOST);
    form->Free();
}

TEST(FormWindow, PositionPlacesTheFormWhenShown)
{
    auto* form = new TForm(Application, 0);
    form->SetBounds(0, 0, 300, 200);
    form->SetPosition(poScreenCenter);
    form->Show();
    // Centred on the full primary screen, not on the area without the taskbar. On a 1920 by 1080
    // screen this gives (1920 - 300) / 2 = 810 and (1080 - 200) / 2 = 440.
    EXPECT_EQ(form->Left(), (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(form->Top(), (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
    RECT r;
    // The real window is asked as well, since Left() alone could report a stored value that the
    // window never received.
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.left, form->Left());
    form->Free();

    form = new TForm(Application, 0);
    form->SetBounds(7, 9, 300, 200);
    form->SetPosition(poDesigned);
    form->Show();
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 9);
    form->Free();
}

TEST(FormWindow, ClientSizeFromADescriptionHonoursTheBorderReadAfterIt)
{
    // The outer size depends on the frame, and BorderStyle comes last. If the client size were
    // converted as soon as it was read, the default sizeable frame would be used and the client
    // area would no longer be 250 by 120 under a dialog frame.
    RegisterFormDescription("TRecordingForm",
                            "object SizedForm: TRecordingForm\n"
                            "  ClientWidth = 250\n"
                            "  ClientHeight = 120\n"
                            "  BorderStyle = bsDialog\n"
                            "end\n");
    TRecordingForm* form = nullptr;
    Application->CreateForm(TRecordingForm::StaticClass(), form);
    // The text is needed only during CreateForm. Taking it out at once keeps it from other tests
    // that create this class.
    UnregisterFormDescription("TRecordingForm");
    RECT client;
    GetClientRect(form->Handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    EXPECT_EQ(client.right, 250);
    EXPECT_EQ(client.bottom, 120);
    EXPECT_EQ(form->ClientWidth(), 250);
    EXPECT_GT(form->Width(), 250);
    form->Free();
}

TEST(FormWindow, TheApplicationIconFollowsIcon)
{
    // The test program has no MAINICON: the system's application icon stands in.
    EXPECT_TRUE(Application->Icon()->Empty());
    EXPECT_EQ(Application->IconHandle(), LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    TIcon icon;
    // LoadIconA returns a shared system icon that must not be destroyed, so the TIcon is given a
    // copy of its own.
    icon.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_QUESTION))));
    Application->SetIcon(&icon);
    EXPECT_FALSE(Application->Icon()->Empty());
    // Asks the application's window for its big icon, to show that the change reached the window
    // and not just the property.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(Application->Handle(), WM_GETICON, ICON_BIG, 0)),
              Application->IconHandle());
    // Null empties the icon again, which also puts the shared Application back as the test found
    // it.
    Application->SetIcon(nullptr);
    EXPECT_TRUE(Application->Icon()->Empty());
}

TEST(FormWindow, MeasuringAWindowlessFormCreatesNoApplicationWindow)
{
    // An application not yet initialised, as a program has it before its first window.
    TApplication* const running = Application;
    auto* fresh = new TApplication(nullptr);
    // The form has no owner and finds its application through this global, so the fresh one must
    // be in place before the form is measured.
    Application = fresh;
    auto* form = new TForm(nullptr, 0);
    form->SetBounds(0, 0, 300, 200);
    // Measured with no window to ask. The two HandleAllocated checks follow directly, before
    // anything else could create a handle.
    const TRect client = form->ClientRect();
    EXPECT_FALSE(fresh->HandleAllocated()) << "the form's future owner window was made";
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_GT(client.Width(), 0);
    EXPECT_LT(client.Width(), 300) << "the frame is taken off";
    // The + 1 turns the strict comparison into at most: with a caption of 23 pixels the height
    // must be below 178, so 177 or less.
    EXPECT_LT(client.Height(), 200 - GetSystemMetrics(SM_CYCAPTION) + 1) << "and the caption";
    form->Free();
    // The form goes while its application is still current, and the global is put back before the
    // fresh application is freed, so it never points to a freed object.
    Application = running;
    fresh->Free();
}

// A form made at one DPI and read at another is scaled: its client size, its children's places
// and sizes, its font (and the children's through it); again when its window reaches a monitor
// of another DPI; and not at all when it says Scaled = False.
TEST(FormWindow, AFormMadeAtAnotherDpiIsScaledToTheScreensAndAgainOnADpiChange)
{
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    const std::string body = "  PixelsPerInch = 48\n"
                             "  ClientWidth = 100\n"
                             "  ClientHeight = 60\n"
                             "  BorderStyle = bsDialog\n"
                             "  Font.Height = -8\n"
                             "  object Button1: TButton\n"
                             "    Left = 10\n    Top = 5\n    Width = 40\n    Height = 12\n"
                             "  end\n"
                             "  object Label1: TLabel\n"
                             "    Left = 3\n    Top = 30\n    Width = 21\n    Height = 7\n    AutoSize = False\n"
                             "  end\n"
                             "end\n";
    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "Scaled" : "not Scaled");
        RegisterFormDescription("TRecordingForm", "object ScaledForm: TRecordingForm\n" +
                                                      std::string(scaled ? "" : "  Scaled = False\n") + body);
        TRecordingForm* form = nullptr;
        Application->CreateForm(TRecordingForm::StaticClass(), form);
        UnregisterFormDescription("TRecordingForm");
        auto* button = dynamic_cast<TControl*>(form->FindComponent("Button1"));
        auto* label = dynamic_cast<TControl*>(form->FindComponent("Label1"));
        ASSERT_TRUE(button && label);
        const int k = scaled ? 2 : 1;
        EXPECT_EQ(form->PixelsPerInch(), scaled ? 96 : 48);
        EXPECT_EQ(form->ClientWidth(), 100 * k);
        EXPECT_EQ(form->ClientHeight(), 60 * k);
        EXPECT_EQ(form->Font()->Height(), -8 * k);
        EXPECT_EQ(button->Font()->Height(), -8 * k) << "the children's font is the form's";
        EXPECT_EQ(button->BoundsRect(), TRect(10 * k, 5 * k, 50 * k, 17 * k));
        EXPECT_EQ(label->BoundsRect(), TRect(3 * k, 30 * k, 24 * k, 37 * k));

        if (scaled) {
            // Moved to a monitor of 144 DPI: half as large again, in the place the system offers.
            form->Show();
            RECT suggested{50, 40, 50 + form->Width() * 3 / 2, 40 + form->Height() * 3 / 2};
            SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(form->PixelsPerInch(), 144);
            EXPECT_EQ(form->Font()->Height(), -24);
            EXPECT_EQ(button->BoundsRect(), TRect(30, 15, 150, 51)) << "edges scaled: 20 * 1.5 to 100 * 1.5";
            EXPECT_EQ(label->BoundsRect(), TRect(9, 90, 72, 111));
            EXPECT_EQ(form->BoundsRect(), TRect(suggested));
        }
        form->Free();
    }
}
