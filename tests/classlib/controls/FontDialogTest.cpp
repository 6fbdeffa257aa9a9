// TFontDialog: the system's font dialog opened by Execute, closed from a timer; the font goes
// in, and comes back only with OK.
#include "StdControlsTestSupport.h"
#include "classlib/controls/FontDialog.h"
#include "tests/support/Processes.h"

namespace {

// Finds the dialog while it runs, notes what it shows and presses one of its buttons.
class TDialogDriver {
public:
    // A timer callback receives no pointer of the caller's, so Fire finds its driver through this
    // static. SetUp fills it before a test can call Run.
    static TDialogDriver* Current;
    int Button = IDCANCEL;
    bool Found = false;
    bool OwnerDisabled = false;
    HWND Owner = nullptr;
    std::vector<int> Sizes;
    std::string FaceName;
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        TDialogDriver* d = Current;
        HWND dialog = testsupport::ShownSystemDialog();
        // The timer must stay alive on this path, because it is killed only once a dialog has been
        // found.
        if (!dialog) return;  // not up yet: the timer fires again
        // Killing it before the dialog is examined limits each Run to one pass, so Sizes is filled
        // once per opened dialog.
        KillTimer(nullptr, id);
        d->Found = true;
        d->OwnerDisabled = d->Owner && !IsWindowEnabled(d->Owner);
        HWND sizes = GetDlgItem(dialog, 0x472);  // the size box
        const int count = static_cast<int>(SendMessageA(sizes, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[16] = {};
            SendMessageA(sizes, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            // The list holds text; atoi makes numbers of it that can be compared with the size
            // limits.
            d->Sizes.push_back(atoi(text));
        }
        char face[64] = {};
        GetDlgItemTextA(dialog, 0x470, face, sizeof face);  // the name box
        d->FaceName = face;
        // Posted, not sent, so this callback returns before the dialog acts on the button. The low
        // word carries the button id and the zero high word means a click.
        PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(d->Button), 0);
    }
};
TDialogDriver* TDialogDriver::Current = nullptr;

class TFontDialogTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        TStdControlsTest::SetUp();
        Dialog = new TFontDialog(Form);
        Dialog->Font()->SetName("Tahoma");
        // A negative height is a character height in pixels: at 96 dots per inch, 16 * 72 / 96
        // gives the 12 points expected after OK.
        Dialog->Font()->SetHeight(-16);
        Dialog->Font()->SetStyle({fsBold});
        TDialogDriver::Current = &Driver;
        ShowForm();
        Driver.Owner = Form->Handle();
    }
    bool Run()
    {
        // The timer has to be started first, since Execute returns only when the dialog has
        // closed. The dialog's own message loop delivers the ticks that call Fire.
        SetTimer(nullptr, 0, 100, &TDialogDriver::Fire);
        return Dialog->Execute();
    }

    TFontDialog* Dialog = nullptr;
    TDialogDriver Driver;
};

TEST_F(TFontDialogTest, CancelLeavesTheFontAsItWas)
{
    TFont* before = new TFont();
    // Font() returns the dialog's live object, so the state before the run is kept as a separate
    // copy to compare with.
    before->Assign(Dialog->Font());
    Driver.Button = IDCANCEL;
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Driver.Found);
    EXPECT_TRUE(Driver.OwnerDisabled);  // modal over the form
    EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(Driver.FaceName, "Tahoma");
    EXPECT_TRUE(Dialog->Font()->SameAs(*before));
    before->Free();
}

TEST_F(TFontDialogTest, OkTakesTheChosenFontBack)
{
    Dialog->Font()->SetColor(clWindowText);
    Driver.Button = IDOK;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Dialog->Font()->Name(), "Tahoma");
    EXPECT_EQ(Dialog->Font()->Size(), 12);
    EXPECT_TRUE(Dialog->Font()->Style().Contains(fsBold));
    EXPECT_EQ(Dialog->Font()->Color(), clWindowText);  // unchanged colours stay symbolic
}

TEST_F(TFontDialogTest, SizeLimitsNarrowTheSizesOffered)
{
    Driver.Button = IDCANCEL;
    ASSERT_FALSE(Run());
    ASSERT_FALSE(Driver.Sizes.empty());
    const auto unlimited = Driver.Sizes.size();

    Dialog->SetMinFontSize(10);
    Dialog->SetMaxFontSize(14);
    // Fire appends to Sizes. Without this the sizes of the unlimited run would still be there and
    // fail the range checks below.
    Driver.Sizes.clear();
    ASSERT_FALSE(Run());
    ASSERT_FALSE(Driver.Sizes.empty());
    EXPECT_LT(Driver.Sizes.size(), unlimited);
    for (int size : Driver.Sizes) {
        EXPECT_GE(size, 10);
        EXPECT_LE(size, 14);
    }
}

}  // namespace
