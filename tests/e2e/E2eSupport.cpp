/*
 * Runs the saver as a separate process and lets a test steer and watch it from outside. A test's
 * property lines become a form description, which reaches the saver through an environment
 * variable; what the saver does comes back as debug output and as its top-level windows, both
 * picked out by process id. Because the saver runs on its own, the waiting functions give up after
 * a time limit and report that by their result. Other helpers play a foreign program's window,
 * send mouse and keyboard input, or change the registry and system folder for as long as an object
 * lives.
 */
#include "E2eSupport.h"

#include <atomic>

namespace e2e {

namespace {

// Settings puts these lines before the test's own, so a test replaces a default by naming the same
// property again, as the debugger tests do with FormConfig.FormClassName. The later line has to
// win.
const std::vector<std::string> kDefaultControl = {
    "FormFullScreen.FormClassName = 'TE2eSaverForm'",
    "FormConfig.FormClassName = 'TE2eDialog'",
    "FormActiveConfig.FormClassName = 'TE2eDialog'",
    "FormPwordChange.FormClassName = 'TE2eDialog'",
    "DebugLevel = dlRelease",
    "DebugLogLevel = tlMsg",
};

// In milliseconds, the limit for each wait on the saver.
constexpr DWORD kWait = 20000;

// Tests the condition before looking at the time, so even a limit of 0 tests it once. Only the
// sleeps are counted: 20000 ms means 400 sleeps and 401 tests, and a slow condition makes the wait
// longer.
bool Wait(const std::function<bool()>& condition, DWORD milliseconds = kWait)
{
    for (DWORD waited = 0;; waited += 50) {
        if (condition()) return true;
        if (waited >= milliseconds) return false;
        Sleep(50);
    }
}

}  // namespace

std::string SaverPath() { return testsupport::ProgramFolder() + "\\E2eSaver.scr"; }

// Writes the text form of a component with one ScrControl1 inside it. Properties go in unchecked
// and in the given order, so string values must already carry their single quotes.
std::string BareSettings(const std::vector<std::string>& controlProperties)
{
    std::string text = "object E2eSettings: TE2eSettings\r\n  object ScrControl1: TScrControl\r\n";
    for (const std::string& property : controlProperties) text += "    " + property + "\r\n";
    return text + "  end\r\nend\r\n";
}

std::string Settings(const std::vector<std::string>& controlProperties)
{
    std::vector<std::string> all = kDefaultControl;
    all.insert(all.end(), controlProperties.begin(), controlProperties.end());
    return BareSettings(all);
}

namespace {

// Takes the environment by value, so the entry is added to a copy and the caller can use its own
// list for another run.
Environment WithSettings(const std::string& settings, Environment environment)
{
    environment.emplace_back("SKYVANE_E2E_SETTINGS", settings);
    return environment;
}

}  // namespace

SaverRun::SaverRun(DebugOutputCapture& capture, const std::string& arguments, const std::string& settings,
                   const Environment& environment)
    : FCapture(capture),
      FCommandLine("\"" + SaverPath() + "\"" + (arguments.empty() ? "" : " " + arguments)),
      FProcess(SaverPath(), arguments, {}, WithSettings(settings, environment))
{
}

std::vector<std::string> SaverRun::Trace() const { return FCapture.TextsOf(Id()); }

bool SaverRun::WaitForTrace(const std::string& line) const
{
    return FCapture.WaitForText(Id(), line, std::chrono::milliseconds(kWait));
}

bool SaverRun::WaitForTraceTimes(const std::string& line, int times) const
{
    // Counts the whole trace afresh on each poll. Lines must match exactly, and more than the
    // wanted number also passes.
    return Wait([&] {
        int seen = 0;
        for (const std::string& text : Trace())
            if (text == line) ++seen;
        return seen >= times;
    });
}

std::string SaverRun::WaitForTraceStarting(const std::string& prefix) const
{
    std::string found;
    // The match is stored by the lambda, so the result of WaitFor is not needed: an empty string
    // tells the caller that no such line came in time.
    FCapture.WaitFor(
        Id(),
        [&](const std::string& line) {
            if (line.rfind(prefix, 0) != 0) return false;
            found = line;
            return true;
        },
        std::chrono::milliseconds(kWait));
    return found;
}

std::vector<HWND> SaverRun::Windows() const { return testsupport::TopLevelWindowsOf(Id()); }

// Stops early when the saver has ended, so a crash does not cost the full wait. Null means that it
// ended or that time ran out; of several matching windows the last one listed is returned.
HWND SaverRun::WaitForWindow(const std::string& className) const
{
    HWND found = nullptr;
    Wait([&] {
        for (HWND window : Windows())
            if (IsWindowVisible(window) && testsupport::WindowClassName(window) == className) found = window;
        return found != nullptr || !Running();
    });
    return found;
}

// #32770 is the window class of every standard Windows dialog, so an ordinary dialog of the saver
// matches too.
HWND SaverRun::WaitForMessageBox() const { return WaitForWindow("#32770"); }

MessageBoxTexts ReadMessageBox(HWND box)
{
    // A message longer than 511 characters is cut to fit.
    char text[512] = {};
    // The message of a message box is its static control 0xFFFF.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return {testsupport::WindowText(box), text};
}

// Posts instead of sending, so the test is not held up while the dialog acts on the click. A
// dialog without a control of this id gets the command message such a button would have caused.
void PressButton(HWND dialog, int id)
{
    if (HWND button = GetDlgItem(dialog, id))
        PostMessageA(button, BM_CLICK, 0, 0);
    else
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

namespace {

// The default handling posts no WM_QUIT when the window is destroyed, so the thread's loop goes on
// until the destructor ends it.
LRESULT CALLBACK ForeignWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, msg, wParam, lParam);
}

// Posted to the window's thread: wParam is how long it stays busy before destroying the window.
constexpr UINT kBusyThenDestroy = WM_APP + 1;

}  // namespace

