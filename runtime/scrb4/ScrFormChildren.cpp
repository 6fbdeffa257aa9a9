// Watching the child windows of the saver form: each child created on it (and on those
// children) is subclassed so that its input reaches the form's rules too.
#include "classlib/controls/WinControl.h"
#include "runtime/scrb4/MessageNames.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/ScrFormSettings.h"
#include "runtime/scrb4/Trace.h"

namespace {

WNDPROC CurrentWndProc(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

}  // namespace

void TScrForm::ParentNotifyCheck(unsigned event, HWND child)
{
    const unsigned what = LOWORD(event);
    if ((what != WM_CREATE && what != WM_DESTROY) || !ScrOptionsNow().Contains(scoHandlePanelsAlso)) return;
    std::string description = what == WM_CREATE ? "+ " : "- ";
    if (TWinControl* control = FindControl(child)) {
        description += control->Name();
    } else {
        char text[260] = {};
        GetWindowTextA(child, text, sizeof text);
        description += "hwnd:" + std::string(text);
    }
    if (!(GetWindowLongA(child, GWL_STYLE) & WS_CHILD)) {
        ScrDebug(tlMsg, description + " not a child");
        return;
    }
    // A grandchild's notice reaches the form both through its watched parent and directly:
    // each child is watched once.
    const bool watched = GetPropA(child, kScrChildWatchRootProp) != nullptr;
    if (what == WM_CREATE) {
        if (!watched) {
            SetPropA(child, kScrChildWatchWndProcProp, reinterpret_cast<HANDLE>(CurrentWndProc(child)));
            SetPropA(child, kScrChildWatchRootProp, static_cast<HANDLE>(this));
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrChildWatchWndProc));
        }
    } else if (watched) {
        if (CurrentWndProc(child) == &ScrChildWatchWndProc) {
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(child, kScrChildWatchWndProcProp)));
            RemovePropA(child, kScrChildWatchWndProcProp);
        } else {
            ScrDebug(tlMsg, "SaverForm: parent-notiy oops! someone has snitched our wndproc!");
        }
        RemovePropA(child, kScrChildWatchRootProp);
    }
    ScrDebug(tlMsg, "SaverForm: parent-notify " + description);
}

bool TScrForm::ChildWindowProc(HWND window, TMessage& message)
{
    TWinControl* control = FindControl(window);
    ScrDebug(tlAll, FNesting + ScrModeName(FMode) + "-" + (control ? control->Name() : std::string("child")) + " " +
                        MessageName(message.Msg));
    if (HandleChildMessageQuery(control, window, message)) return CommonWndProc(window, message);
    return true;
}

LRESULT CALLBACK ScrChildWatchWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kScrChildWatchWndProcProp));
    auto* root = static_cast<TScrForm*>(GetPropA(window, kScrChildWatchRootProp));
    const auto passOn = [&] {
        return previous ? CallWindowProcA(previous, window, msg, wParam, lParam)
                        : DefWindowProcA(window, msg, wParam, lParam);
    };
    switch (msg) {
    case WM_PARENTNOTIFY:
        if (root) root->ParentNotifyCheck(static_cast<unsigned>(wParam), reinterpret_cast<HWND>(lParam));
        return passOn();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_MOUSEMOVE:
    case WM_SETCURSOR: {
        if (!root) return passOn();
        TMessage message{msg, wParam, lParam, 0};
        const LRESULT result = root->ChildWindowProc(window, message) ? passOn() : message.Result;
        root->DoScrAction();
        return result;
    }
    }
    return passOn();
}
