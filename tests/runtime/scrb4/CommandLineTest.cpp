/*
 * Checks how a screen saver's command line text becomes a mode and a window handle. The fixture
 * makes a hidden window and writes its handle into argument templates as decimal, hex or octal
 * digits. ParseLine then runs the parser on the finished text, and the tests compare both outputs.
 * Two of the tests also need a window of their own in the foreground, so they stop early when the
 * system does not grant it.
 */
#include "runtime/scrb4/CommandLine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Scrb4TestSupport.h"
#include "runtime/scrb4/Platform.h"

namespace {

using scrb4test::HelperProcess;
using scrb4test::Replace;

struct Parsed {
  TScrMode mode;
  HWND window;
};

Parsed ParseLine(const std::string& commandLine) {
  Parsed parsed{};
  // The preset 1 equals neither null nor the test window, so an output left unwritten fails either
  // comparison.
  void* window = reinterpret_cast<void*>(1);  // both outputs are always written
  ParseCommandLineText(commandLine.c_str(), &parsed.mode, &window);
  parsed.window = static_cast<HWND>(window);
  return parsed;
}

// The search restarts at the beginning after each replacement, so a value containing its own
// placeholder, or an empty placeholder, would loop forever. The digit strings used here cannot do
// that.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), value);
  return text;
}

// Polls up to 100 times, 20 ms apart, so about two seconds at most. It returns whatever window is
// in front at the end, which lets the caller's assertion show the wrong handle.
HWND WaitForForeground(HWND window) {
  for (int attempt = 0; attempt < 100 && GetForegroundWindow() != window; ++attempt) Sleep(20);
  return GetForegroundWindow();
}

std::uint32_t Windows9x() { return VER_PLATFORM_WIN32_WINDOWS; }

class CommandLineTest : public testing::Test {
protected:
  void SetUp() override {
    FWindow = CreateWindowExA(0, "STATIC", "command line target", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(FWindow, nullptr);
    // The {N} cases mean something only while this number belongs to no live window.
    ASSERT_FALSE(IsWindow(FNoWindow));
  }
  void TearDown() override { DestroyWindow(FWindow); }

  // Expands {W} (the window in decimal), {X} (in hex), {O} (in octal), {N} (no window).
  std::string Expand(const std::string& arguments) const {
    // Window handles carry only 32 significant bits, so the 32-bit unsigned long loses nothing,
    // even in a 64-bit process.
    const auto number = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(FWindow));
    char hex[32], octal[32];
    std::snprintf(hex, sizeof hex, "%lx", number);
    std::snprintf(octal, sizeof octal, "%lo", number);
    std::string text = Replaced(arguments, "{W}", std::to_string(number));
    text = Replaced(text, "{X}", hex);
    text = Replaced(text, "{O}", octal);
    return Replaced(text, "{N}", std::to_string(reinterpret_cast<UINT_PTR>(FNoWindow)));
  }

  HWND FWindow = nullptr;
  HWND FNoWindow = reinterpret_cast<HWND>(0x7FFF1230);
};

// The templates supply the radix prefix and Expand only the digits: a handle of 1234 turns "/l
// 0x{X}" into "/l 0x4d2" and "/p 0{O}" into "/p 02322". The /c and /a switches appear here only
// with a valid window, because without one the result depends on the foreground window.
TEST_F(CommandLineTest, SwitchesGiveModesAndWindows) {
  struct Case {
    const char* arguments;
    TScrMode mode;
    bool window;  // the test window, else null
  } const cases[] = {
      {"", smCRegular, false},
      {"   ", smCRegular, false},
      {"/s", smSFull, false},
      {"/S", smSFull, false},
      {"-s", smSFull, false},
      {"s", smSFull, false},
      {"-/s", smSFull, false},
      {"/save", smSFull, false},
      {"/s {W}", smSFull, false},
      {"/p {W}", smSPMain, true},
      {"/p:{W}", smSPMain, true},
      {"/P{W}", smSPMain, true},
      {"/l 0x{X}", smSPMain, true},
      {"/L 0X{X}", smSPMain, true},
      {"/p 0{O}", smSPMain, true},
      {"/p : :{W}", smSPMain, true},
      {"/p {W}abc", smSPMain, true},
      {"/p +{W}", smSPMain, true},
      {"/p {N}", smNone, false},
      {"/p", smNone, false},
      {"/p  ::", smNone, false},
      {"/p abc", smNone, false},
      {"/p -{W}", smNone, false},
      {"/c:{W}", smCRegular, true},
      {"/C {W}", smCRegular, true},
      {"/a {W}", smPasswordChange, true},
      {"-A:0x{X}", smPasswordChange, true},
      {"/x", smNone, false},
      {"/-s", smNone, false},
      {"/?", smNone, false},
      {"--s", smNone, false},
  };
  for (const Case& c : cases) {
    const std::string arguments = Expand(c.arguments);
    SCOPED_TRACE("arguments '" + arguments + "'");
    // The path has no spaces, so unquoted it ends at the space before the arguments. With empty
    // arguments that space is all that follows it.
    const Parsed parsed = ParseLine("C:\\Savers\\Test.scr " + arguments);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.window, c.window ? FWindow : nullptr);
  }
}

