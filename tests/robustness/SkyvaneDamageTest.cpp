// Skyvane.scr with its pictures damaged (a copy of the program with pictures replaced:
// truncated, corrupted, not a JPEG, missing, or declaring 65500 x 65500 pixels) and with its
// own settings damaged (wrong type, size, empty, huge, garbage): full screen and as the
// system's preview it runs, reports each broken picture with one error line, goes on with the
// rest, and writes nothing to the registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "RobustnessSupport.h"
#include "SkyvaneRuns.h"
#include "bench/SyntheticJpeg.h"
#include "runtime/scrb4/SysSettings.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/Screenshots.h"

namespace {

using robust::kSeed;
using robust::kSkyvaneKey;
using robust::RawValue;
using Bytes = std::vector<std::uint8_t>;

RawValue Dword(std::uint32_t value)
{
    return {REG_DWORD, {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)}};
}

// The language the program's picture resources are stored under (needed to replace them).
WORD PictureLanguage(const std::string& program)
{
    WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    if (HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        EnumResourceLanguagesA(
            module, MAKEINTRESOURCEA(10), "SKY01",
            [](HMODULE, LPCSTR, LPCSTR, WORD found, LONG_PTR out) {
                *reinterpret_cast<WORD*>(out) = found;
                return FALSE;
            },
            reinterpret_cast<LONG_PTR>(&language));
        FreeLibrary(module);
    }
    return language;
}

// A copy of Skyvane.scr in `folder` with these pictures replaced (an empty one removed).
std::string CopyWithPictures(const testsupport::ScratchFolder& folder,
                             const std::vector<std::pair<std::string, Bytes>>& pictures)
{
    const std::string copy = folder.File("Skyvane.scr");
    if (!CopyFileA(robust::SkyvanePath().c_str(), copy.c_str(), FALSE)) return {};
    const WORD language = PictureLanguage(copy);
    HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
    if (!update) return {};
    for (const auto& [name, data] : pictures)
        if (!UpdateResourceA(update, MAKEINTRESOURCEA(10), name.c_str(), language,
                             data.empty() ? nullptr : const_cast<std::uint8_t*>(data.data()),
                             static_cast<DWORD>(data.size()))) {
            EndUpdateResourceA(update, TRUE);
            return {};
        }
    return EndUpdateResourceA(update, FALSE) ? copy : std::string();
}

using robust::HeaderOnly;
using robust::WithDimensions;

// The system's screen-saver settings the saver found are as they were (it may add missing
// ones: that repair has its tests).
void ExpectKept(const std::map<std::string, RawValue>& before)
{
    const auto after = robust::Snapshot(kScreenSaversKey);
    for (const auto& [name, value] : before) {
        const auto now = after.find(name);
        EXPECT_TRUE(now != after.end() && now->second == value) << "the saver changed the system setting " << name;
    }
}

bool IsError(const std::string& line) { return line.rfind("Error in the slideshow", 0) == 0; }

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class DamagedSkyvane : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        RegDeleteTreeA(HKEY_CURRENT_USER, kSkyvaneKey);
        e2e::MovePointerTo(500, 400);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kSkyvaneKey); }

    e2e::DebugOutputCapture capture;
};

