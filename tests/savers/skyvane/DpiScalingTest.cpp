// The dialogs at 96, 144 and 192 DPI. The screen's DPI is fixed when a program starts, so this
// program runs itself again for each DPI (the scratch prefix's "LogPixels" changed before),
// and the child compares the options dialog and the about box it shows with their layout at
// 96 DPI, which this run records: every control in its place scaled, none leaving its parent
// or overlapping a sibling it did not overlap, every caption fitting its control; and the
// greeting's height in pixels following the DPI.
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "savers/skyvane/Config.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/PageControl.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/WideText.h"
#include "tests/support/Screenshots.h"

namespace apptest {
namespace {

constexpr const char* kChildDpi = "SKYVANE_DPI_CHILD";
constexpr const char* kLayoutFile = "SKYVANE_DPI_LAYOUT";

struct TPlace {
    std::string parent;
    TRect bounds;
};
using TLayout = std::map<std::string, TPlace>;  // "Form.Control" -> place

// Every control under `parent` by its key: the form's name, then the control's ("Form.Name"),
// or its parent's key and its index for the library's own unnamed inner controls.
void Collect(TWinControl* parent, const std::string& parentKey, TLayout& layout,
             std::vector<std::pair<std::string, TControl*>>* controls = nullptr)
{
    const std::string form = parentKey.substr(0, parentKey.find('.'));
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        const std::string key =
            control->Name().empty() ? parentKey + "#" + std::to_string(i) : form + "." + control->Name();
        layout[key] = {parentKey, control->BoundsRect()};
        if (controls) controls->push_back({key, control});
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) Collect(windowed, key, layout, controls);
    }
}

std::string WithoutAccessMark(const std::string& caption)
{
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// The caption's extent in the control's font; a word-wrapped label's height at its width.
SIZE CaptionExtent(TControl* control, const std::string& caption, bool wrap)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, control->Font()->Handle());
    const std::wstring text = WideText(WithoutAccessMark(caption));
    SIZE size{};
    if (wrap) {
        RECT r{0, 0, control->Width(), 0};
        DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT);
        size = {r.right, r.bottom};
    } else {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class DpiTest : public AppTest {
protected:
    void TearDown() override
    {
        if (Dialog) Dialog->Free();
        AppTest::TearDown();
    }

    // The options dialog and the about box, shown, with their layouts.
    void ShowDialogs(TLayout& layout, std::vector<std::pair<std::string, TControl*>>* controls = nullptr)
    {
        gScrMode = smCRegular;
        Application->CreateForm(TConfigForm::StaticClass(), Dialog);
        Dialog->Show();
        if (!AboutBox) Application->CreateForm(TAboutBox::StaticClass(), AboutBox);
        AboutBox->Show();
        Pump();
        Collect(Dialog, "ConfigForm", layout, controls);
        Collect(AboutBox, "AboutBox", layout, controls);
        layout["ConfigForm"] = {"", TRect(0, 0, Dialog->ClientWidth(), Dialog->ClientHeight())};
        layout["AboutBox"] = {"", TRect(0, 0, AboutBox->ClientWidth(), AboutBox->ClientHeight())};
    }

    TConfigForm* Dialog = nullptr;
};

// Every caption fits its control: its text's extent in the control's font.
void CheckCaptions(const std::vector<std::pair<std::string, TControl*>>& controls)
{
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        std::string caption;
        bool wrap = false;
        int room = control->Width();
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            caption = label->Caption();
            wrap = label->WordWrap();
        } else if (auto* check = dynamic_cast<TCheckBox*>(control)) {
            caption = check->Caption();
            room -= GetSystemMetrics(SM_CXMENUCHECK) + 2;  // the box before the text
        } else if (auto* button = dynamic_cast<TButton*>(control)) {
            caption = button->Caption();
            room -= 4;  // the button's frame
        } else if (auto* group = dynamic_cast<TGroupBox*>(control)) {
            caption = group->Caption();
            room -= 16;  // the frame's line before and after the caption
        }
        if (caption.empty()) continue;
        const SIZE extent = CaptionExtent(control, caption, wrap);
        EXPECT_LE(extent.cx, room) << "\"" << caption << "\" is wider than its control";
        EXPECT_LE(extent.cy, control->Height()) << "\"" << caption << "\" is higher than its control";
    }
}

