// The application's exception handling and message boxes, hidden utility windows, timers and
// the screen.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/AllocateHWnd.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/Timer.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/GdiHandles.h"

namespace {

// What a message box showed, read (and the box closed) from a timer inside its own loop.
struct TSeenBox {
    std::string Caption;
    std::string Text;
    HWND Owner = nullptr;
};
TSeenBox gSeenBox;

// A timer without a window is served by whichever message loop the thread is running, here the
// message box's own. The callback therefore runs while the box is open and the test is blocked in
// the call that opened it.
void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR id, DWORD)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            char className[16] = {};
            GetClassNameA(window, className, sizeof className);
            // "#32770" is the system's window class for dialogs, message boxes included. Returning
            // TRUE goes on to the thread's next window.
            if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
            char text[256] = {};
            GetWindowTextA(window, text, sizeof text);
            gSeenBox.Caption = text;
            // The text of a message box is a static control whose identifier is 0xFFFF.
            GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
            gSeenBox.Text = text;
            gSeenBox.Owner = GetWindow(window, GW_OWNER);
            // Posted, not sent, so that the box handles it after this callback has returned.
            PostMessageA(window, WM_COMMAND, IDOK, 0);
            return FALSE;
        },
        0);
    // A tick that comes before the box is visible reads nothing and leaves the timer running for
    // another try. A box with an empty text leaves it running too, so the tests also kill the
    // timer themselves.
    if (!gSeenBox.Text.empty()) KillTimer(nullptr, id);
}

TForm* gProbedForm = nullptr;
// Starts as true, so a probe that never ran fails the test instead of passing it.
bool gProbedFormEnabled = true;

void CALLBACK ProbeAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    // Read before the box is told to close, because the form is enabled again afterwards.
    gProbedFormEnabled = IsWindowEnabled(gProbedForm->Handle()) != FALSE;
    CloseMessageBox(nullptr, 0, id, 0);
}

// Keeps the latest exception only; a second one would overwrite the first.
class TExceptionCatcher : public TObject {
public:
    TObject* Sender = nullptr;
    std::string Message;
    void Caught(TObject* sender, const std::exception& e)
    {
        Sender = sender;
        Message = e.what();
    }
};

}  // namespace

TEST(ApplicationExceptions, ShowExceptionShowsTheMessageWithAFullStopUnderTheTitle)
{
    struct TCase {
        const char* Raised;
        const char* Shown;
    };
    // Only the first case gains a full stop: "Done." and "Why?" already end in punctuation, and an
    // empty message stays empty.
    for (const TCase c : {TCase{"Disk is full", "Disk is full."}, TCase{"Done.", "Done."}, TCase{"Why?", "Why?"}, TCase{"", ""}}) {
        // Without this reset the text of the case before would still be there, and the callback
        // would stop its timer at a first tick that found no box.
        gSeenBox = {};
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMessageBox);
        Application->ShowException(Exception(c.Raised));
        KillTimer(nullptr, timer);
        EXPECT_EQ(gSeenBox.Text, c.Shown);
        EXPECT_EQ(gSeenBox.Caption, "Controls tests");
        EXPECT_EQ(gSeenBox.Owner, Application->Handle()) << "owned by the application";
    }
}

TEST(ApplicationExceptions, AnExceptionInAWindowProcedureReachesHandleException)
{
    TExceptionCatcher catcher;
    // The test program's own handler fails the test on an exception, so it is replaced for the
    // click. It is put back before the checks, as the event points to a local object.
    const TExceptionEvent saved = Application->OnException;
    Application->OnException = TExceptionEvent(&catcher, &TExceptionCatcher::Caught);
    TForm* form = NewShownForm();
    class TThrower : public TObject {
    public:
        void Click(TObject*) { throw EConvertError("'abc' is not a number"); }
    } thrower;
    auto* button = new TTestButton(form);
    button->SetParent(form);
    button->OnClick = TNotifyEvent(&thrower, &TThrower::Click);
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);  // the exception rises inside CN_COMMAND
    Application->OnException = saved;
    EXPECT_EQ(catcher.Message, "'abc' is not a number");
    EXPECT_TRUE(catcher.Sender != nullptr);
    form->Free();
}

TEST(ApplicationMessageBox, IsOwnedByTheApplicationAndDisablesTheForms)
{
    TForm* form = NewShownForm();
    gSeenBox = {};
    gProbedForm = form;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &ProbeAndClose);
    // Blocks until the timer's callback has posted IDOK, which is where the expected answer comes
    // from.
    EXPECT_EQ(Application->MessageBox("Really?", "Question", MB_OKCANCEL), IDOK);
    KillTimer(nullptr, timer);
    EXPECT_EQ(gSeenBox.Text, "Really?");
    EXPECT_EQ(gSeenBox.Caption, "Question");
    EXPECT_FALSE(gProbedFormEnabled);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    form->Free();
}

