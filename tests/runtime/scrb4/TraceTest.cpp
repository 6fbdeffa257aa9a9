/*
 * Checks which trace lines are written, where they go, when the log starts afresh and how
 * terminating treats the trace window. The fixture swaps the window factory and the terminate
 * procedure for recording ones, so that window and application calls land in gEvents in the order
 * they happen. A test typically makes its own TScrTrace, calls Settings and then Debug, and
 * compares the log file or gEvents. The trace shared by the process is tried near the end and then
 * given its starting settings again.
 */
#include "runtime/scrb4/Trace.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Scrb4TestSupport.h"
#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/TraceWindow.h"

namespace {

using scrb4test::Replace;

// Everything that happens to the trace window and the application, in order.
std::vector<std::string> gEvents;
// Null except in the test that wants a second Terminate to arrive while the modal window is up.
TScrTrace* gTraceInModal = nullptr;

// Notes each call instead of showing anything. The text is recorded as received, so the line end
// in "append a\r\n" comes from the trace.
class FakeTraceWindow : public IScrTraceWindow {
public:
  void Append(const std::string& text) override { gEvents.push_back("append " + text); }
  void Show() override { gEvents.push_back("show"); }
  void Hide() override { gEvents.push_back("hide"); }
  // Anything the nested Terminate did would be recorded between "modal" and "modal closed", which
  // is how a test can see that it did nothing.
  void ShowModal() override {
    gEvents.push_back("modal");
    // The developer's close ends up calling the terminate again, which must not wait again.
    if (gTraceInModal) gTraceInModal->Terminate();
    gEvents.push_back("modal closed");
  }
};

// Owns the fake windows. TearDown deletes them after the test body has ended, when the traces
// declared there are gone and no longer point to them.
std::vector<FakeTraceWindow*> gWindows;

IScrTraceWindow* MakeFakeWindow() {
  gEvents.push_back("create");
  gWindows.push_back(new FakeTraceWindow);
  return gWindows.back();
}

void RecordTerminate() { gEvents.push_back("terminate"); }

// Binary mode keeps "\r\n" visible. A missing file also reads as empty, so its absence has to be
// checked through its attributes.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TraceTest : public testing::Test {
protected:
  void SetUp() override { gEvents.clear(); }
  void TearDown() override {
    for (auto* window : gWindows) delete window;
    gWindows.clear();
    gTraceInModal = nullptr;
  }

  // Picks the window's lines out of the events; 7 is the length of "append ".
  std::vector<std::string> Appended() const {
    std::vector<std::string> lines;
    for (const auto& event : gEvents)
      if (event.rfind("append ", 0) == 0) lines.push_back(event.substr(7));
    return lines;
  }

  Replace<TScrTraceWindowFactory> FFactory{ScrTraceWindowFactory, MakeFakeWindow};
  Replace<TScrTerminateProc> FTerminate{ScrTerminateProc, RecordTerminate};
  scrb4test::ScratchFolder FFolder;
  // Must stay below FFolder: fields are initialised in the order of declaration, and this path is
  // taken from the folder.
  std::string FLog = FFolder.File("trace.log");
};

TEST_F(TraceTest, StartsWithTheDebuggerTargetAndErrorThreshold) {
  TScrTrace trace;
  EXPECT_EQ(trace.Target(), "OutputDebugString");
  EXPECT_EQ(trace.Threshold(), tlErr);
  // A window is wanted from the start, yet none is made before a line is written.
  EXPECT_TRUE(trace.WindowWanted());
  EXPECT_EQ(trace.Window(), nullptr);
}

TEST_F(TraceTest, ThresholdDecidesWhichLevelsAreWritten) {
  // Runs parallel to texts below; the same index gives a level and the word logged at it.
  const TScrTraceLevel levels[] = {tlAll, tlMsg, tlUsr, tlErr};
  struct Case {
    TScrTraceLevel threshold;
    const char* expected;
  } const cases[] = {
      {tlAll, "all\nmsg\nusr\nerr\n"}, {tlMsg, "msg\nusr\nerr\n"}, {tlUsr, "usr\nerr\n"},
      {tlErr, "err\n"},                {tlNone, ""},
  };
  const char* const texts[] = {"all", "msg", "usr", "err"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << int(c.threshold));
    // Without this the file of the previous threshold would remain, and the check that tlNone
    // makes no file would fail.
    DeleteFileA(FLog.c_str());
    TScrTrace trace;
    trace.Settings(c.threshold, false, FLog, smSFull);
    for (int i = 0; i < 4; ++i) trace.Debug(levels[i], texts[i]);
    std::string expected;
    for (const char* at = c.expected; *at; ++at) expected += *at == '\n' ? std::string("\r\n") : std::string(1, *at);
    EXPECT_EQ(ReadFile(FLog), expected);
    // Nothing written, nothing prepared: not even the file is made.
    if (c.threshold == tlNone) {
      EXPECT_EQ(GetFileAttributesA(FLog.c_str()), INVALID_FILE_ATTRIBUTES);
    }
  }
}