TEST_F(DamagedSkyvane, BrokenPicturesAreReportedOnceEachAndTheSlideshowGoesOn)
{
    std::mt19937 random(kSeed + 10);
    const Bytes good = SyntheticSkyJpeg(320, 240);
    Bytes corrupted = good;
    for (std::size_t i = good.size() / 3; i < good.size() / 3 + 64; ++i) corrupted[i] = static_cast<std::uint8_t>(random());
    // The first five pictures are shown in the first five intervals. Scan data changed in
    // place may still decode (into a garbled picture): that one may pass without an error.
    const std::vector<std::pair<std::string, Bytes>> broken = {
        {"SKY01", WithDimensions(good, 65500, 65500)},             // huge, with too little data
        {"SKY02", Bytes(good.begin(), good.begin() + good.size() / 2)},  // cut in the middle
        {"SKY03", HeaderOnly(WithDimensions(good, 65500, 65500))},  // huge, header only
        {"SKY05", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
    };
    std::vector<std::pair<std::string, Bytes>> damaged = broken;
    damaged.emplace_back("SKY04", corrupted);
    testsupport::ScratchFolder folder;
    const std::string program = CopyWithPictures(folder, damaged);
    ASSERT_FALSE(program.empty()) << "the pictures of the copy could not be replaced";

    robust::WriteRaw(kSkyvaneKey, "ImgSpeed", Dword(1));  // a picture a second
    const auto settings = robust::Snapshot(kSkyvaneKey);
    const auto system = robust::Snapshot(kScreenSaversKey);
    {
        SCOPED_TRACE("full screen");
        robust::SkyvaneRun run(capture, "/s", program);
        HWND saver = run.WaitForWindow("TSaverForm");
        if (!saver) run.WaitForExit(5000);
        ASSERT_NE(saver, nullptr) << "the slideshow did not start:\n" << Joined(run.Trace());
        // What the user sees of the first picture, a broken one: the window's own colour.
        Sleep(500);
        testsupport::SaveWindowImage(saver, testsupport::ScreenshotPath("skyvane-broken-first-picture.bmp"));
        // Past the broken pictures to good ones again.
        Sleep(7000);
        ASSERT_TRUE(run.Running()) << "the slideshow ended by itself";
        PostMessageA(saver, WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(run.WaitForExit(), 0u);
        const auto trace = run.Trace();
        const std::string text = Joined(trace);
        const auto errors = std::count_if(trace.begin(), trace.end(), IsError);
        EXPECT_GE(errors, static_cast<long>(broken.size())) << "an error line for each broken picture:\n" << text;
        EXPECT_LE(errors, static_cast<long>(damaged.size())) << "one error line each:\n" << text;
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), IsError), static_cast<long>(trace.size()))
            << "nothing but error lines:\n" << text;
    }
    {
        SCOPED_TRACE("preview");
        auto host = std::make_unique<e2e::ForeignWindow>(RECT{100, 100, 400, 330});
        robust::SkyvaneRun run(capture, "/p " + host->Number(), program);
        HWND preview = nullptr;
        for (int i = 0; i < 400 && !preview && run.Running(); ++i) {
            preview = FindWindowExA(host->Handle(), nullptr, nullptr, nullptr);
            Sleep(25);
        }
        ASSERT_NE(preview, nullptr) << "no preview in the host";
        Sleep(3500);
        ASSERT_TRUE(run.Running());
        host.reset();
        EXPECT_EQ(run.WaitForExit(), 0u);
        const auto trace = run.Trace();
        EXPECT_GE(std::count_if(trace.begin(), trace.end(), IsError), 3) << "the first broken pictures reported";
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), IsError), static_cast<long>(trace.size()));
    }
    EXPECT_EQ(robust::Snapshot(kSkyvaneKey), settings) << "the saver wrote a setting of its own";
    ExpectKept(system);
}

TEST_F(DamagedSkyvane, DamagedSettingsRunWithoutAnythingWritten)
{
    std::mt19937 random(kSeed + 11);
    const auto damages = robust::DamagedValues(random);
    const char* const names[] = {"Speed", "Font", "Greeting", "ImgSpeed"};
    const int runs = robust::Scaled(6);
    for (int run = 0; run < runs; ++run) {
        RegDeleteTreeA(HKEY_CURRENT_USER, kSkyvaneKey);
        std::map<std::string, RawValue> stored;
        for (const char* name : names) {
            stored[name] = damages[random() % damages.size()].second;
            robust::WriteRaw(kSkyvaneKey, name, stored[name]);
        }
        const bool preview = run % 3 == 2;
        SCOPED_TRACE(std::string(preview ? "preview" : "full screen") + ", run " + std::to_string(run) +
                     ", stored:\n" + robust::Describe(stored));
        const auto settings = robust::Snapshot(kSkyvaneKey);
        const auto system = robust::Snapshot(kScreenSaversKey);
        auto host = std::make_unique<e2e::ForeignWindow>(RECT{100, 100, 400, 330});
        robust::SkyvaneRun saver(capture, preview ? "/p " + host->Number() : "/s");
        if (preview) {
            Sleep(2000);
            ASSERT_TRUE(saver.Running()) << "the preview ended by itself";
            ASSERT_NE(FindWindowExA(host->Handle(), nullptr, nullptr, nullptr), nullptr) << "no preview in the host";
            host.reset();
        } else {
            HWND window = saver.WaitForWindow("TSaverForm");
            ASSERT_NE(window, nullptr) << "the saver did not run";
            Sleep(1500);
            ASSERT_TRUE(saver.Running()) << "the saver ended by itself";
            PostMessageA(window, WM_KEYDOWN, 'A', 0);
        }
        ASSERT_EQ(saver.WaitForExit(), 0u);
        EXPECT_EQ(robust::Snapshot(kSkyvaneKey), settings) << "the saver wrote a setting of its own";
        ExpectKept(system);
        for (const std::string& line : saver.Trace()) ADD_FAILURE() << "an error line: " << line;
    }
}

}  // namespace