TEST(ApplicationGdiObjects, AnotherProgramAskingIsToldTheObjectsTheLibraryHolds)
{
    // Registering the same name gives the same message number in every program of the session,
    // which lets another process ask. Here the test asks its own application window.
    const UINT ask = RegisterWindowMessageA("SkyvaneGdiObjects");
    const auto told = [&] { return static_cast<int>(SendMessageA(Application->Handle(), ask, 0, 0)); };
    EXPECT_EQ(told(), GdiHandleCounts().Total());
    const int before = told();
    auto* bitmap = new TBitmap;
    // The size is what the test relies on to make the bitmap hold one GDI object; freeing it must
    // bring the count back to where it was.
    bitmap->SetSize(8, 8);
    EXPECT_EQ(told(), before + 1);
    bitmap->Free();
    EXPECT_EQ(told(), before);
}

TEST(ApplicationTimerGaps, AnotherProgramAskingIsToldHowLateTheFastTimersTicked)
{
    const UINT ask = RegisterWindowMessageA("SkyvaneLongestTimerGap");
    // The WParam is the longest timer interval the question covers: 10 asks about the 10 ms timer,
    // while 20 takes in the 20 ms timer as well.
    const auto told = [&](unsigned maxInterval) {
        return static_cast<unsigned>(SendMessageA(Application->Handle(), ask, maxInterval, 0));
    };
    auto* fast = new TTimer(nullptr);
    fast->SetInterval(10);
    auto* slow = new TTimer(nullptr);
    slow->SetInterval(20);
    int fastTicks = 0, slowTicks = 0;
    struct TCounter {
        int* Ticks;
        void Tick(TObject*) { ++*Ticks; }
    } fastCounter{&fastTicks}, slowCounter{&slowTicks};
    fast->OnTimer = TNotifyEvent(&fastCounter, &TCounter::Tick);
    slow->OnTimer = TNotifyEvent(&slowCounter, &TCounter::Tick);
    told(UINT_MAX);  // forget what other tests' timers did
    // Both timers must have ticked before the pause, so that each gap has a tick to start from.
    ASSERT_TRUE(PumpUntil([&] { return fastTicks >= 2 && slowTicks >= 2; }, 5000));
    const int fastBefore = fastTicks, slowBefore = slowTicks;
    Sleep(300);  // the thread busy: no tick can come
    // Waits for the late tick of each timer, so that both gaps have ended before the questions are
    // asked.
    ASSERT_TRUE(PumpUntil([&] { return fastTicks > fastBefore && slowTicks > slowBefore; }, 5000));
    EXPECT_GE(told(10), 300u) << "the fast timer's late tick";
    EXPECT_EQ(told(10), 0u) << "asking starts the count again";
    // The slow timer's gap has to survive the two questions with 10 above, which reset only what
    // they covered.
    EXPECT_GE(told(20), 300u) << "a slower timer is told only when asked for";
    fast->Free();
    slow->Free();
}

TEST(AllocateHWnd, EveryMessageGoesToTheMethodWhichMayDeallocateItsWindow)
{
    std::vector<UINT> seen;
    HWND window = nullptr;
    // The lambda takes `window` by reference because the handle is known only once AllocateHWnd
    // has returned.
    window = AllocateHWnd([&](TMessage& m) {
        seen.push_back(m.Msg);
        if (m.Msg == WM_APP) m.Result = 7;
        if (m.Msg == WM_APP + 1) DeallocateHWnd(window);
    });
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(SendMessageA(window, WM_APP, 0, 0), 7);
    PostMessageA(window, WM_APP + 1, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
    ASSERT_GE(seen.size(), 2u);
    // The first message recorded is the one the test sent, so the messages of the window's
    // creation must not have reached the method.
    EXPECT_EQ(seen[0], static_cast<UINT>(WM_APP));
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_APP + 1)), seen.end());
    // A null handle has to be accepted; the call merely has to return.
    DeallocateHWnd(nullptr);
}