TEST_F(TraceTest, FileTargetIsEmptiedAtTheFirstLineThenAppended) {
  { std::ofstream(FLog, std::ios::binary) << "last run's trace\n"; }
  TScrTrace trace;
  trace.Settings(tlMsg, false, FLog, smSFull);
  EXPECT_EQ(ReadFile(FLog), "last run's trace\n") << "settings alone do not touch the file";
  trace.Debug(tlMsg, "one");
  trace.Debug(tlErr, "two");
  EXPECT_EQ(ReadFile(FLog), "one\r\ntwo\r\n");
}

TEST_F(TraceTest, FirstSettingsOutsideAMainPreviewStartTheLogAgain) {
  TScrTrace trace;
  // Uses up the first-line preparation, so the log can only be emptied below if the first Settings
  // call asks for it again.
  trace.Debug(tlErr, "before the settings, to the debugger");
  // The saver control streams its three settings one by one; only the first restarts, so
  // the file is made at the first line after them although lines were written before.
  trace.Settings(tlMsg, false, FLog, smCRegular);
  trace.Settings(tlMsg, false, FLog, smCRegular);
  { std::ofstream(FLog, std::ios::binary) << "last run's trace\n"; }
  // The old text was planted after two Settings calls, so its disappearance shows that the
  // emptying happens at this line.
  trace.Debug(tlMsg, "first");
  // A further Settings call in the same mode does not restart, so "second" is added behind
  // "first".
  trace.Settings(tlMsg, false, FLog, smCRegular);
  trace.Debug(tlMsg, "second");
  EXPECT_EQ(ReadFile(FLog), "first\r\nsecond\r\n");
}

TEST_F(TraceTest, MainPreviewKeepsTheFileItShares) {
  TScrTrace trace;
  trace.Settings(tlMsg, false, FLog, smSPMain);
  trace.Debug(tlMsg, "dialog");
  // In smSPMain even the first Settings call asks for no restart, so both lines stay in one file.
  trace.Settings(tlMsg, false, FLog, smSPMain);
  trace.Debug(tlMsg, "preview");
  EXPECT_EQ(ReadFile(FLog), "dialog\r\npreview\r\n");
  // The flag was left alone, so the first settings of another mode still restart.
  trace.Settings(tlMsg, false, FLog, smSFull);
  trace.Debug(tlMsg, "saver");
  EXPECT_EQ(ReadFile(FLog), "saver\r\n");
}

TEST_F(TraceTest, LongLinesAndTargetNamesAreCut) {
  TScrTrace trace;
  trace.Settings(tlMsg, true, FLog, smSFull);
  const std::string longLine(400, 'x');
  trace.Debug(tlMsg, longLine);
  // File lines keep 298 characters, 300 with the line end; window lines keep one fewer, 297.
  EXPECT_EQ(ReadFile(FLog), std::string(298, 'x') + "\r\n");
  ASSERT_EQ(Appended().size(), 1u);
  EXPECT_EQ(Appended()[0], std::string(297, 'x') + "\r\n");

  // No line follows, so the overlong name is only stored, cut from 300 to 259 characters, and not
  // opened as a file.
  trace.Settings(tlMsg, true, std::string(300, 'n'), smSFull);
  EXPECT_EQ(trace.Target(), std::string(259, 'n'));
}

TEST_F(TraceTest, UnopenableFileLosesLinesButTheWindowGetsThem) {
  TScrTrace trace;
  // The missing folder makes the file impossible to create.
  trace.Settings(tlMsg, true, FFolder.File("no such folder\\trace.log"), smSFull);
  trace.Debug(tlMsg, "kept in the window");
  EXPECT_EQ(Appended(), std::vector<std::string>{"kept in the window\r\n"});
}

TEST_F(TraceTest, WindowIsCreatedHiddenAndShownOnceAtTheFirstUserOrErrorLine) {
  TScrTrace trace;
  trace.Settings(tlAll, true, FLog, smSFull);
  trace.Debug(tlAll, "a");
  trace.Debug(tlMsg, "b");
  // The first written line creates the window, but levels below tlUsr leave it hidden.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"create", "append a\r\n", "append b\r\n"}));
  EXPECT_FALSE(trace.WindowShown());
  trace.Debug(tlUsr, "c");
  trace.Debug(tlErr, "d");
  // The line is added before the window appears, and "d" does not show it a second time.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"create", "append a\r\n", "append b\r\n", "append c\r\n", "show",
                                               "append d\r\n"}));
  EXPECT_TRUE(trace.WindowShown());
  EXPECT_EQ(trace.Window(), gWindows.at(0));
}