using DpiScaling = DpiTest;
using DpiChild = DpiTest;

// Runs this program again, at `dpi`, for the child's tests only.
DWORD RunChildAt(int dpi, const std::string& layoutFile)
{
    HKEY desktop;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &desktop,
                    nullptr);
    const DWORD value = static_cast<DWORD>(dpi);
    RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string("\"") + exe + "\" --gtest_filter=DpiChild.*";
    SetEnvironmentVariableA(kChildDpi, std::to_string(dpi).c_str());
    SetEnvironmentVariableA(kLayoutFile, layoutFile.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD exitCode = 99;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 120000);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    SetEnvironmentVariableA(kChildDpi, nullptr);
    RegDeleteValueA(desktop, "LogPixels");
    RegCloseKey(desktop);
    return exitCode;
}

// What the system reads from the manifest the saver shares with this program: UTF-8 narrow
// texts (which Wine honours, so they are checked in effect) and drawing at the real DPI, per
// monitor with the system-wide form as the fallback (which Wine reports for every program, so
// only the declaration can be checked here).
TEST(Manifest, AsksForUtf8TextsAndPerMonitorDpi)
{
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_MANIFEST));
    ASSERT_NE(found, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string manifest(data, SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << "system-wide before Windows 10";
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor, System</dpiAwareness>"), std::string::npos);
}

TEST_F(DpiScaling, TheDialogsScaleTo144And192Dpi)
{
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the test set-up runs at 96 DPI";
    TLayout layout;
    ShowDialogs(layout);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + "skyvane-dpi-layout.txt";
    {
        std::ofstream out(file);
        for (const auto& [name, place] : layout)
            out << name << ' ' << (place.parent.empty() ? "-" : place.parent) << ' ' << place.bounds.left << ' '
                << place.bounds.top << ' ' << place.bounds.right << ' ' << place.bounds.bottom << '\n';
    }
    for (int dpi : {96, 144, 192}) EXPECT_EQ(RunChildAt(dpi, file), 0u) << "the child at " << dpi << " DPI";
    DeleteFileA(file.c_str());
}

TEST_F(DpiChild, TheDialogsAndTheGreetingFollowTheScreensDpi)
{
    const char* dpiText = std::getenv(kChildDpi);
    if (!dpiText) GTEST_SKIP() << "run by DpiScaling at each DPI";
    const int dpi = std::atoi(dpiText);
    ASSERT_EQ(ScreenPixelsPerInch(), dpi) << "the prefix's LogPixels";

    TLayout designed;
    std::ifstream in(std::getenv(kLayoutFile));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name, parent;
        TRect r;
        fields >> name >> parent >> r.left >> r.top >> r.right >> r.bottom;
        designed[name] = {parent == "-" ? "" : parent, r};
    }
    ASSERT_GT(designed.size(), 30u);

    TLayout layout;
    std::vector<std::pair<std::string, TControl*>> controls;
    ShowDialogs(layout, &controls);
    EXPECT_EQ(Dialog->PixelsPerInch(), dpi);
    EXPECT_EQ(Dialog->Font()->Height(), MulDiv(-11, dpi, 96));
    const auto scaled = [&](int v) { return MulDiv(v, dpi, 96); };

    for (const auto& [name, place] : layout) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(designed.count(name));
        const TRect& was = designed[name].bounds;
        const TRect& now = place.bounds;
        // Its place and size, scaled. A label sized by its text keeps the edge (or the centre)
        // its text is aligned to; a combo box takes the height its font needs; the pages' place
        // is the page control's to give.
        const TControl* control = nullptr;
        for (const auto& [key, c] : controls)
            if (key == name) control = c;
        const auto* label = dynamic_cast<const TLabel*>(control);
        const auto anchorX = [&](const TRect& r) {
            if (!label || !label->AutoSize() || label->Alignment() == taLeftJustify) return 2 * r.left;
            return label->Alignment() == taCenter ? r.left + r.right : 2 * r.right;
        };
        if (!dynamic_cast<const TTabSheet*>(control)) {
            EXPECT_NEAR(anchorX(now), scaled(anchorX(was)), 4) << "twice the anchor's x";
            EXPECT_NEAR(now.top, scaled(was.top), 2);
            if (!label || !label->AutoSize()) EXPECT_NEAR(now.Width(), scaled(was.Width()), 2);
            if ((!label || !label->AutoSize()) && !dynamic_cast<const TCustomComboBox*>(control))
                EXPECT_NEAR(now.Height(), scaled(was.Height()), 2);
        }
        if (place.parent.empty()) continue;
        // Inside its parent.
        const std::string form = name.substr(0, name.find('.'));
        const std::string& parentKey = place.parent;
        ASSERT_TRUE(layout.count(parentKey)) << parentKey;
        const TRect& parentRect = layout[parentKey].bounds;
        EXPECT_GE(now.left, 0);
        EXPECT_GE(now.top, 0);
        EXPECT_LE(now.right, parentRect.Width()) << "leaves its parent";
        EXPECT_LE(now.bottom, parentRect.Height()) << "leaves its parent";
        // No new overlap with a sibling.
        for (const auto& [other, otherPlace] : layout)
            if (other != name && otherPlace.parent == place.parent && !Overlap(was, designed[other].bounds)) {
                EXPECT_FALSE(Overlap(now, otherPlace.bounds)) << "now overlaps " << other;
            }
    }
    CheckCaptions(controls);
    if (dpi == 144) {
        testsupport::SaveWindowImage(AboutBox->Handle(), testsupport::ScreenshotPath("about-box-144dpi.bmp"));
        AboutBox->Hide();
        Dialog->Update();
        WaitFor([] { return false; }, 600);  // the live preview draws its first picture
        testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("config-options-144dpi.bmp"));
        Dialog->PageControl->SetActivePage(Dialog->tsGeneral);
        Dialog->Update();
        testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("config-general-144dpi.bmp"));
    }

    // The about box's closing animation shrinks its scaled picture toward its scaled middle.
    std::vector<TRect> places;
    struct TLog : TObject {
        TAboutBox* Box;
        std::vector<TRect>* Places;
        void Painted(TObject*) { Places->push_back(Box->Image1->BoundsRect()); }
    } log;
    log.Box = AboutBox;
    log.Places = &places;
    AboutBox->Show();
    AboutBox->OnPaint = TNotifyEvent(&log, &TLog::Painted);
    const TRect picture = AboutBox->Image1->BoundsRect();
    EXPECT_EQ(picture, TRect(scaled(8), scaled(8), scaled(120), scaled(128)));
    TCloseAction action = caHide;
    AboutBox->FormClose(AboutBox, action);
    AboutBox->OnPaint.Clear();
    std::erase(places, picture);  // repaints of the whole picture, before the animation
    ASSERT_GE(places.size(), 40u);
    // The first step keeps the picture's size (nothing to paint), the next are 110, 108, ...
    EXPECT_EQ(places.front().Width(), scaled(110));
    EXPECT_EQ(places.back().Width(), scaled(2));
    for (const TRect& r : places) {
        EXPECT_NEAR(r.left + r.Width() / 2, picture.left + scaled(56), 1) << "shrinks toward the middle";
        EXPECT_EQ(r.Height(), r.Width() + scaled(8));
    }
    EXPECT_EQ(AboutBox->Image1->BoundsRect(), picture) << "back in its place";

    // The greeting's 12 points are as many pixels as the DPI asks for, full screen (a window of
    // 640 x 480 real pixels) and, a sixth of them, in a preview.
    for (const int height : {480, 112}) {
        SCOPED_TRACE(height);
        TSaverForm* saver = NewSaver(640, height);
        const int full = -MulDiv(12, dpi, 72);
        const int expected = height == 480 ? full : ShrunkenFontHeight(full);
        EXPECT_EQ(saver->Image1->Canvas()->Font()->Height(), expected);
        EXPECT_GE(saver->Image1->Height(), -expected) << "the text is as high as its font";
        EXPECT_EQ(saver->ClientHeight(), height) << "the slideshow's window keeps its real pixels";
        saver->Free();
    }
}

}  // namespace
}  // namespace apptest
