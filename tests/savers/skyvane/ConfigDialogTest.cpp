// The options dialog built from the program's own description over the settings module: its
// pages, places and labels, each control editing its setting, OK storing every setting and
// Cancel none, the greeting's font dialog and the about button.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "savers/skyvane/Config.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/FontDialog.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/PageControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/Utf8.h"
#include "runtime/Scrb4_controls.h"
#include "runtime/values/FontValue.h"
#include "runtime/values/Registry.h"
#include "runtime/scrb4/ScrMonitor.h"
#include "runtime/scrb4/ScrPreview.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Processes.h"
#include "tests/support/Registry.h"
#include "tests/support/Screenshots.h"

namespace apptest {
namespace {

using testsupport::RegistryValues;
using testsupport::ValuesUnder;

// What the settings of the slideshow and of the system's screen saver hold in the registry.
RegistryValues AllSettings()
{
    // Each name is prefixed with its key, so equal names under different keys stay apart. Two of
    // these maps compare as a whole, which shows any value added, changed or removed between them.
    RegistryValues all;
    for (const char* key : {kSettingsKey, kScrScreenSaversKey, "Control Panel\\Desktop"})
        for (auto& [name, value] : ValuesUnder(key)) all[std::string(key) + "\\" + name] = value;
    return all;
}

void PostKey(HWND window, WPARAM key)
{
    // In the last argument 1 is the repeat count. For the key release, 0xC0000001 also sets bits
    // 30 and 31, which mark the key as having been down and as now going up.
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Replaces an edit's text as typing would: everything selected, then each character.
void TypeInto(HWND edit, const std::string& text)
{
    PostMessageA(edit, EM_SETSEL, 0, -1);
    PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    // The cast to unsigned char keeps a byte above 127 from being sign-extended into a different
    // character code. All of these messages are posted, so the text changes only once the queue is
    // handled.
    for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// The slideshow window of the dialog's live preview, if it runs.
TSaverForm* PreviewSlideshow()
{
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (auto* saver = dynamic_cast<TSaverForm*>(Application->Components(i))) return saver;
    return nullptr;
}

// Adds the options dialog to the settings module of AppTest. Tests that need several dialogs free
// Dialog and set it to null themselves before calling NewDialog again; TearDown frees whichever
// one is left.
class ConfigDialog : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gScrMode = smCRegular;
    }

    void TearDown() override
    {
        // The dialog goes before the settings module, because its controls edit values that belong
        // to MainForm, and AppTest::TearDown frees that form.
        if (Dialog) Dialog->Free();
        Dialog = nullptr;
        if (AboutBox) AboutBox->Free();
        AppTest::TearDown();
    }

    TConfigForm* NewDialog()
    {
        Application->CreateForm(TConfigForm::StaticClass(), Dialog);
        return Dialog;
    }

    // Runs the dialog as the runtime does; `step` acts on it every 20 ms until it closes.
    TModalResult RunDialog(const std::function<void()>& step)
    {
        // The driver lives for exactly as long as the modal call. One tick is one call of `step`,
        // so a step that counts its calls gives the dialog about 20 ms between actions to handle
        // what was posted.
        TDriver driver(step);
        return Dialog->ShowModalEx();
    }

    TConfigForm* Dialog = nullptr;
    // The system's screen-saver settings go back to what they were for the next test.
    testsupport::SavedRegistryKey FSystemSettings{kScrScreenSaversKey};
};

TEST_F(ConfigDialog, OpensOnTheOptionsPageWithEveryControlWhereTheDescriptionPutsIt)
{
    NewDialog();
    EXPECT_EQ(Dialog->Caption(), "Options for Skyvane");
    EXPECT_EQ(Dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(Dialog->ClientWidth(), 373);
    EXPECT_EQ(Dialog->ClientHeight(), 425);
    EXPECT_EQ(Dialog->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Dialog->Font()->Height(), -11);
    EXPECT_EQ(Dialog->PageControl->ActivePage(), Dialog->tsOptions);
    EXPECT_EQ(Dialog->tsGeneral->Caption(), "General");
    EXPECT_EQ(Dialog->tsOptions->Caption(), "Options");

    struct TPlace {
        TControl* control;
        TWinControl* parent;
        int left, top, width, height;
    };
    const TPlace places[] = {
        {Dialog->btnOk, Dialog, 208, 400, 75, 23},
        {Dialog->btnCancel, Dialog, 296, 400, 75, 23},
        {Dialog->PageControl, Dialog, 8, 8, 365, 385},
        {Dialog->tHotsInfo, Dialog->tsGeneral, 24, 8, 282, 43},
        {Dialog->monCorners, Dialog->tsGeneral, 80, 64, 184, 170},
        {Dialog->tDismissOptions, Dialog->tsGeneral, 16, 248, 321, 78},
        {Dialog->tMouseSensitivity, Dialog->tDismissOptions, 8, 24, 80, 13},
        {Dialog->cbMouseSensitivity, Dialog->tDismissOptions, 104, 24, 205, 21},
        {Dialog->tPasswordDelay1, Dialog->tDismissOptions, 8, 56, 22, 13},
        {Dialog->ePasswordDelay, Dialog->tDismissOptions, 40, 48, 41, 21},
        {Dialog->cbPasswordDelay, Dialog->tDismissOptions, 104, 48, 65, 21},
        {Dialog->tPasswordDelay2, Dialog->tDismissOptions, 176, 56, 138, 13},
        {Dialog->cbMute, Dialog->tsGeneral, 24, 336, 125, 17},
        {Dialog->cbDisableActiveConfig, Dialog->tsGeneral, 176, 336, 157, 17},
        {Dialog->ScrMonitor, Dialog->tsOptions, 64, 8, 184, 170},
        {Dialog->BitBtn1, Dialog->tsOptions, 272, 8, 75, 25},
        {Dialog->Label5, Dialog->tsOptions, 16, 200, 88, 13},
        {Dialog->Label7, Dialog->tsOptions, 120, 200, 40, 13},
        {Dialog->ScrTrackBar2, Dialog->tsOptions, 8, 216, 150, 25},
        {Dialog->Label3, Dialog->tsOptions, 16, 240, 76, 13},
        {Dialog->ScrEdit1, Dialog->tsOptions, 16, 256, 137, 17},
        {Dialog->Button1, Dialog->tsOptions, 160, 256, 75, 17},
        {Dialog->Label1, Dialog->tsOptions, 16, 280, 103, 13},
        {Dialog->ScrTrackBar1, Dialog->tsOptions, 8, 296, 153, 25},
    };
    // Each position is relative to the parent in its row: cbMouseSensitivity at (104, 24) is
    // measured inside tDismissOptions, not inside the page or the dialog.
    for (const TPlace& p : places) {
        ASSERT_NE(p.control, nullptr);
        SCOPED_TRACE(p.control->Name());
        EXPECT_EQ(p.control->Parent(), p.parent);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
        // A label that sizes itself to its text measures it in the font this system has.
        auto* label = dynamic_cast<TLabel*>(p.control);
        if (label && label->AutoSize()) continue;
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
    }
    EXPECT_FALSE(Dialog->tHotsInfo->AutoSize());
    EXPECT_TRUE(Dialog->tHotsInfo->WordWrap());
    // These two controls sit in the inner panel of their monitor, not on the page, so they are
    // checked apart from the table.
    EXPECT_EQ(Dialog->corCorners->Parent(), static_cast<TWinControl*>(Dialog->monCorners->InsidePanel()));
    EXPECT_EQ(Dialog->ScrPreview->Parent(), static_cast<TWinControl*>(Dialog->ScrMonitor->InsidePanel()));
    EXPECT_TRUE(Dialog->ScrPreview->AutoPreview());
    EXPECT_TRUE(Dialog->btnOk->Default());
    EXPECT_EQ(Dialog->btnOk->ModalResult(), mrOk);
    EXPECT_TRUE(Dialog->btnCancel->Cancel());
    EXPECT_EQ(Dialog->btnCancel->ModalResult(), mrCancel);
    EXPECT_EQ(Dialog->udPasswordDelay->Associate(), Dialog->ePasswordDelay);
    EXPECT_EQ(Dialog->cbMouseSensitivity->Items()->GetText(), "High\r\nNormal\r\nLow\r\nIgnore mouse movement\r\n");
    EXPECT_EQ(Dialog->cbPasswordDelay->Items()->GetText(), "seconds\r\nminutes\r\n");
    EXPECT_EQ(Dialog->FontDialog1->MinFontSize(), 0);
    EXPECT_EQ(Dialog->FontDialog1->MaxFontSize(), 0);

    // Every control shows its setting (an empty registry: the defaults).
    EXPECT_EQ(Dialog->Label2->Caption(), "Medium");
    EXPECT_EQ(Dialog->Label6->Caption(), "2");
    EXPECT_EQ(Dialog->ScrTrackBar1->Position(), 10);
    EXPECT_EQ(Dialog->ScrTrackBar2->Position(), 2);
    EXPECT_EQ(Dialog->ScrEdit1->Text(), "DefaultString");
    EXPECT_EQ(Dialog->cbMute->Checked(), MainForm->Mute->GetValue());
    EXPECT_EQ(Dialog->cbDisableActiveConfig->Checked(), MainForm->DisableActiveConfig->GetValue());
    EXPECT_EQ(Dialog->cbMouseSensitivity->ItemIndex(), MainForm->MouseThreshold->GetIndex());

    // Both pages, for people to look at.
    Dialog->Show();
    Pump();
    WaitFor([] { return false; }, 1500);  // the preview draws its first picture
    testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("config-options.bmp"));
    // The second page is brought to the front before its picture is taken; the short wait lets it
    // draw.
    Dialog->PageControl->SetActivePage(Dialog->tsGeneral);
    WaitFor([] { return false; }, 300);
    testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("config-general.bmp"));
}

TEST_F(ConfigDialog, TheLabelsShowTheStoredSpeedsRangeAndInterval)
{
    // Both values are written before the dialog exists. Label2 turns the speed into a word, 14
    // being "Fast" where the default of 10 is "Medium", while Label6 shows the interval as a plain
    // number.
    StoreDword("Speed", 14);
    StoreDword("ImgSpeed", 37);
    NewDialog();
    EXPECT_EQ(Dialog->Label2->Caption(), "Fast");
    EXPECT_EQ(Dialog->Label6->Caption(), "37");
    EXPECT_EQ(Dialog->ScrTrackBar1->Position(), 14);
    EXPECT_EQ(Dialog->ScrTrackBar2->Position(), 37);
}

TEST_F(ConfigDialog, OkStoresWhatTheUserChangedAndCancelNothing)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        DeleteSettingsKey();
        // Both passes share one MainForm. Deleting the key alone would leave the values edited in
        // the Cancel pass in memory, so they are reloaded from the now empty key before OK is
        // tried.
        gScrControl->ReloadValuesFromRegistry();
        const RegistryValues before = AllSettings();
        const bool muted = MainForm->Mute->GetValue();
        NewDialog();
        // Counts timer ticks. Actions are spread over several ticks because the posted input has
        // to be handled first; tick 3 does nothing, which gives the last changes time to arrive
        // before tick 4 checks them.
        int step = 0;
        const TModalResult result = RunDialog([&] {
            switch (step++) {
            case 0:
                TypeInto(Dialog->ScrEdit1->Handle(), "Hello sky");
                PostKey(Dialog->ScrTrackBar1->Handle(), VK_RIGHT);  // speed 10 -> 11
                PostKey(Dialog->ScrTrackBar2->Handle(), VK_END);    // pictures every 60 s
                break;
            case 1: Dialog->PageControl->SetActivePage(Dialog->tsGeneral); break;
            case 2:
                PostMessageA(Dialog->cbMute->Handle(), BM_CLICK, 0, 0);
                // The combo box is on the General page, which tick 1 brought to the front, so it
                // can take the focus now. VK_END then picks the last of its four items, index 3.
                Dialog->cbMouseSensitivity->SetFocus();
                PostKey(Dialog->cbMouseSensitivity->Handle(), VK_END);  // "Ignore mouse movement"
                break;
            case 4:
                // What the dialog shows has reached the settings already; the registry waits.
                EXPECT_EQ(MainForm->Greeting->GetValue(), "Hello sky");
                if (TSaverForm* preview = PreviewSlideshow())
                    EXPECT_EQ(preview->GreetingText(), "Hello sky") << "the live preview follows";
                else
                    ADD_FAILURE() << "no live preview";
                EXPECT_EQ(MainForm->Speed->GetValue(), 11);
                EXPECT_EQ(Dialog->Label2->Caption(), "Medium");
                EXPECT_EQ(MainForm->ImgSpeed->GetValue(), 60);
                EXPECT_EQ(Dialog->Label6->Caption(), "60");
                EXPECT_EQ(MainForm->Mute->GetValue(), !muted);
                EXPECT_EQ(MainForm->MouseThreshold->GetIndex(), 3);
                // The live values have changed by now while the registry still equals the copy
                // taken before. This is what lets Cancel leave nothing behind.
                EXPECT_EQ(AllSettings(), before);
                // Posted so that the step returns before the button closes the dialog.
                PostMessageA((confirm ? Dialog->btnOk : Dialog->btnCancel)->Handle(), BM_CLICK, 0, 0);
                break;
            default: break;
            }
        });
        EXPECT_EQ(result, confirm ? mrOk : mrCancel);
        Dialog->Free();
        // Cleared so that neither the next pass nor TearDown touches the freed dialog.
        Dialog = nullptr;

