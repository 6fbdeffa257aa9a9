/*
 * Exercises the search for the Scrprev tool window from three sides: a real tool process, a fake
 * window inside this process, and a folder where the tool is absent. Most checks go through
 * CheckForScrprev directly and through the command line parser, which turns the tool's name into a
 * window. Message boxes are recorded so that a failed search does not block the run. Cases that
 * depend on the program's own name or folder run in a copy, as a pair of tests: one starts the
 * copy, the other does the checks inside it.
 */
#include "runtime/scrb4/ScrprevSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Scrb4TestSupport.h"
#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/CommandLine.h"
#include "runtime/scrb4/ModuleNameLookups.h"
#include "runtime/scrb4/Platform.h"

namespace {

using scrb4test::HelperProcess;
using scrb4test::RecordMessageBoxes;
using scrb4test::Replace;
using scrb4test::ScratchFolder;

std::string ScrprevPath() { return scrb4test::ProgramFolder() + "\\Scrprev.exe"; }

struct Parsed {
  TScrMode mode;
  HWND window;
};

Parsed Parse(const std::string& arguments) {
  Parsed parsed{};
  void* window = nullptr;
  // The parser gets a whole command line, so a program path goes in front of the arguments.
  ParseCommandLineText(("C:\\Savers\\Test.scr " + arguments).c_str(), &parsed.mode, &window);
  parsed.window = static_cast<HWND>(window);
  return parsed;
}

// Waits up to about two seconds and returns the window really in front, so a failed comparison
// shows which one it was.
HWND WaitForForeground(HWND window) {
  for (int attempt = 0; attempt < 100 && GetForegroundWindow() != window; ++attempt) Sleep(20);
  return GetForegroundWindow();
}

// No tool may be running when a test starts looking for one.
class ScrprevTest : public testing::Test {
protected:
  void SetUp() override { scrb4test::CloseWindowsOfClass("Scrprev"); }
  // Also ends a tool that CheckForScrprev started itself, which no HelperProcess in the test owns.
  void TearDown() override { scrb4test::CloseWindowsOfClass("Scrprev"); }
};

TEST_F(ScrprevTest, RunningToolIsBroughtToTheFrontAndItsFirstChildReturned) {
  HelperProcess tool(ScrprevPath());
  HWND main = tool.WaitForWindow("Scrprev");
  ASSERT_NE(main, nullptr);
  HWND screen = GetWindow(main, GW_CHILD);
  ASSERT_NE(screen, nullptr);
  RECT area;
  GetClientRect(screen, &area);
  EXPECT_EQ(area.right, 152);
  EXPECT_EQ(area.bottom, 112);

  RecordMessageBoxes boxes;
  EXPECT_EQ(CheckForScrprev(), screen);
  EXPECT_EQ(WaitForForeground(main), main);
  EXPECT_EQ(scrb4test::ProcessesWithWindow("Scrprev"), std::vector<DWORD>{tool.Id()}) << "no second tool started";

  // Spelling matters: these three forms are accepted, while "Scrprev" and a trailing space are
  // refused in the next loop.
  for (const char* name : {"scrprev", "ScrPrev", "SCRPREV"}) {
    const Parsed parsed = Parse(std::string("/p ") + name);
    EXPECT_EQ(parsed.mode, smSPMain) << name;
    EXPECT_EQ(parsed.window, screen) << name;
  }
  // Anything else is read as a window number.
  for (const char* argument : {"/p scrprev ", "/p Scrprev", "/p scrprev2"}) {
    const Parsed parsed = Parse(argument);
    EXPECT_EQ(parsed.mode, smNone) << argument;
    EXPECT_EQ(parsed.window, nullptr) << argument;
  }
  // Covers the refused arguments too: they give no window, but no message either.
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ScrprevTest, ToolInstalledBesideTheProgramIsStarted) {
  // With a tool already running, the search would find that one and the start would go untested.
  ASSERT_EQ(FindWindowA("Scrprev", nullptr), nullptr);
  RecordMessageBoxes boxes;
  HWND screen = CheckForScrprev();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(boxes.Shown().empty());
  HWND main = GetParent(screen);
  char className[64] = {};
  GetClassNameA(main, className, sizeof className);
  EXPECT_STREQ(className, "Scrprev");
  DWORD toolProcess = 0;
  GetWindowThreadProcessId(main, &toolProcess);
  // The module name comes in capitals and without its extension, Scrprev.exe giving SCRPREV.
  EXPECT_EQ(ModuleNameFromSnapshot(toolProcess), "SCRPREV");
}

// An in-process stand-in for the tool's main window, with or without a child.
class FakeScrprev {
public:
  FakeScrprev() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Scrprev";
    RegisterClassA(&windowClass);
    FMain = CreateWindowExA(0, "Scrprev", "fake", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
  }
  ~FakeScrprev() {
    // The window goes first, since a class cannot be unregistered while a window of it exists. Any
    // child is destroyed with it.
    DestroyWindow(FMain);
    UnregisterClassA("Scrprev", GetModuleHandleA(nullptr));
  }
  HWND Main() const { return FMain; }
  HWND AddChild() const {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 152, 112, FMain, nullptr, nullptr, nullptr);
  }

private:
  HWND FMain = nullptr;
};