TEST(AllocateHWnd, AMessageOnlyWindowIsNoTopLevelWindowAndATopLevelOneHearsBroadcasts)
{
    std::vector<UINT> heardByTopLevel, heardByMessageOnly;
    HWND topLevel = AllocateHWnd([&](TMessage& m) { heardByTopLevel.push_back(m.Msg); });
    HWND messageOnly =
        AllocateHWnd([&](TMessage& m) { heardByMessageOnly.push_back(m.Msg); }, THiddenWindowKind::MessageOnly);
    struct TFound {
        HWND Wanted;
        bool Found = false;
    };
    // EnumWindows does not list message-only windows, which is what tells the two kinds apart.
    const auto amongTopLevel = [](HWND window) {
        TFound found{window};
        EnumWindows(
            [](HWND w, LPARAM context) -> BOOL {
                auto* f = reinterpret_cast<TFound*>(context);
                if (w == f->Wanted) f->Found = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.Found;
    };
    EXPECT_TRUE(amongTopLevel(topLevel));
    EXPECT_FALSE(amongTopLevel(messageOnly));
    // A name of the test's own keeps other broadcasts from being taken for this one.
    const UINT broadcast = RegisterWindowMessageA("SkyvaneHiddenWindowBroadcastTest");
    DWORD_PTR ignored = 0;
    // The limit of two seconds applies to each window, and hung windows are given up early, so
    // another program cannot block the test for good.
    SendMessageTimeoutA(HWND_BROADCAST, broadcast, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    const auto heard = [&](const std::vector<UINT>& messages) {
        return std::find(messages.begin(), messages.end(), broadcast) != messages.end();
    };
    EXPECT_TRUE(heard(heardByTopLevel));
    EXPECT_FALSE(heard(heardByMessageOnly));
    EXPECT_EQ(SendMessageA(messageOnly, WM_NULL, 0, 0), 0) << "what is sent to it still arrives";
    EXPECT_FALSE(heardByMessageOnly.empty());
    DeallocateHWnd(topLevel);
    DeallocateHWnd(messageOnly);
}

TEST(AllocateHWnd, ATimersWindowIsMessageOnly)
{
    // Message-only windows are found under HWND_MESSAGE, not by enumerating the thread's windows,
    // so they are walked by class name, each search starting after the window found last.
    const auto messageOnly = [] {
        int n = 0;
        for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, "TPUtilWindow", nullptr); w;
             w = FindWindowExA(HWND_MESSAGE, w, "TPUtilWindow", nullptr))
            ++n;
        return n;
    };
    const auto topLevel = [] {
        int n = 0;
        // The comma expression counts the window and then yields TRUE, which keeps the enumeration
        // going.
        EnumThreadWindows(
            GetCurrentThreadId(), [](HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count), TRUE; },
            reinterpret_cast<LPARAM>(&n));
        return n;
    };
    // Other windows of both kinds may exist already, so the test compares with these counts rather
    // than with fixed numbers.
    const int topLevelBefore = topLevel(), messageOnlyBefore = messageOnly();
    auto* timer = new TTimer(nullptr);
    EXPECT_EQ(topLevel(), topLevelBefore) << "no top-level window for a timer";
    EXPECT_EQ(messageOnly(), messageOnlyBefore + 1);
    timer->Free();
    EXPECT_EQ(messageOnly(), messageOnlyBefore);
}

namespace {

class TTicker : public TObject {
public:
    int Ticks = 0;
    TTimer* FreeOnTick = nullptr;
    void Tick(TObject* sender)
    {
        ++Ticks;
        if (FreeOnTick == sender) {
            // The null tells the waiting test that the tick came. Free comes last because the
            // sender must not be used after it.
            FreeOnTick = nullptr;
            static_cast<TTimer*>(sender)->Free();
        }
    }
};

}  // namespace

TEST(Timer, RunsOnTimerWhileEnabledAndCanBeFreedFromIt)
{
    TTicker ticker;
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(5);
    timer->OnTimer = TNotifyEvent(&ticker, &TTicker::Tick);
    EXPECT_TRUE(PumpUntil([&] { return ticker.Ticks >= 3; }));

    timer->SetEnabled(false);
    // Handles a tick that may have been waiting when the timer was disabled, so that the count
    // read next is settled.
    PumpMessages();
    const int ticks = ticker.Ticks;
    // Long enough for several ticks at the interval of 5 ms, had the timer still been running.
    Sleep(50);
    PumpMessages();
    EXPECT_EQ(ticker.Ticks, ticks) << "a disabled timer does not fire";

    timer->SetInterval(0);
    timer->SetEnabled(true);
    Sleep(50);
    PumpMessages();
    EXPECT_EQ(ticker.Ticks, ticks) << "interval 0 does not fire";

    // CountThreadWindows includes message-only windows; otherwise the loss of the timer's window
    // would not show.
    const int windows = CountThreadWindows();
    ticker.FreeOnTick = timer;
    // The timer is still enabled from the step before, so giving it an interval above 0 is enough
    // to make it tick again.
    timer->SetInterval(5);
    EXPECT_TRUE(PumpUntil([&] { return ticker.FreeOnTick == nullptr; }));
    PumpMessages();
    EXPECT_EQ(CountThreadWindows(), windows - 1) << "its hidden window went with it";
}

TEST(ScreenTest, KnowsTheScreenTheFormsAndTheCursors)
{
    EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(Screen->Height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(Screen->PixelsPerInch(), 0);
    // The old count is also the new form's index, as indexes start at 0: with two forms before,
    // the new one is Forms(2). Once it is freed, that index is out of range and must raise
    // EListError.
    const int forms = Screen->FormCount();
    TForm* form = NewShownForm();
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    EXPECT_EQ(Screen->Forms(forms), form);
    form->Free();
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_THROW(Screen->Forms(forms), EListError);

    // The system's cursors are shared, so loading one again gives the same handle and the handles
    // can be compared.
    EXPECT_EQ(Screen->Cursors(crHourGlass), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    EXPECT_EQ(Screen->Cursors(crDefault), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    EXPECT_EQ(Screen->Cursors(crNone), nullptr);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass));
    // Also keeps the hourglass from staying on for the tests that follow.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}
