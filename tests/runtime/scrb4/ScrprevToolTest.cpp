// The preview host itself: how it starts the saver it is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Scrb4TestSupport.h"
#include "tools/scrprev/ScrprevCommands.h"

namespace {

using scrb4test::HelperProcess;
using scrb4test::RecordedStarts;
using scrb4test::ScratchFolder;

// Turns a window handle into decimal text, the form it has on the command lines compared below;
// handle 0x1A2 becomes "418".
std::string Number(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

TEST(ScrprevTool, StartsTheSaverItIsGivenInEachMode) {
  scrb4test::CloseWindowsOfClass("Scrprev");
  ScratchFolder folder;
  // The copied program plays the saver. The tool gets an environment made from the path of
  // starts.txt, and RecordedStarts later reads the command lines back from that file.
  const std::string saver = folder.CopyIn(scrb4test::ProgramPath(), "Recorder.scr");
  const std::string starts = folder.File("starts.txt");
  HelperProcess tool(scrb4test::ProgramFolder() + "\\Scrprev.exe", "\"" + saver + "\"", {},
                     scrb4test::RecordStartsEnvironment(starts));
  HWND main = tool.WaitForWindow("Scrprev");
  ASSERT_NE(main, nullptr);
  char title[256] = {};
  GetWindowTextA(main, title, sizeof title);
  EXPECT_EQ(std::string(title), "Scrprev - Recorder.scr");
  HWND screen = GetWindow(main, GW_CHILD);
  ASSERT_NE(screen, nullptr);

  const std::string program = "\"" + saver + "\" ";
  std::vector<std::string> expected = {program + "/p " + Number(screen)};
  EXPECT_EQ(RecordedStarts(starts, 1), expected);

  // The separator belongs to what is checked: "/c:" is followed by a colon, "/a " by a space. Both
  // carry the main window's handle, while "/p" carries the screen's.
  struct Step {
    ScrprevCommand command;
    std::string arguments;
  } const steps[] = {
      {cmdFullScreen, "/s"},
      {cmdSettings, "/c:" + Number(main)},
      {cmdPassword, "/a " + Number(main)},
  };
  for (const Step& step : steps) {
    // Posting returns at once, so each step compares the recorded starts before the next command
    // goes out; that keeps the order fixed.
    PostMessageA(main, WM_COMMAND, step.command, 0);
    expected.push_back(program + step.arguments);
    EXPECT_EQ(RecordedStarts(starts, expected.size()), expected) << step.arguments;
  }

  // A restart replaces the screen, which ends a preview drawn in the old one.
  PostMessageA(main, WM_COMMAND, cmdPreview, 0);
  // The empty entry only raises the expected count to five. The new screen's handle can be read
  // only after the restart, and then replaces it.
  expected.push_back("");
  const auto recorded = RecordedStarts(starts, expected.size());
  HWND newScreen = GetWindow(main, GW_CHILD);
  EXPECT_FALSE(IsWindow(screen));
  ASSERT_NE(newScreen, nullptr);
  expected.back() = program + "/p " + Number(newScreen);
  EXPECT_EQ(recorded, expected);
}

TEST(ScrprevTool, WithoutASaverItOnlyWaitsToBeFound) {
  scrb4test::CloseWindowsOfClass("Scrprev");
  HelperProcess tool(scrb4test::ProgramFolder() + "\\Scrprev.exe");
  HWND main = tool.WaitForWindow("Scrprev");
  ASSERT_NE(main, nullptr);
  char title[256] = {};
  GetWindowTextA(main, title, sizeof title);
  EXPECT_EQ(std::string(title), "Scrprev");
  // The screen is there even when no saver was named.
  EXPECT_NE(GetWindow(main, GW_CHILD), nullptr);
  // Closing it ends the program.
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(tool.WaitForExit(), 0u);
}

}  // namespace
