// Generated command lines, as the system (or anybody) may start a saver with: switch letters
// and prefixes, numbers in every base, overflowing numbers, quotes, colons, spaces, very long
// arguments, window handles of windows that do not exist or belong to another process.
// Thousands go through the parser in this process; a sample goes to the real saver, whose
// run must end with exit code 0 by itself or run its mode until the test ends it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "RobustnessSupport.h"
#include "runtime/scrb4/CommandLine.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using robust::kSeed;

std::string Hex(std::uint64_t value, bool upper)
{
    char text[40];
    std::snprintf(text, sizeof text, upper ? "0x%llX" : "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Octal(std::uint64_t value)
{
    char text[40];
    std::snprintf(text, sizeof text, "0%llo", static_cast<unsigned long long>(value));
    return text;
}

// A window number in some notation: of `host` (a window of another process) or of no window.
std::string WindowNumber(std::mt19937& random, HWND host)
{
    const auto real = static_cast<std::uint64_t>(reinterpret_cast<UINT_PTR>(host));
    std::uniform_int_distribution<std::uint32_t> any;
    const std::uint64_t none = any(random) | 0x40000000u;
    switch (random() % 16) {
    case 0: return std::to_string(real);
    case 1: return Hex(real, true);
    case 2: return Hex(real, false);
    case 3: return Octal(real);
    case 4: return "-" + std::to_string(real);
    case 5: return "+" + std::to_string(real);
    case 6: return std::to_string(none);
    case 7: return Hex(none, random() % 2 == 0);
    case 8: return "\"" + std::to_string(real) + "\"";
    case 9: return std::to_string(real) + robust::GarbageText(random, 1 + random() % 6);
    case 10: return "99999999999999999999999999999";
    case 11: return "0x1FFFFFFFFFFFFFFFFF";
    case 12: return "-2147483649";
    case 13: return "08";
    case 14: return "0x";
    default: return "4294967295";
    }
}

std::string Switch(std::mt19937& random)
{
    static const char* const prefixes[] = {"", "-", "/", "-/", "/-", "//", "--", "\\", "\"/"};
    static const char letters[] = "sSpPlLcCaAx?0: \"";
    std::string text = prefixes[random() % std::size(prefixes)];
    if (random() % 8 == 0)
        text += static_cast<char>(33 + random() % 94);
    else
        text += letters[random() % (std::size(letters) - 1)];
    return text;
}

std::string Separator(std::mt19937& random)
{
    static const char* const separators[] = {"", " ", ":", "  ", ": ", "::", ":\t", "\t", " : ", ":::::"};
    return separators[random() % std::size(separators)];
}

// The arguments of one generated command line (no program path). `longest` bounds very long
// arguments (a process's command line holds at most 32767 characters).
std::string GenerateArguments(std::mt19937& random, HWND host, std::size_t longest)
{
    std::string arguments;
    switch (random() % 10) {
    case 0: break;  // nothing at all, or only spaces
    case 1: arguments = std::string(random() % 4, ' '); break;
    case 2: arguments = Switch(random) + Separator(random) + WindowNumber(random, host); break;
    case 3: arguments = Switch(random) + Separator(random) + std::string(1 + random() % longest, "9a:\" "[random() % 5]); break;
    case 4: arguments = robust::GarbageText(random, 1 + random() % 60); break;
    case 5: arguments = Switch(random) + " " + Switch(random) + Separator(random) + WindowNumber(random, host); break;
    default: arguments = Switch(random) + Separator(random) + WindowNumber(random, host) + Separator(random); break;
    }
    // The preview-host tool's name would start that tool: its protocol has tests of its own.
    for (const char* tool : {"scrprev", "ScrPrev", "SCRPREV"})
        if (arguments.size() >= 7 && arguments.compare(arguments.size() - 7, 7, tool) == 0) arguments += "!";
    return arguments;
}

std::string ProgramPath(std::mt19937& random)
{
    switch (random() % 5) {
    case 0: return "\"C:\\windows\\system32\\Saver.scr\"";
    case 1: return "C:\\WINDOWS\\SYSTEM32\\SAVER~1.SCR";
    case 2: return "\"C:\\Program Files\\Saver.scr";  // a quote that never closes
    case 3: return "Saver.scr\t";
    default: return "\"\"";
    }
}

bool Allowed(TScrMode mode)
{
    return mode == smNone || mode == smSFull || mode == smSPMain || mode == smCRegular || mode == smPasswordChange;
}

TEST(GeneratedCommandLines, TheParserAnswersAModeTheRuntimeRunsAndOnlyRealWindows)
{
    e2e::ForeignWindow host({50, 50, 250, 200});
    std::mt19937 random(kSeed);
    const int count = robust::Scaled(3000);
    int modes[12] = {};
    for (int i = 0; i < count; ++i) {
        const std::string line = ProgramPath(random) + " " + GenerateArguments(random, host.Handle(), 60000);
        TScrMode mode = static_cast<TScrMode>(99);
        void* window = reinterpret_cast<void*>(1);
        ParseCommandLineText(line.c_str(), &mode, &window);
        const HWND handle = static_cast<HWND>(window);
        ASSERT_TRUE(Allowed(mode)) << "mode " << int(mode) << " for: " << line;
        ++modes[mode];
        if (mode == smSPMain) {
            EXPECT_TRUE(handle && IsWindow(handle)) << line;
        } else if (mode == smNone || mode == smSFull) {
            EXPECT_EQ(handle, nullptr) << line;
        } else {
            EXPECT_TRUE(!handle || IsWindow(handle)) << line;
        }
    }
    std::printf("command lines parsed: %d (none %d, full %d, preview %d, config %d, password %d)\n", count,
                modes[smNone], modes[smSFull], modes[smSPMain], modes[smCRegular], modes[smPasswordChange]);
    // The generator reaches every mode.
    for (TScrMode mode : {smNone, smSFull, smSPMain, smCRegular, smPasswordChange}) EXPECT_GT(modes[mode], 0);
}

class SaverCommandLines : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    e2e::DebugOutputCapture capture;
};

// The saver's top-level window of a class, if it shows one now.
HWND VisibleWindow(const e2e::SaverRun& run, const char* className)
{
    for (HWND window : run.Windows())
        if (IsWindowVisible(window) && testsupport::WindowClassName(window) == className) return window;
    return nullptr;
}

TEST_F(SaverCommandLines, EveryRunEndsByItselfOrRunsItsModeAndNoneCrashesOrHangs)
{
    std::mt19937 random(kSeed + 1);
    const int count = robust::Scaled(24);
    int ended = 0, ran = 0;
    for (int i = 0; i < count; ++i) {
        auto host = std::make_unique<e2e::ForeignWindow>(RECT{60, 60, 300, 240});
        const std::string arguments = GenerateArguments(random, host->Handle(), 20000);
        TScrMode expected = smNone;
        void* window = nullptr;
        ParseCommandLineText(("\"saver.scr\" " + arguments).c_str(), &expected, &window);
        SCOPED_TRACE("arguments (" + std::to_string(arguments.size()) + " characters): " + arguments.substr(0, 200));

        e2e::SaverRun run(capture, arguments);
        // Each run ends by itself or shows its mode's window within the wait.
        HWND shown = nullptr;
        DWORD code = STILL_ACTIVE;
        for (int waited = 0; waited < 40000 && !shown; waited += 50) {
            code = run.WaitForExit(50);
            if (code != STILL_ACTIVE) break;
            shown = VisibleWindow(run, "TE2eSaverForm");
            if (!shown) shown = VisibleWindow(run, "TE2eDialog");
        }
        if (shown) {
            ++ran;
            EXPECT_TRUE(expected == smSFull || expected == smCRegular || expected == smPasswordChange)
                << "mode " << int(expected);
            // The full-screen saver ends on a key; a dialog on its close box.
            if (testsupport::WindowClassName(shown) == "TE2eSaverForm")
                PostMessageA(shown, WM_KEYDOWN, 'A', 0);
            else
                PostMessageA(shown, WM_CLOSE, 0, 0);
            code = run.WaitForExit(30000);
        } else if (code == STILL_ACTIVE) {
            // A preview runs until its host goes away.
            EXPECT_EQ(expected, smSPMain) << "neither ended nor showed its mode";
            host.reset();
            code = run.WaitForExit(30000);
        } else {
            ++ended;
            EXPECT_TRUE(expected == smNone || expected == smSPMain) << "mode " << int(expected);
        }
        ASSERT_EQ(code, 0u) << "the run crashed or hung";
    }
    std::printf("saver runs: %d (%d ended by themselves, %d ran their mode)\n", count, ended, ran);
}

}  // namespace