// The window gets its own thread because only the creating thread can handle its messages. It can
// then answer the saver while the test itself is blocked in a wait.
ForeignWindow::ForeignWindow(RECT place)
{
    // The thread refers to this local variable, so the constructor may not return before it is
    // set. Setting it last also guarantees that FThreadId and FWindow are filled in by then.
    std::atomic<bool> ready = false;
    FThread = std::thread([this, place, &ready] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ForeignWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "E2eForeignWindow";
        // For a second ForeignWindow this fails because the class is already registered; the
        // existing class is then used.
        RegisterClassA(&wc);
        FThreadId = GetCurrentThreadId();
        // The rectangle holds edges while the call wants a size: {100, 100, 420, 340} makes a
        // window of 320 by 240.
        FWindow = CreateWindowExA(0, "E2eForeignWindow", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ready = true;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            // A message posted to a thread has no window, so DispatchMessage would deliver it
            // nowhere; it must be handled in the loop. During the sleep the thread answers no
            // messages, which is what makes the window look busy.
            if (!msg.hwnd && msg.message == kBusyThenDestroy) {
                Sleep(static_cast<DWORD>(msg.wParam));
                DestroyWindow(FWindow);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DestroyWindow(FWindow);
    });
    while (!ready) Sleep(10);
}

ForeignWindow::~ForeignWindow()
{
    // WM_QUIT makes GetMessage return 0 and ends the loop. The join must follow, since the thread
    // uses this object's members; it can last as long as a busy period still running.
    PostThreadMessageA(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
}

void ForeignWindow::BusyThenDestroy(DWORD milliseconds)
{
    PostThreadMessageA(FThreadId, kBusyThenDestroy, milliseconds, 0);
}

// The window handle in decimal, the form in which it follows /p on the saver's command line.
std::string ForeignWindow::Number() const { return std::to_string(reinterpret_cast<std::uintptr_t>(FWindow)); }

namespace {

void Send(INPUT input)
{
    // SendInput only queues the event. The pause gives the receiving program time to act on it
    // before the next one.
    SendInput(1, &input, sizeof input);
    Sleep(30);
}

INPUT MouseInput(DWORD flags, LONG x = 0, LONG y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return input;
}

}  // namespace

void MovePointerTo(int x, int y)
{
    POINT from{};
    GetCursorPos(&from);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // Four moves give the windows a path instead of one jump: from 0 to 100 the pointer stops at
    // 25, 50, 75 and 100. Multiplying before dividing makes the last step land exactly on the
    // target.
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        const int px = from.x + (x - from.x) * step / kSteps, py = from.y + (y - from.y) * step / kSteps;
        // Absolute positions run from 0 to 65535 across the primary screen. Adding half the screen
        // size rounds the result: on a width of 1024, pixel 1023 gives 65535 and pixel 512 gives
        // 32800.
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (px * 65535 + cx / 2) / (cx - 1),
                        (py * 65535 + cy / 2) / (cy - 1)));
    }
}

