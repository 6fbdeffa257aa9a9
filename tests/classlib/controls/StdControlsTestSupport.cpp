#include "StdControlsTestSupport.h"

#include <fstream>

namespace {

class TExceptionFailure {
public:
    void Handle(TObject* sender, const std::exception& e)
    {
        ADD_FAILURE() << "exception in a window procedure: " << e.what();
    }
};

TExceptionFailure gExceptionFailure;

}  // namespace

void StartTestApplication()
{
    static bool started = false;
    if (started) return;
    started = true;
    // The test program's main may have done this already.
    Application->Initialize();
    if (!Application->OnException) Application->OnException = TExceptionEvent(&gExceptionFailure, &TExceptionFailure::Handle);
}

void Pump() { Application->ProcessMessages(); }

bool WaitFor(const std::function<bool()>& done, int ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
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

void PostChar(HWND window, char ch) { PostMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1); }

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

void ClickAt(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    INPUT inputs[2]{};
    for (auto& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

std::string ScreenshotPath(const std::string& name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.erase(folder.find_last_of("\\/"));  // .../bin
    folder.erase(folder.find_last_of("\\/"));  // the build folder
    folder += "\\screenshots";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name;
}

bool SaveWindowImage(HWND window, const std::string& path)
{
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
    const DWORD size = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + size;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), size);
    const bool ok = out.good();
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
