/*
 * Shows the application's icon centred in a child window filled with the desktop colour.
 * DefaultPreviewWindow registers the window class when needed and passes the main-preview flag as
 * the creation parameter. The window procedure stores that flag with the window and, when the
 * window is destroyed, uses it to decide whether the run ends too.
 */
#include "runtime/scrb4/DefaultPreview.h"

#include "classlib/controls/Application.h"
#include "runtime/scrb4/Trace.h"

namespace {

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

void PaintIcon(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    // A client area 152 wide and an icon 32 wide give x = 60; a smaller client area gives a
    // negative x, and the icon is clipped evenly.
    const int x = (client.right - GetSystemMetrics(SM_CXICON)) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON)) / 2;
    DrawIcon(dc, x, y, Application->IconHandle());
    EndPaint(window, &paint);
}

LRESULT CALLBACK DefaultPreviewWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Nothing may unwind through the system's frames.
    try {
        switch (msg) {
        case WM_CREATE:
            // Until this message the stored value is 0, which reads as "not the main preview".
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
            break;
        case WM_DESTROY:
            // The main preview's window is the run: it ends with it.
            if (GetWindowLongPtrA(window, GWLP_USERDATA) != 0) ScrDebugTerminate();
            break;
        case WM_PAINT: PaintIcon(window); break;
        }
    } catch (...) {
        Application->HandleException(Application);
    }
    // Handled messages come here as well; after WM_PAINT the window is already validated, so
    // default painting has nothing left to do.
    return DefWindowProcA(window, msg, wParam, lParam);
}

bool RegisterDefaultPreviewClass()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // Registering a name twice fails, so later previews reuse the class.
    if (GetClassInfoExA(ProgramInstance(), kScrDefaultPreviewClass, &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefaultPreviewWndProc;
    wc.hInstance = ProgramInstance();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour as a class brush is given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1));
    wc.lpszClassName = kScrDefaultPreviewClass;
    return RegisterClassExA(&wc) != 0;
}

}  // namespace

HWND DefaultPreviewWindow(HWND parent, bool mainPreview)
{
    if (!RegisterDefaultPreviewClass()) {
        ScrDebug(tlErr, "Failed to register class for default window");
        ScrDebugTerminate();
        return nullptr;
    }
    RECT r{};
    // Screen coordinates, of which only the differences are used.
    GetWindowRect(parent, &r);
    HWND window = CreateWindowExA(0, kScrDefaultPreviewClass, "Preview", WS_CHILD | WS_VISIBLE, 0, 0, r.right - r.left,
                                  r.bottom - r.top, parent, nullptr, ProgramInstance(),
                                  reinterpret_cast<LPVOID>(static_cast<INT_PTR>(mainPreview ? 1 : 0)));
    if (window) ShowWindow(window, SW_SHOW);
    return window;
}
