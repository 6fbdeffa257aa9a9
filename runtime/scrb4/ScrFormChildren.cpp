// Watching the child windows of the saver form: each child created on it (and on those
// children) is subclassed so that its input reaches the form's rules too.
#include "classlib/controls/WinControl.h"
#include "runtime/scrb4/MessageNames.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/ScrFormSettings.h"
#include "runtime/scrb4/Trace.h"

#include <map>

namespace {

WNDPROC CurrentWndProc(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// The children each form watches, so that a form destroyed before them can let them go.
std::multimap<const TScrForm*, HWND>& WatchedChildren()
{
    // Several children can belong to one form, hence a multimap keyed by the form.
    static std::multimap<const TScrForm*, HWND> watched;
    return watched;
}

void ForgetWatchedChild(const TScrForm* form, HWND child)
{
    auto [first, last] = WatchedChildren().equal_range(form);
    for (auto it = first; it != last; ++it)
        if (it->second == child) {
            // Erasing invalidates the iterator, so the loop must end here; a child is entered once
            // per watch, so nothing is left to find.
            WatchedChildren().erase(it);
            return;
        }
}

// Ends the watch of one child: its own procedure back (unless someone replaced ours since)
// and the form's pointer gone.
void Unwatch(HWND child)
{
    // If another procedure sits on top, putting the old one back would cut it off. The saved
    // procedure then stays in its property, because ours may still be called and needs it to pass
    // messages on.
    if (CurrentWndProc(child) == &ScrChildWatchWndProc) {
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(child, kScrChildWatchWndProcProp)));
        RemovePropA(child, kScrChildWatchWndProcProp);
    }
    RemovePropA(child, kScrChildWatchRootProp);
}

}  // namespace

void TScrForm::ReleaseWatchedChildren()
{
    // A handle may be dead or reused by now, so the property must still name this form. Unwatch
    // does not touch the map, which keeps the iteration valid until the erase after it.
    auto [first, last] = WatchedChildren().equal_range(this);
    for (auto it = first; it != last; ++it)
        if (IsWindow(it->second) && GetPropA(it->second, kScrChildWatchRootProp) == static_cast<HANDLE>(this))
            Unwatch(it->second);
    WatchedChildren().erase(this);
}

void TScrForm::ParentNotifyCheck(unsigned event, HWND child)
{
    // The low word holds the event. Button presses are reported by the same message and are
    // ignored here.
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
            // Both properties are stored before the procedure is swapped, since the new one reads
            // them from its first message on; without the saved procedure it would fall back to
            // DefWindowProcA.
            SetPropA(child, kScrChildWatchWndProcProp, reinterpret_cast<HANDLE>(CurrentWndProc(child)));
            SetPropA(child, kScrChildWatchRootProp, static_cast<HANDLE>(this));
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrChildWatchWndProc));
            WatchedChildren().emplace(this, child);
        }
    } else if (watched) {
        if (CurrentWndProc(child) != &ScrChildWatchWndProc)
            ScrDebug(tlMsg, "SaverForm: parent-notiy oops! someone has snitched our wndproc!");
        // The form is taken from the property, as the notice may reach a different one, and must
        // be read before Unwatch removes it.
        ForgetWatchedChild(static_cast<const TScrForm*>(GetPropA(child, kScrChildWatchRootProp)), child);
        Unwatch(child);
    }
    ScrDebug(tlMsg, "SaverForm: parent-notify " + description);
}

bool TScrForm::ChildWindowProc(HWND window, TMessage& message)
{
    TWinControl* control = FindControl(window);
    ScrDebug(tlAll, FNesting + ScrModeName(FMode) + "-" + (control ? control->Name() : std::string("child")) + " " +
                        MessageName(message.Msg));
    // A false answer from the query exempts the message from the input rules, yet the child still
    // receives it.
    if (HandleChildMessageQuery(control, window, message)) return CommonWndProc(window, message);
    return true;
}

LRESULT CALLBACK ScrChildWatchWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Both values are read before anything is handled, so passOn still reaches the child's own
    // procedure if the watch ends during this call.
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
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_SETCURSOR: {
        if (!root) return passOn();
        TMessage message{msg, wParam, lParam, 0};
        // The child's procedure runs only if the form did not claim the message; otherwise the
        // form's result is returned.
        const LRESULT result = root->ChildWindowProc(window, message) ? passOn() : message.Result;
        // A child's message does not set FInWndProc, so an action it caused is posted here, unless
        // the form is itself in the middle of a message.
        root->DoScrAction();
        return result;
    }
    }
    return passOn();
}
