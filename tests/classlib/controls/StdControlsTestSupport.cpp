/*
 * Starts the application for the tests, gives each test a fresh form and feeds input to controls.
 * StartTestApplication must run before a form is made, which the fixture's SetUp sees to. Input
 * takes two routes: the Post functions put messages straight into a window's queue, while SendKey
 * and ClickAt go through the system's input and depend on focus or cursor position. Apart from
 * TypeText, which pumps itself, they return before the input is handled, so the caller must call
 * Pump or WaitFor before checking results.
 */
#include "StdControlsTestSupport.h"


namespace {

class TExceptionFailure {
public:
    void Handle(TObject* sender, const std::exception& e)
    {
        ADD_FAILURE() << "exception in a window procedure: " << e.what();
    }
};

// Global because the application's event keeps a pointer to it after StartTestApplication returns.
TExceptionFailure gExceptionFailure;

}  // namespace

void StartTestApplication()
{
    static bool started = false;
    if (started) return;
    started = true;
    // The test program's main may have done this already.
    Application->Initialize();
    // A handler that is already installed is kept.
    if (!Application->OnException) Application->OnException = TExceptionEvent(&gExceptionFailure, &TExceptionFailure::Handle);
}

void Pump() { Application->ProcessMessages(); }

bool WaitFor(const std::function<bool()>& done, int ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps. On timeout the condition
        // is asked once more, so a last-moment success still counts.
        if (GetTickCount() - start > static_cast<DWORD>(ms)) return done();
        Application->ProcessMessages();
        Sleep(5);
    }
    return true;
}

void TStdControlsTest::SetUp()
{
    StartTestApplication();
    Form = new TForm(Application, 0);
    Form->SetBounds(100, 100, 400, 300);
    Form->SetCaption("Standard controls");
}

void TStdControlsTest::TearDown()
{
    if (Form) Form->Free();
    Form = nullptr;
    Pump();
}

void TStdControlsTest::ShowForm()
{
    Form->Show();
    SetForegroundWindow(Form->Handle());
    SetActiveWindow(Form->Handle());
    Pump();
}

namespace {

LPARAM KeyData(WORD vk, bool up)
{
    const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    // Repeat count 1 in the low word and the scan code from bit 16: scan code 0x53 gives
    // 0x00530001. A release also sets bits 30 and 31.
    LPARAM data = 1 | (static_cast<LPARAM>(scan) << 16);
    if (up) data |= (1u << 30) | (1u << 31);
    return data;
}

}  // namespace

void PostKey(HWND window, WORD vk)
{
    PostMessageA(window, WM_KEYDOWN, vk, KeyData(vk, false));
    PostMessageA(window, WM_KEYUP, vk, KeyData(vk, true));
}

// The cast keeps characters above 127 from being sign-extended: 0xE4 stays 0xE4.
void PostChar(HWND window, char ch) { PostMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1); }

void TypeText(TCustomEdit* edit, const std::string& text)
{
    edit->SetFocus();
    edit->SelectAll();
    PostKey(edit->Handle(), VK_DELETE);
    for (char ch : text) PostChar(edit->Handle(), ch);
    Pump();
}

void PostSysChar(HWND window, char ch)
{
    PostMessageA(window, WM_SYSCHAR, static_cast<unsigned char>(ch), 1 | (1 << 29));
}

void SendKey(WORD vk, bool shift)
{
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) key(VK_SHIFT, false);
    key(vk, false);
    key(vk, true);
    if (shift) key(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickAt(HWND window, int x, int y, bool right)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    // The button events carry no position and act where the cursor is, so it must move first.
    SetCursorPos(p.x, p.y);
    INPUT inputs[2]{};
    for (auto& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}
