// The real Skyvane.scr on a screen of today: its options dialog at 144 DPI (the prefix's
// "LogPixels"), and a greeting in Greek, stored as the options dialog stores it, drawn full
// screen with one letter per character.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkyvaneSupport.h"
#include "tests/e2e/E2eSupport.h"

namespace skyvane_e2e {
namespace {

// The DPI a program started now finds, for as long as the object lives.
class ScreenDpi {
public:
    explicit ScreenDpi(int dpi)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey,
                        nullptr);
        const DWORD value = static_cast<DWORD>(dpi);
        RegSetValueExA(FKey, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    ~ScreenDpi()
    {
        RegDeleteValueA(FKey, "LogPixels");
        RegCloseKey(FKey);
    }

private:
    HKEY FKey = nullptr;
};

HWND ChildWithText(HWND parent, const std::string& text)
{
    struct Search {
        std::string text;
        HWND found = nullptr;
    } search{text};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            if (testsupport::WindowText(child) == s->text) s->found = child;
            return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(SkyvaneScreens, TheOptionsDialogIsLaidOutFor144Dpi)
{
    DeleteSettingsKey();
    RECT client{}, ok{};
    {
        ScreenDpi dpi(144);
        SkyvaneRun run("/c");
        HWND dialog = run.WaitForWindow("TConfigForm");
        ASSERT_NE(dialog, nullptr);
        GetClientRect(dialog, &client);
        HWND button = ChildWithText(dialog, "OK");
        ASSERT_NE(button, nullptr);
        GetWindowRect(button, &ok);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&ok), 2);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitForExit(), 0u);
    }
    // 373 x 425 and the OK button from 208, 400 to 283, 423 at 96 DPI: each edge half as far
    // again, rounded.
    EXPECT_EQ(client.right, 560);
    EXPECT_EQ(client.bottom, 638);
    EXPECT_EQ(ok.left, 312);
    EXPECT_EQ(ok.top, 600);
    EXPECT_EQ(ok.right, 425);
    EXPECT_EQ(ok.bottom, 635);
}

TEST(SkyvaneScripts, AGreekGreetingIsDrawnFullScreenOneLetterPerCharacter)
{
    DeleteSettingsKey();
    HKEY key;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Drowsel\\Skyvane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    const wchar_t greeting[] = L"\x39A\x3B1\x3BB\x3AE \x3BD\x3CD\x3C7\x3C4\x3B1";  // "Καλή νύχτα", 10 characters
    RegSetValueExW(key, L"Greeting", 0, REG_SZ, reinterpret_cast<const BYTE*>(greeting), sizeof greeting);
    RegCloseKey(key);

    e2e::MovePointerTo(500, 400);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const Pixels first = ScaledPicture(1, w, h);
    SkyvaneRun run("/s");
    ASSERT_NE(run.WaitForWindow("TSaverForm"), nullptr);
    // The default font is monospaced: ten characters are as wide as ten x's; a greeting read
    // byte by byte would be nineteen. Its white halo shows on the dark picture.
    const SIZE ten = TextSize("xxxxxxxxxx", "Courier New", -16, true, true);
    Letters halo;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 6000) {
        Pixels screen = CaptureScreen();
        if (ShownPicture(screen, {first}) != 1) continue;
        Letters seen = FindLetters(screen, first, 0xFFFFFF);
        const bool inside = seen.bounds.left > 4 && seen.bounds.right < w - 4;
        if (inside && seen.points.size() > halo.points.size()) halo = seen;
        if (inside && halo.points.size() > 100) {
            screen.Save(ScreenshotPath("skyvane-greek-greeting.bmp"));
            break;
        }
    }
    e2e::PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
    DeleteSettingsKey();
    ASSERT_GT(halo.points.size(), 100u) << "the greeting's halo was never seen whole";
    const int width = halo.bounds.right - halo.bounds.left;
    EXPECT_GE(width, ten.cx * 9 / 10);
    EXPECT_LE(width, ten.cx + 8) << "ten letters and the halo around them";
}

}  // namespace
}  // namespace skyvane_e2e