TEST_F(CommandLineTest, ProgramPathIsSkippedQuotedOrNot) {
  struct Case {
    const char* commandLine;
    TScrMode mode;
  } const cases[] = {
      {"\"C:\\My Savers\\Test.scr\" /s", smSFull},
      {"\"C:\\My Savers\\Test.scr\"/s", smSFull},
      {"\"C:\\My Savers\\Test.scr\"", smCRegular},
      {"\"C:\\My Savers\\Test.scr /s", smNone},  // the quote never closes
      {"C:\\Savers\\Test.scr", smCRegular},
      {"C:\\Savers\\Test.scr    /s", smSFull},
      // A tab is no separator: unquoted, the path runs on to the end; quoted, the tab is the switch.
      {"C:\\Savers\\Test.scr\t/s", smCRegular},
      {"\"C:\\Savers\\Test.scr\"\t/s", smNone},
      {"\"C:\\Savers\\Test.scr\" \t/s", smNone},
      {"", smCRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(ParseLine(c.commandLine).mode, c.mode);
  }
}

TEST_F(CommandLineTest, DialogsWithoutAValidWindowTakeTheForegroundWindow) {
  HWND foreground = CreateWindowExA(0, "STATIC", "foreground", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(foreground, nullptr);
  // The system may refuse or delay the change of foreground window, so the test waits and asserts
  // before it relies on it.
  SetForegroundWindow(foreground);
  ASSERT_EQ(WaitForForeground(foreground), foreground);
  for (const char* arguments : {"/c", "/C", "c", "/c:", "/c:{N}", "/c junk", "/a", "/a {N}", "-a:"}) {
    const std::string expanded = Expand(arguments);
    SCOPED_TRACE(expanded);
    const Parsed parsed = ParseLine("C:\\Savers\\Test.scr " + expanded);
    // The switch letter alone decides the expected mode. This works because {N} expands to digits
    // and "junk" has no "a".
    EXPECT_EQ(parsed.mode, expanded.find_first_of("aA") != std::string::npos ? smPasswordChange : smCRegular);
    EXPECT_EQ(parsed.window, foreground);
  }
  DestroyWindow(foreground);
}

// A copy of Scrprev.exe runs under the development environment's file name, so the foreground
// window belongs to a process of that name. The dialogs must then get null instead of that window.
TEST_F(CommandLineTest, DevelopmentEnvironmentNeverBecomesTheParent) {
  scrb4test::CloseWindowsOfClass("Scrprev");
  scrb4test::ScratchFolder folder;
  const std::string ide = std::string(kDevelopmentEnvironmentModule) + ".exe";
  // Declared after the folder, the process object is destroyed before the folder that holds its
  // executable.
  HelperProcess environment(folder.CopyIn(scrb4test::ProgramFolder() + "\\Scrprev.exe", ide));
  HWND window = environment.WaitForWindow("Scrprev");
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  ASSERT_EQ(WaitForForeground(window), window);

  Replace<TScrPlatformIdProc> platform(ScrPlatformIdProc, Windows9x);
  for (const char* arguments : {"/c", "/a", "/c:{N}"}) {
    const std::string expanded = Expand(arguments);
    const Parsed parsed = ParseLine("C:\\Savers\\Test.scr " + expanded);
    EXPECT_EQ(parsed.window, nullptr) << expanded;
  }
  // Named on the command line, the environment's window is taken as it is.
  const std::string named = "/c:" + std::to_string(reinterpret_cast<UINT_PTR>(window));
  EXPECT_EQ(ParseLine("C:\\Savers\\Test.scr " + named).window, window);
}

TEST_F(CommandLineTest, ProcessCommandLineIsTheOneRead) {
  // Both pairs start uninitialised, which relies on the parser writing both outputs on every path.
  TScrMode mode, expectedMode;
  void *window, *expectedWindow;
  ParseCommandLine(&mode, &window);
  ParseCommandLineText(GetCommandLineA(), &expectedMode, &expectedWindow);
  EXPECT_EQ(mode, expectedMode);
  EXPECT_EQ(window, expectedWindow);
}

}  // namespace