TEST_F(TraceTest, ErrorLineShowsTheWindowAtTheDefaultThreshold) {
  TScrTrace trace;
  trace.Settings(tlErr, true, FLog, smSFull);
  trace.Debug(tlMsg, "progress");
  // A line below the threshold does not even create the window.
  EXPECT_TRUE(gEvents.empty());
  trace.Debug(tlErr, "failure");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"create", "append failure\r\n", "show"}));
}

TEST_F(TraceTest, NoWindowWhenNotWantedOrNothingIsWritten) {
  TScrTrace releaseTrace;
  releaseTrace.Settings(tlAll, false, FLog, smSFull);
  releaseTrace.Debug(tlErr, "error");
  TScrTrace silentTrace;
  silentTrace.Settings(tlNone, true, FLog, smSFull);
  silentTrace.Debug(tlErr, "error");
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(releaseTrace.Window(), nullptr);
  EXPECT_EQ(silentTrace.Window(), nullptr);
}

TEST_F(TraceTest, WindowIsMadeWhenWantedAfterARestart) {
  TScrTrace trace;
  trace.Settings(tlMsg, false, FLog, smSPMain);
  trace.Debug(tlMsg, "unwindowed");
  trace.Settings(tlMsg, true, FLog, smCRegular);  // restarts the log, and with it the window check
  trace.Debug(tlMsg, "windowed");
  // "unwindowed" is missing here: the window check had already been made for that line, and
  // changing the wish alone would not repeat it.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"create", "append windowed\r\n"}));
}

TEST_F(TraceTest, TerminateWithoutAShownWindowOnlyAsksTheApplication) {
  TScrTrace trace;
  trace.Settings(tlMsg, true, FLog, smSFull);
  trace.Debug(tlMsg, "window made but hidden");
  gEvents.clear();
  trace.Terminate();
  trace.Terminate();
  // A window that was never shown gets no modal showing, and each call reaches the application.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"terminate", "terminate"}));
}

TEST_F(TraceTest, TerminateShowsAShownWindowModallyOnce) {
  TScrTrace trace;
  gTraceInModal = &trace;
  trace.Settings(tlMsg, true, FLog, smSFull);
  trace.Debug(tlErr, "failure");
  gEvents.clear();
  trace.Terminate();
  // The error line had shown the window, so it is hidden first and then run modally. The Terminate
  // made from inside ShowModal leaves no event, and the application is asked once, after the
  // close.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"hide", "modal", "modal closed", "terminate"}));
  gEvents.clear();
  trace.Terminate();
  EXPECT_TRUE(gEvents.empty()) << "the window has had its modal showing";
}

TEST_F(TraceTest, DebuggerTargetGetsTheBareTextWhateverItsLength) {
  // Must exist before the first line is sent, or that line would be lost to it.
  scrb4test::DebugOutputCapture capture;
  ASSERT_TRUE(capture.Ready());
  TScrTrace trace;
  trace.Settings(tlMsg, false, "OutputDebugString", smSFull);
  const std::string longLine(1000, 'y');
  trace.Debug(tlMsg, "first line");
  trace.Debug(tlAll, "filtered out");
  trace.Debug(tlErr, longLine);
  std::vector<std::string> mine;
  // Debug output of other processes can be captured too, so only lines of this process count.
  for (const auto& line : capture.Lines(2))
    if (line.processId == GetCurrentProcessId()) mine.push_back(line.text);
  // Neither a line end nor the cut at 298 characters applies to the debugger.
  EXPECT_EQ(mine, (std::vector<std::string>{"first line", longLine}));
  // A target that differs only in case is a file name.
  TScrTrace fileTrace;
  fileTrace.Settings(tlMsg, false, FFolder.File("outputdebugstring"), smSFull);
  fileTrace.Debug(tlMsg, "to the file");
  EXPECT_EQ(ReadFile(FFolder.File("outputdebugstring")), "to the file\r\n");
}

TEST_F(TraceTest, ProcessWideTraceRunsThroughTheSameRules) {
  // Without a trace window, so that the process's trace is not left terminating.
  ScrDebugSettings(tlMsg, false, FLog, smSFull);
  ScrDebug(tlAll, "per message");
  ScrDebug(tlMsg, "progress");
  ScrDebug(tlErr, "error");
  EXPECT_EQ(ReadFile(FLog), "progress\r\nerror\r\n");
  EXPECT_EQ(ScrTrace().Threshold(), tlMsg);
  ScrDebugTerminate();
  EXPECT_EQ(gEvents, std::vector<std::string>{"terminate"});
  // The trace outlives this test, so it goes back to the debugger target and error threshold, away
  // from a log in this test's folder.
  ScrDebugSettings(tlErr, true, "OutputDebugString", smSFull);
}

TEST(ApplicationSeams, DefaultTerminatePostsTheQuitMessage) {
  // With no procedure installed the built-in way of terminating is used.
  Replace<TScrTerminateProc> plain(ScrTerminateProc, nullptr);
  ScrApplicationTerminate();
  MSG msg;
  // Removing the message matters: a quit left in this thread's queue would end a message loop run
  // by a later test.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