TEST_F(ScrprevTest, ToolWithoutAChildWindowIsReported) {
  FakeScrprev tool;
  ASSERT_NE(tool.Main(), nullptr);
  RecordMessageBoxes boxes;
  EXPECT_EQ(CheckForScrprev(), nullptr);
  const Parsed parsed = Parse("/p scrprev");
  EXPECT_EQ(parsed.mode, smNone);
  EXPECT_EQ(parsed.window, nullptr);
  // The direct call leaves the first message. Parsing leaves the other two, one from the search
  // and one from the parser itself.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Could not find Scrprev child", "Could not find Scrprev child",
                                                     "Could not find ScrPrev for preview"}));
  for (const auto& shown : boxes.Shown()) {
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_EQ(shown.flags, static_cast<unsigned>(MB_OK));
  }

  HWND child = tool.AddChild();
  EXPECT_EQ(CheckForScrprev(), child);
  // Still the three messages from before, so the successful search added none.
  EXPECT_EQ(boxes.Shown().size(), 3u);
}

TEST_F(ScrprevTest, ToolThatIsNotInstalledIsReportedTwice) {
  ScratchFolder folder;
  // The scratch folder holds the copy but no Scrprev.exe, so there is nothing beside the program
  // to start.
  const auto run = scrb4test::RunTestInCopy(folder, "scrb4noscrprev.exe", "ScrprevInCopy.NotInstalled", "no-scrprev");
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.passed);
}

// In a copy of this program in a folder without the tool, started there.
TEST(ScrprevInCopy, NotInstalled) {
  if (scrb4test::ChildRole() != "no-scrprev") GTEST_SKIP() << "runs in a copy of the program";
  RecordMessageBoxes boxes;
  const Parsed parsed = Parse("-p:scrprev");
  EXPECT_EQ(parsed.mode, smNone);
  EXPECT_EQ(parsed.window, nullptr);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Error creating Scrprev process", "Could not find ScrPrev for preview"}));
  for (const auto& shown : boxes.Shown()) EXPECT_EQ(shown.caption, "Error");
  // The marker is what the starting test reads as passed; a skipped run returns earlier and leaves
  // none.
  if (!testing::Test::HasFailure()) scrb4test::MarkChildTestPassed();
}

TEST_F(ScrprevTest, SnapshotPathIsTakenWhereThePlatformSaysWindows9x) {
  ScratchFolder folder;
  // The tool runs under another file name, so the copy's answer "BCX" must come from this
  // process's module and not from its window class.
  HelperProcess other(folder.CopyIn(ScrprevPath(), "Bcx.exe"));
  HWND window = other.WaitForWindow("Scrprev");
  ASSERT_NE(window, nullptr);
  // The program reports Windows 98 to a program the prefix lists so; the window number
  // reaches the copy through its role.
  const std::string program = "scrb4win98.exe";
  const std::string key = "Software\\Wine\\AppDefaults\\" + program;
  HKEY appDefaults;
  // The setting is keyed by program name, so it concerns the copy and not this process. It has to
  // exist before the copy starts and is deleted after the copy has ended.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &appDefaults,
                            nullptr),
            ERROR_SUCCESS);
  // Six bytes are the five characters and the terminating zero.
  RegSetValueExA(appDefaults, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
  RegCloseKey(appDefaults);
  const auto run = scrb4test::RunTestInCopy(folder, program, "ScrprevInCopy.Windows98",
                                            "win98-" + std::to_string(reinterpret_cast<UINT_PTR>(window)));
  RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.passed);
}

TEST(ScrprevInCopy, Windows98) {
  const std::string role = scrb4test::ChildRole();
  // Tests for the prefix only, because the rest of the role varies: "win98-1234" stands for window
  // 1234, read from the sixth character on.
  if (role.rfind("win98-", 0) != 0) GTEST_SKIP() << "runs in a copy of the program";
  HWND window = reinterpret_cast<HWND>(std::stoull(role.substr(6)));
  // Confirms that the registry setting took effect; otherwise the name below could have been found
  // the ordinary way.
  EXPECT_EQ(ScrPlatformId(), static_cast<std::uint32_t>(VER_PLATFORM_WIN32_WINDOWS));
  EXPECT_EQ(ModuleNameFromHWnd(window), "BCX");
  if (!testing::Test::HasFailure()) scrb4test::MarkChildTestPassed();
}

TEST(ApplicationSeams, DefaultMessageBoxIsARealOne) {
  // Without a procedure in the seam the application shows a real box, which blocks this thread
  // until a second one answers it.
  Replace<TScrMessageBoxProc> plain(ScrMessageBoxProc, nullptr);
  std::string seenText;
  std::thread answer([&] {
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (HWND box = FindWindowA("#32770", "Error")) {
        char text[256] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message's static text
        // Stored before the box is dismissed and read only after the join, so the two threads do
        // not touch it at once.
        seenText = text;
        // Posting the OK command ends the box as a press of the button would, without waiting for
        // its thread.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(50);
    }
  });
  const int pressed = ScrApplicationMessageBox("Unable to find Scrprev window", "Error", MB_OK);
  answer.join();
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(seenText, "Unable to find Scrprev window");
}

}  // namespace
