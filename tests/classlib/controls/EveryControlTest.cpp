// One stored description with every standard control, read into a form the way the saver's
// dialogs are: the properties must arrive in the live windows, the graphic controls must
// paint, and a picture of the form is left under the build folder for a person to look at.
#include "StdControlsTestSupport.h"

#include <commctrl.h>

#include <filesystem>

#include "classlib/controls/Bevel.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/FontDialog.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/ListBox.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/PageControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/TrackBar.h"
#include "classlib/controls/UpDown.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/graphics/Graphic.h"

namespace {

// Described by the RCDATA resource "TEveryControlForm" (EveryControlForm.form).
class TEveryControlForm : public TForm {
public:
    explicit TEveryControlForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The pointers are filled while the description is read, through the properties of the same
    // names in StaticClass(). They are null until then, and the tests use them without assigning
    // them anywhere.
    TLabel* NameLabel = nullptr;
    TEdit* NameEdit = nullptr;
    TEdit* SecretEdit = nullptr;
    TMemo* NotesMemo = nullptr;
    TCheckBox* ShowCheck = nullptr;
    TCheckBox* GrayCheck = nullptr;
    TEdit* CountEdit = nullptr;
    TUpDown* CountUpDown = nullptr;
    TListBox* PicturesList = nullptr;
    TComboBox* SpeedCombo = nullptr;
    TTrackBar* SpeedBar = nullptr;
    TPageControl* Pages = nullptr;
    TTabSheet* ShapesSheet = nullptr;
    TShape* Ellipse = nullptr;
    TBevel* Frame = nullptr;
    TImage* Picture = nullptr;
    TTabSheet* PanelSheet = nullptr;
    TPanel* InfoPanel = nullptr;
    TGroupBox* OptionsGroup = nullptr;
    TCheckBox* InGroupCheck = nullptr;
    TButton* OkButton = nullptr;
    TButton* HelpButton = nullptr;
    TBitBtn* CloseBtn = nullptr;
    TPopupMenu* ChoiceMenu = nullptr;
    TFontDialog* GreetingFontDialog = nullptr;
};

TClass TEveryControlForm::StaticClass()
{
    using F = TEveryControlForm;
    // Pairs each name with the field it fills. A control field added to the class needs an entry
    // here too, or it stays null and the first test to use it dereferences null.
    static const TClass meta = TClassBuilder<F, TForm>("TEveryControlForm")
                                   .Property("NameLabel", &F::NameLabel)
                                   .Property("NameEdit", &F::NameEdit)
                                   .Property("SecretEdit", &F::SecretEdit)
                                   .Property("NotesMemo", &F::NotesMemo)
                                   .Property("ShowCheck", &F::ShowCheck)
                                   .Property("GrayCheck", &F::GrayCheck)
                                   .Property("CountEdit", &F::CountEdit)
                                   .Property("CountUpDown", &F::CountUpDown)
                                   .Property("PicturesList", &F::PicturesList)
                                   .Property("SpeedCombo", &F::SpeedCombo)
                                   .Property("SpeedBar", &F::SpeedBar)
                                   .Property("Pages", &F::Pages)
                                   .Property("ShapesSheet", &F::ShapesSheet)
                                   .Property("Ellipse", &F::Ellipse)
                                   .Property("Frame", &F::Frame)
                                   .Property("Picture", &F::Picture)
                                   .Property("PanelSheet", &F::PanelSheet)
                                   .Property("InfoPanel", &F::InfoPanel)
                                   .Property("OptionsGroup", &F::OptionsGroup)
                                   .Property("InGroupCheck", &F::InGroupCheck)
                                   .Property("OkButton", &F::OkButton)
                                   .Property("HelpButton", &F::HelpButton)
                                   .Property("CloseBtn", &F::CloseBtn)
                                   .Property("ChoiceMenu", &F::ChoiceMenu)
                                   .Property("GreetingFontDialog", &F::GreetingFontDialog)
                                   .Build();
    return meta;
}

// Runs before main, so the class is known by name before a fixture asks for the form.
const bool gRegistered = [] {
    RegisterClasses({TEveryControlForm::StaticClass()});
    return true;
}();

// Read from the live window and not from the control's properties, so it shows what really reached
// the system.
LONG_PTR StyleOf(TWinControl* control) { return GetWindowLongPtrA(control->Handle(), GWL_STYLE); }

using testsupport::ScreenPixel;

// Reads the form afresh from its description for every test, so a page switched in one test does
// not affect the next.
class EveryControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application has to be running before it can create a form.
        StartTestApplication();
        // Creates an instance of the given class and stores it in Form.
        Application->CreateForm(TEveryControlForm::StaticClass(), Form);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which is why that one checks for null.
        ASSERT_NE(Form, nullptr);
    }
    void TearDown() override
    {
        if (Form) Form->Free();
        // Handles what freeing the form has left in the queue, so it does not reach the next test.
        Pump();
    }
    // The pixel checks read the screen, so the form has to be visible, in front and completely
    // drawn.
    void ShowAndPaint()
    {
        Form->Show();
        SetForegroundWindow(Form->Handle());
        Pump();
        // Marks the form and all its children as invalid, background included, and has them
        // painted before the call returns.
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The condition never holds, so the wait always lasts for its full limit.
        WaitFor([] { return false; }, 150);  // lets the system finish what it draws late
    }
    void SaveScreenshot(const std::string& name)
    {
        const std::string path = ScreenshotPath(name);
        // In a helper a failed ASSERT leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(SaveWindowImage(Form->Handle(), path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 54u) << path;
        std::printf("Screenshot of the form with every control: %s\n", path.c_str());
    }

    TEveryControlForm* Form = nullptr;
};