        const RegistryValues after = AllSettings();
        if (!confirm) {
            EXPECT_EQ(after, before) << "Cancel stores nothing";
            continue;
        }
        EXPECT_EQ(StoredDword("Speed"), 11u);
        EXPECT_EQ(StoredDword("ImgSpeed"), 60u);
        std::string greeting;
        ASSERT_TRUE(ReadRegistryString(std::string(kSettingsKey) + "\\Greeting", greeting));
        EXPECT_EQ(greeting, "Hello sky");
        int stored = -1;
        ASSERT_TRUE(ReadRegistryInteger(std::string(kScrScreenSaversKey) + "\\Mute", stored));
        // Mute is stored as 0 or 1. The click inverted it, so a value that began as true must be
        // stored as 0 and one that began as false as 1.
        EXPECT_EQ(stored, muted ? 0 : 1);
        ASSERT_TRUE(ReadRegistryInteger(std::string(kScrScreenSaversKey) + "\\Mouse Threshold Index", stored));
        EXPECT_EQ(stored, 3);
        // The font wasn't touched in the dialog, so its presence shows that OK writes unchanged
        // settings too.
        EXPECT_TRUE(after.count(std::string(kSettingsKey) + "\\Font")) << "every setting is stored";
    }
}

TEST_F(ConfigDialog, AStoredGreetingOfAnyLengthOpensWholeAndOkStoresWhatTheEditHolds)
{
    // Around the lengths where a window's name stops working (32,767) or wraps (65,536).
    for (const size_t length : {32766u, 32767u, 65536u, 100000u}) {
        SCOPED_TRACE(length);
        std::string stored(length, ' ');
        // A repeating alphabet makes a lost or shifted part show up, which a run of one letter
        // would not. A length kept in 16 bits would turn 65,536 into 0 and 100,000 into 34,464.
        for (size_t i = 0; i < length; ++i) stored[i] = static_cast<char>('a' + i % 26);
        DeleteSettingsKey();
        StoreString("Greeting", stored);
        gScrControl->ReloadValuesFromRegistry();
        ASSERT_NO_THROW(NewDialog());
        EXPECT_EQ(Dialog->ScrEdit1->Text(), stored) << "the whole text";
        int step = 0;
        const TModalResult result = RunDialog([&] {
            switch (step++) {
            case 0: {
                HWND edit = Dialog->ScrEdit1->Handle();
                // Equal start and end put the caret behind the last character with nothing
                // selected, so the "!" is appended and replaces nothing.
                PostMessageA(edit, EM_SETSEL, length, length);
                PostMessageA(edit, WM_CHAR, '!', 1);
                break;
            }
            // Tick 1 is left empty so that the typed character is handled before OK is pressed.
            case 2: PostMessageA(Dialog->btnOk->Handle(), BM_CLICK, 0, 0); break;
            default: break;
            }
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(Dialog->ScrEdit1->Text().size(), length + 1) << "one more typed past any limit";
        Dialog->Free();
        Dialog = nullptr;
        std::string greeting;
        ASSERT_TRUE(ReadRegistryString(std::string(kSettingsKey) + "\\Greeting", greeting));
        EXPECT_EQ(greeting.size(), length + 1);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of up to 100,001
        // characters.
        EXPECT_TRUE(greeting == stored + "!") << "OK stores exactly what the edit holds";
    }
}

// The greeting as the registry holds it, read past the program's code page.
std::wstring StoredGreetingW()
{
    wchar_t buffer[256] = {};
    // The size is in bytes and leaves out the last element, which stays zero and ends the text. A
    // missing value leaves the buffer zeroed, so the result is empty.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Drowsel\\Skyvane", L"Greeting", RRF_RT_REG_SZ, nullptr, buffer, &size);
    return buffer;
}

std::wstring WindowTextW(HWND window)
{
    // Asks for the wide text, so characters outside the program's code page come through
    // unchanged. Up to 254 characters are returned; longer text is cut.
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 255);
    return buffer;
}

TEST_F(ConfigDialog, AGreetingInAnyScriptIsTypedStoredAndShownAgain)
{
    for (const std::string greeting : {"Καλή νύχτα", "Спокойной ночи", "おやすみ"}) {
        SCOPED_TRACE(greeting);
        NewDialog();
        int step = 0;
        const TModalResult result = RunDialog([&] {
            switch (step++) {
            case 0:
                // The typing in the next tick isn't addressed to a window, so the dialog must be
                // in front and the edit focused first. Selecting everything makes the typed text
                // replace the greeting already there.
                SetForegroundWindow(Dialog->Handle());
                Dialog->ScrEdit1->SetFocus();
                Dialog->ScrEdit1->SelectAll();
                break;
            case 1: testsupport::TypeUnicode(greeting); break;
            // Ticks 2 to 4 do nothing, which leaves the typed characters time to reach the edit
            // and the setting.
            case 5:
                EXPECT_EQ(WindowTextW(Dialog->ScrEdit1->Handle()), testsupport::Wide(greeting)) << "the edit shows what was typed";
                EXPECT_EQ(MainForm->Greeting->GetValue(), greeting);
                PostMessageA(Dialog->btnOk->Handle(), BM_CLICK, 0, 0);
                break;
            default: break;
            }
        });
        EXPECT_EQ(result, mrOk);
        Dialog->Free();
        Dialog = nullptr;
        EXPECT_EQ(StoredGreetingW(), testsupport::Wide(greeting)) << "an ordinary registry string";

        // Reading the registry again proves the round trip; without it the value could simply be
        // the one still in memory from the dialog.
        gScrControl->ReloadValuesFromRegistry();
        EXPECT_EQ(MainForm->Greeting->GetValue(), greeting);
        NewDialog();
        Dialog->Show();
        EXPECT_EQ(Dialog->ScrEdit1->Text(), greeting);
        EXPECT_EQ(WindowTextW(Dialog->ScrEdit1->Handle()), testsupport::Wide(greeting));
        // Text() holds UTF-8, where the Japanese greeting takes 12 bytes for its 4 characters.
        // Utf8Length must give 4, the length of the wide text.
        EXPECT_EQ(Utf8Length(Dialog->ScrEdit1->Text()), testsupport::Wide(greeting).size());
        Dialog->Free();
        Dialog = nullptr;
    }
}

TEST_F(ConfigDialog, ThePasswordDelayShowsTheStoredSecondsInTheirUnit)
{
    // 300 seconds divide evenly into minutes, so the dialog shows 5 with the unit at index 1.
    WriteRegistryInteger(std::string(kScrScreenSaversKey) + "\\Password Delay", 300);
    NewDialog();
    EXPECT_EQ(Dialog->ePasswordDelay->Text(), "5");
    EXPECT_EQ(Dialog->cbPasswordDelay->ItemIndex(), 1) << "minutes";
    Dialog->PageControl->SetActivePage(Dialog->tsGeneral);
    Dialog->Show();
    TypeInto(Dialog->ePasswordDelay->Handle(), "2");
    Pump();
    // The unit is still minutes, so the typed 2 means 2 x 60 = 120 seconds. Switching to seconds
    // afterwards keeps the 2 on screen and changes the stored value to 2.
    EXPECT_EQ(MainForm->PasswordDelay->GetValue(), 120);
    Dialog->cbPasswordDelay->SetFocus();
    PostKey(Dialog->cbPasswordDelay->Handle(), VK_HOME);  // seconds: the number shown stays
    Pump();
    EXPECT_EQ(Dialog->ePasswordDelay->Text(), "2");
    EXPECT_EQ(MainForm->PasswordDelay->GetValue(), 2);
}

// Everything the greeting's font setting holds: each part, and the text it is stored as.
auto WholeFont()
{
    // The parts are copied into a tuple, so a result taken earlier isn't affected by later changes
    // to the font and can be compared with a new one in a single step.
    TFont* f = MainForm->Font->GetValue();
    const TFontStyles style = f->Style();
    return std::make_tuple(f->Name(), f->Height(), f->Size(), style.Contains(fsBold), style.Contains(fsItalic),
                           style.Contains(fsUnderline), static_cast<int>(f->Charset()), f->Color(),
                           static_cast<int>(f->Pitch()), FontToStoredText(*f));
}

TEST_F(ConfigDialog, TheFontDialogsOkWritesItsFontBackAndCancelChangesNothing)
{
    // Unlike the default in every part, so that a copy losing any of them shows.
    TFont* start = new TFont;
    start->Assign(MainForm->Font->GetValue());
    start->SetHeight(-20);
    start->SetStyle({fsUnderline});
    start->SetCharset(DEFAULT_CHARSET);
    start->SetColor(clRed);
    start->SetPitch(fpFixed);
    MainForm->Font->SetValue(start);
    start->Free();
    NewDialog();
    Dialog->Show();
    // Taken after the dialog is created and shown, so the comparison after Cancel covers what the
    // font dialog did and not what opening the options did.
    const auto before = WholeFont();

    // The dialog's size box (its third combo box) as the user types into it, then the button.
    const auto runFontDialog = [this](WPARAM button, const char* size) {
        // Button1Click blocks until the font dialog closes, so the driver has to operate it from
        // inside. The flag makes it act once, although ticks go on while the dialog is closing.
        bool seen = false;
        TDriver driver([&] {
            if (HWND dialog = testsupport::ShownSystemDialog(); dialog && !seen) {
                seen = true;
                if (size) SetDlgItemTextA(dialog, 0x472, size);
                // A WM_COMMAND carrying IDOK or IDCANCEL is what the dialog's own buttons would
                // send.
                PostMessageA(dialog, WM_COMMAND, button, 0);
            }
        });
        Dialog->Button1Click(Dialog->Button1);
        EXPECT_TRUE(seen) << "the font dialog was shown";
    };
    // The size is changed before Cancel as well. With an untouched dialog, a Cancel that wrote the
    // font back would go unnoticed.
    runFontDialog(IDCANCEL, "28");
    EXPECT_EQ(Dialog->FontDialog1->Font()->Name(), std::get<0>(before)) << "the dialog was given the setting's font";
    EXPECT_EQ(WholeFont(), before) << "Cancel changes nothing";

    runFontDialog(IDOK, "28");
    EXPECT_EQ(MainForm->Font->GetValue()->Size(), 28) << "OK writes the dialog's font back";
    EXPECT_EQ(MainForm->Font->GetValue()->Color(), clRed);
    // The preview draws with a sixth of the font's height, by integer division. At 96 dpi, 28
    // points give a height of -37, and -37 / 6 is -6.
    if (TSaverForm* preview = PreviewSlideshow())
        EXPECT_EQ(preview->Image1->Canvas()->Font()->Height(), MainForm->Font->GetValue()->Height() / 6)
            << "the live preview follows";
}

TEST_F(ConfigDialog, TheAboutButtonShowsTheAboutBoxModally)
{
    // The button shows the global AboutBox, so the box must exist before the click. TearDown frees
    // it.
    Application->CreateForm(TAboutBox::StaticClass(), AboutBox);
    NewDialog();
    Dialog->Show();
    bool shown = false;
    {
        // Click blocks while the box is modal, so the check and the close have to come from the
        // driver. The inner block ends the driver before the results are examined.
        TDriver driver([&] {
            if (AboutBox->Visible()) {
                shown = true;
                EXPECT_FALSE(IsWindowEnabled(Dialog->Handle())) << "modal over the dialog";
                PostMessageA(AboutBox->Handle(), WM_CLOSE, 0, 0);
            }
        });
        Dialog->BitBtn1->Click();
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(AboutBox->Visible()) << "hidden again, not destroyed";
}

}  // namespace
}  // namespace apptest
