// SaverProbe: what bench/saver.sh asks of a running saver from outside, under Wine.
//
//   SaverProbe window                  a bare full-screen window (nothing drawn but its colour):
//                                      what the saver's first frame is compared with; ends
//                                      after 3 s or at a key or click
//   SaverProbe frame <program> [args]  starts the program and prints "first-frame-ms N": the
//                                      time from its start until a new picture on the screen
//                                      stays put (the same in two samples 40 ms apart); then
//                                      waits for the program's end
//   SaverProbe objects <window class>  prints "gdi=N user=M" for the process showing a window
//                                      of that class: the GDI objects its class library holds
//                                      (asked by the "SkyvaneGdiObjects" message, since Wine's
//                                      GetGuiResources answers 0) and its windows
//   SaverProbe gap <window class>      prints "longest-gap-ms N": the longest time between two
//                                      ticks of the program's timers of at most 50 ms (the
//                                      greeting's steps) since it was last asked
//
// The screen is sampled every 10 ms or so: sampling without a pause would take the processor
// from the program being timed and make its start look slower than a user sees it.
#include <windows.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Three 16 x 16 blocks of the screen: the middle and two diagonal quarters.
constexpr int kBlock = 16;
using TSample = std::array<std::vector<DWORD>, 3>;

TSample Sample()
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const POINT at[3] = {{w / 2, h / 2}, {w / 4, h / 4}, {3 * w / 4, 3 * h / 4}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kBlock;
    info.bmiHeader.biHeight = -kBlock;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    TSample sample;
    for (int i = 0; i < 3; ++i) {
        BitBlt(memory, 0, 0, kBlock, kBlock, screen, at[i].x, at[i].y, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        sample[i].assign(pixels, pixels + kBlock * kBlock);
        for (DWORD& p : sample[i]) p &= 0xFFFFFF;
    }
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return sample;
}

int CountSame(const TSample& a, const TSample& b)
{
    int same = 0;
    for (int i = 0; i < 3; ++i) same += a[i] == b[i];
    return same;
}

int Frame(int argc, char** argv)
{
    std::string commandLine = std::string("\"") + argv[2] + "\"";  // the program; its switches as they are
    for (int i = 3; i < argc; ++i) commandLine += std::string(" ") + argv[i];
    const TSample before = Sample();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto start = TClock::now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("error: cannot start %s (%lu)\n", commandLine.c_str(), GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    // A change of every block that the next sample 40 ms later still shows (a moving text may
    // cross one block): the first frame, timed when it was first seen.
    const auto deadline = start + std::chrono::seconds(60);
    while (TClock::now() < deadline) {
        const auto seen = TClock::now();
        const TSample now = Sample();
        if (CountSame(now, before) == 0) {
            Sleep(40);
            if (CountSame(Sample(), now) >= 2) {
                const auto ms = std::chrono::duration<double, std::milli>(seen - start).count();
                std::printf("first-frame-ms %.0f\n", ms);
                std::fflush(stdout);
                // Stays with the program until it ends: a saver whose starter went away
                // would be ended with it.
                WaitForSingleObject(process.hProcess, INFINITE);
                CloseHandle(process.hProcess);
                return 0;
            }
        }
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) break;
    }
    std::printf("error: no frame within 60 s\n");
    CloseHandle(process.hProcess);
    return 1;
}

LRESULT CALLBACK BareWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_TIMER: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, msg, wParam, lParam);
    }
}

int BareWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BareWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "SaverProbeWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    SetTimer(window, 1, 3000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

struct TWindowCount {
    DWORD Process;
    int Windows = 0;
    HWND Application = nullptr;
};

BOOL CALLBACK CountChild(HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count), TRUE; }

BOOL CALLBACK CountTopLevel(HWND window, LPARAM context)
{
    auto* count = reinterpret_cast<TWindowCount*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != count->Process) return TRUE;
    ++count->Windows;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count->Windows));
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "TApplication") count->Application = window;
    return TRUE;
}

// The windows of the process showing a window of the class, and its application window.
bool CountWindows(const char* windowClass, TWindowCount& count)
{
    HWND shown = FindWindowA(windowClass, nullptr);
    if (!shown) {
        std::printf("error: no window of class %s\n", windowClass);
        return false;
    }
    GetWindowThreadProcessId(shown, &count.Process);
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return true;
}

// Asks the application window the registered message; false when it does not answer.
bool AskApplication(const TWindowCount& count, const char* message, WPARAM wParam, DWORD_PTR& answer)
{
    return count.Application && SendMessageTimeoutA(count.Application, RegisterWindowMessageA(message), wParam, 0,
                                                    SMTO_ABORTIFHUNG, 5000, &answer);
}

int Objects(const char* windowClass)
{
    TWindowCount count{};
    if (!CountWindows(windowClass, count)) return 1;
    DWORD_PTR gdi = 0;
    if (!AskApplication(count, "SkyvaneGdiObjects", 0, gdi)) {
        std::printf("error: the process did not tell its GDI objects\n");
        return 1;
    }
    std::printf("gdi=%lu user=%d\n", static_cast<unsigned long>(gdi), count.Windows);
    return 0;
}

int Gap(const char* windowClass)
{
    TWindowCount count{};
    if (!CountWindows(windowClass, count)) return 1;
    DWORD_PTR gap = 0;
    if (!AskApplication(count, "SkyvaneLongestTimerGap", 50, gap)) {
        std::printf("error: the process did not tell its timers' gaps\n");
        return 1;
    }
    std::printf("longest-gap-ms %lu\n", static_cast<unsigned long>(gap));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "window") return BareWindow();
    if (mode == "frame" && argc > 2) return Frame(argc, argv);
    if (mode == "objects" && argc > 2) return Objects(argv[2]);
    if (mode == "gap" && argc > 2) return Gap(argv[2]);
    std::printf("usage: SaverProbe window | frame <program> [args] | objects <window class> | gap <window class>\n");
    return 2;
}