TEST_F(EveryControl, EditsMemoAndCheckBoxesShowWhatTheDescriptionSays)
{
    ShowAndPaint();
    EXPECT_EQ(WindowText(Form->NameEdit->Handle()), "ANDROMEDA") << "CharCase applies to the stored text";
    EXPECT_TRUE(StyleOf(Form->NameEdit) & ES_UPPERCASE);
    EXPECT_EQ(SendMessageA(Form->NameEdit->Handle(), EM_GETLIMITTEXT, 0, 0), 20);
    EXPECT_EQ(SendMessageA(Form->SecretEdit->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    // The password character changes only what is drawn; the window still gives its real text.
    EXPECT_EQ(WindowText(Form->SecretEdit->Handle()), "secret");

    // Every line read ends with its line break, so the window shows an empty third line.
    EXPECT_EQ(WindowText(Form->NotesMemo->Handle()), "First line\r\nSecond line\r\n");
    // The empty third line exists only in the window. The list counts the two lines that were
    // stored.
    EXPECT_EQ(Form->NotesMemo->Lines()->Count(), 2);
    EXPECT_EQ(Form->NotesMemo->Lines()->Strings(1), "Second line");
    EXPECT_TRUE(StyleOf(Form->NotesMemo) & WS_VSCROLL);
    EXPECT_TRUE(StyleOf(Form->NotesMemo) & ES_MULTILINE);

    EXPECT_EQ(SendMessageA(Form->ShowCheck->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The window keeps the "&", which marks the accelerator and is not drawn as a character.
    EXPECT_EQ(WindowText(Form->ShowCheck->Handle()), "&Show the greeting");
    // The third state, neither checked nor clear, which only a three-state check box can hold.
    EXPECT_EQ(SendMessageA(Form->GrayCheck->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);

    // A label has no window that could be asked, so the link is compared as a pointer: the
    // reference in the description must lead to the same object as the field.
    EXPECT_EQ(Form->NameLabel->FocusControl(), Form->NameEdit);
}

TEST_F(EveryControl, ListsRangesAndTheUpDownShowWhatTheDescriptionSays)
{
    ShowAndPaint();
    HWND list = Form->PicturesList->Handle();
    // Fatal, because the next request needs an item at index 0.
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    char text[32] = {};
    // LB_GETTEXT is not told the size of the buffer, so the buffer has to be longer than any item
    // it may be asked for.
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Crab") << "a sorted list keeps its items in order";
    EXPECT_TRUE(StyleOf(Form->PicturesList) & LBS_SORT);

    HWND combo = Form->SpeedCombo->Handle();
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    // The window text of a drop-down list is that of its selected item, here index 1.
    EXPECT_EQ(WindowText(combo), "Normal");
    // The kind of a combo is a number in the two lowest bits and not a set of flags.
    // CBS_DROPDOWNLIST is 3, which shares bits with CBS_SIMPLE (1) and CBS_DROPDOWN (2), so
    // testing with & alone would also accept those.
    EXPECT_EQ(StyleOf(Form->SpeedCombo) & 3, CBS_DROPDOWNLIST);

    HWND bar = Form->SpeedBar->Handle();
    EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0), 20);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 7);
    // The selected range, 2 to 12, is stored apart from the position, 7, and both have to lie
    // within 0 to 20.
    EXPECT_EQ(SendMessageA(bar, TBM_GETSELSTART, 0, 0), 2);
    EXPECT_EQ(SendMessageA(bar, TBM_GETSELEND, 0, 0), 12);

    HWND upDown = Form->CountUpDown->Handle();
    // The description names the edit as the associate of the up-down; the system has to hold that
    // edit's window as the buddy.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), Form->CountEdit->Handle());
    int low = 0, high = 0;
    // Writes both ends through the pointers, the low one from WParam and the high one from LParam.
    // Its 32-bit signed values carry the lower end of -5 unchanged.
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 50);
    EXPECT_EQ(SendMessageA(upDown, UDM_GETPOS32, 0, 0), 12);
    EXPECT_EQ(WindowText(Form->CountEdit->Handle()), "12") << "the associated edit shows the position";
}

TEST_F(EveryControl, ButtonsMenusAndTheFontDialogTakeTheirRoles)
{
    ShowAndPaint();
    // The type of a button is a number in the four lowest bits, so they are masked out and
    // compared as a whole.
    EXPECT_EQ(StyleOf(Form->OkButton) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(Form->OkButton->ModalResult(), mrOk);
    // A button whose description gives no result must not close a modal form.
    EXPECT_EQ(Form->HelpButton->ModalResult(), mrNone);
    EXPECT_EQ(WindowText(Form->CloseBtn->Handle()), "Cancel") << "the kind gives the caption";
    EXPECT_TRUE(Form->CloseBtn->Cancel());
    // The kind also has to supply the result and the Cancel flag, not just the caption.
    EXPECT_EQ(Form->CloseBtn->ModalResult(), mrCancel);

    TMenuItem* items = Form->ChoiceMenu->Items();
    // Fatal, because the checks below index items 0 and 1.
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Items(0)->Caption(), "First");
    EXPECT_EQ(items->Items(1)->Tag(), 2);
    EXPECT_TRUE(items->Items(1)->Checked());
    // Reads the stored limits without opening the dialog, which would wait for a person.
    EXPECT_EQ(Form->GreetingFontDialog->MinFontSize(), 8);
    EXPECT_EQ(Form->GreetingFontDialog->MaxFontSize(), 24);
}

TEST_F(EveryControl, ControlsSitOnSheetsPanelsAndGroupsAndPaint)
{
    ShowAndPaint();
    EXPECT_EQ(SendMessageA(Form->Pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Form->Pages->ActivePage(), Form->ShapesSheet);
    // The ellipse has no window, so its parent is compared as a control. The check box and the
    // group have windows, and for them the system is asked.
    EXPECT_EQ(Form->Ellipse->Parent(), Form->ShapesSheet);
    EXPECT_EQ(GetParent(Form->InGroupCheck->Handle()), Form->OptionsGroup->Handle());
    EXPECT_EQ(GetParent(Form->OptionsGroup->Handle()), Form->PanelSheet->Handle());
    // Only the sheet of the active page may be visible; the other one exists but is hidden.
    EXPECT_FALSE(IsWindowVisible(Form->PanelSheet->Handle()));

    // The ellipse is filled with its brush; the 8 x 8 picture, red on the left and blue on the
    // right, is stretched over its 64 x 64 image.
    HWND sheet = Form->ShapesSheet->Handle();
    // Written as origin plus offset: the point lies 40 across and 30 down from (8, 8), inside the
    // ellipse.
    EXPECT_EQ(ScreenPixel(sheet, 8 + 40, 8 + 30), RGB(255, 255, 0));
    // Fatal, because the graphic is dereferenced on the next line.
    ASSERT_NE(Form->Picture->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Form->Picture->Picture()->Graphic()->Width(), 8);
    // Stretching makes each picture pixel 64 / 8 = 8 wide. Offset 12 falls in column 1, in the red
    // half, and offset 52 in column 6, in the blue half; the colours meet at 32.
    EXPECT_EQ(ScreenPixel(sheet, 8 + 12, 80 + 32), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(sheet, 8 + 52, 80 + 32), RGB(0, 0, 255));
    // Saved before the page changes, so that the picture shows the sheet with the shapes.
    SaveScreenshot("every-control.bmp");

    Form->Pages->SetActivePage(Form->PanelSheet);
    // The newly shown sheet has to be painted as well before its pixels are read.
    ShowAndPaint();
    EXPECT_TRUE(IsWindowVisible(Form->InGroupCheck->Handle()));
    EXPECT_EQ(WindowText(Form->OptionsGroup->Handle()), "Options");
    // The named colour is turned into plain RGB, since that is what the screen gives back.
    EXPECT_EQ(ScreenPixel(Form->InfoPanel->Handle(), 10, 30), ColorToRGB(clSkyBlue));
    SaveScreenshot("every-control-panel.bmp");
}

TEST_F(EveryControl, TheCurrentCommonControlsDrawTheButtons)
{
    // Only the buttons of the common controls 6 answer BCM_GETIDEALSIZE; the older ones of the
    // system leave the size untouched.
    ShowAndPaint();
    // Starts at zero, so a button that does not answer the message leaves 0 and fails the check.
    SIZE ideal{};
    SendMessageA(Form->OkButton->Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    EXPECT_GT(ideal.cx, 0);
}

}  // namespace
