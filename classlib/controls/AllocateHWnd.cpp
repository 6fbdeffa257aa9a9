#include "classlib/controls/AllocateHWnd.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/PaintScope.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/Exceptions.h"

namespace {

constexpr const char* kUtilityClass = "TPUtilWindow";

// The method of a window, kept until its last running call has returned (an object may
// deallocate its window from inside the method, a timer freed by its own OnTimer).
struct TUtilityWindow {
    TWndMethod Method;
    int Running = 0;
    bool Deallocated = false;
};

LRESULT CALLBACK UtilityWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* utility = reinterpret_cast<TUtilityWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // There is no record while the window is being created or destroyed; those messages get the
    // default handling.
    if (!utility || utility->Deallocated) return DefWindowProcA(window, msg, wParam, lParam);
    const TPaintScope paintWhenDone;  // a timer's handler moves controls
    TMessage message{msg, wParam, lParam, 0};
    ++utility->Running;
    // An exception must not unwind through the system's code that called this procedure.
    try {
        utility->Method(message);
    } catch (...) {
        Application->HandleException(nullptr);
    }
    // Calls nest when a method pumps messages. If the inner of two calls deallocates, its return
    // brings Running from 2 to 1, and the outer one deletes the record.
    if (--utility->Running == 0 && utility->Deallocated) delete utility;
    return message.Result;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method, THiddenWindowKind kind)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &UtilityWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kUtilityClass;
    RegisterWindowClassOnce(wc);
    HWND parent = kind == THiddenWindowKind::MessageOnly ? HWND_MESSAGE : nullptr;
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilityClass, "", WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                                  instance, nullptr);
    if (!window) throw EInvalidOperation("Cannot create a utility window");
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TUtilityWindow{std::move(method)}));
    return window;
}

void DeallocateHWnd(HWND window)
{
    if (!window) return;
    auto* utility = reinterpret_cast<TUtilityWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Cleared before the window goes, so that the messages of its destruction no longer reach the
    // method.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    if (!utility) return;
    if (utility->Running > 0)
        utility->Deallocated = true;
    else
        delete utility;
}