void ClickLeft()
{
    Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
    Send(MouseInput(MOUSEEVENTF_LEFTUP));
}

void ClickRight()
{
    Send(MouseInput(MOUSEEVENTF_RIGHTDOWN));
    Send(MouseInput(MOUSEEVENTF_RIGHTUP));
}

void PressKey(WORD virtualKey)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    Send(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(input);
}

RECT WindowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

LONG Style(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ExStyle(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

namespace {
constexpr const char* kScreenSaversKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
}

ScreenSaverSetting::ScreenSaverSetting(const char* name, DWORD value) : FName(name)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return;
    DWORD size = sizeof FOld;
    // The old value must be read before the new one is written. FHad records whether there was
    // one, so the destructor knows whether to write it back or delete the value.
    FHad = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld), &size) == ERROR_SUCCESS;
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// Two objects for the same value must go in the reverse order of their making, as nested scopes
// do, or the older value is not the one left behind.
ScreenSaverSetting::~ScreenSaverSetting()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, KEY_ALL_ACCESS, &key)) return;
    if (FHad)
        RegSetValueExA(key, FName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&FOld), sizeof FOld);
    else
        RegDeleteValueA(key, FName.c_str());
    RegCloseKey(key);
}

DesktopSetting::DesktopSetting(const char* name, DWORD value) : FName(name)
{
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey,
                        nullptr))
        return;
    RegSetValueExA(FKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

DesktopSetting::~DesktopSetting()
{
    // Without an open key the constructor wrote nothing, so there is nothing to undo.
    if (!FKey) return;
    RegDeleteValueA(FKey, FName.c_str());
    RegCloseKey(FKey);
}

namespace {
// Wine looks up settings for a single program by its file name, so the last part must match the
// name in SaverPath.
constexpr const char* kSaverAppDefaultsKey = "Software\\Wine\\AppDefaults\\E2eSaver.scr";
}

Windows98::Windows98()
{
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSaverAppDefaultsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey,
                        nullptr))
        return;
    // The size counts the terminating null: five letters and one more byte.
    RegSetValueExA(FKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
}

Windows98::~Windows98()
{
    if (!FKey) return;
    RegCloseKey(FKey);
    // Deleting the key takes the Version value with it, so later runs of the saver see Wine's
    // usual Windows version again.
    RegDeleteKeyA(HKEY_CURRENT_USER, kSaverAppDefaultsKey);
}

PasswordProvider::PasswordProvider()
{
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // Zero means failure, and a length of MAX_PATH or more means the folder did not fit the
    // buffer, so no path is built from it.
    if (length == 0 || length >= MAX_PATH) return;
    FTarget = std::string(folder, length) + "\\PASSWORD.CPL";
    // The build leaves the stand-in beside the test programs.
    FInstalled = CopyFileA((testsupport::ProgramFolder() + "\\PASSWORD.CPL").c_str(), FTarget.c_str(), FALSE) != FALSE;
}

PasswordProvider::~PasswordProvider()
{
    // The loop below tries 50 times, 20 ms apart, so it gives up after about a second.
    if (!FInstalled) return;
    // A saver that was killed may not have let go of the file yet.
    for (int attempt = 0; attempt < 50 && !DeleteFileA(FTarget.c_str()); ++attempt) Sleep(20);
}

// The answer only takes effect when this environment is handed to the run being started.
Environment PasswordProvider::Answering(bool accept) { return {{"SKYVANE_PWD_ANSWER", accept ? "1" : "0"}}; }

}  // namespace e2e
