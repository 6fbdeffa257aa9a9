// TWinControl: its window. Creation through CreateParams, the window procedures that route
// messages to WndProc, the message handlers, buffered painting and the keyboard.
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/PaintBuffer.h"
#include "classlib/controls/PaintScope.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/WinControl.h"

namespace {

// The window property that ties a window to its control, for anyone looking at the window.
constexpr const char* kControlProp = "SkyvaneControl";

// The same tie, for this process: every message is routed through it, and under Wine reading a
// window property asks the window server each time.
std::unordered_map<HWND, TWinControl*>& ControlsByWindow()
{
    static std::unordered_map<HWND, TWinControl*> controls;
    return controls;
}

TWinControl* ControlOf(HWND window)
{
    const auto& controls = ControlsByWindow();
    const auto found = controls.find(window);
    return found == controls.end() ? nullptr : found->second;
}

// The control whose window CreateWindowEx is making; its first message claims it.
TWinControl* gCreationControl = nullptr;
int gLiveWindows = 0;
UINT_PTR gNextChildId = 100;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

}  // namespace

LRESULT CALLBACK InitWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Every message of a control's window, after the first, comes through here.
LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = ControlOf(window);
    if (!control) return DefWindowProcA(window, msg, wParam, lParam);
    const TPaintScope paintWhenDone;
    TMessage message{msg, wParam, lParam, 0};
    TWinControl::TDispatchFrame frame{control->FDispatchFrames, false};
    control->FDispatchFrames = &frame;
    try {
        control->WndProc(message);
    } catch (...) {
        // Exceptions never travel through Win32's frames.
        Application->HandleException(frame.Dead ? nullptr : control);
    }
    if (frame.Dead) return message.Result;  // freed while handling its message
    control->FDispatchFrames = frame.Outer;
    if (!frame.Outer && control->FFreeAfterDispatch) {
        control->FFreeAfterDispatch = false;
        control->Free();
    }
    return message.Result;
}

LRESULT CALLBACK InitWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = gCreationControl;
    if (!control) return DefWindowProcA(window, msg, wParam, lParam);  // not made by a control
    gCreationControl = nullptr;
    control->AttachHandle(window);
    return StdWndProc(window, msg, wParam, lParam);
}

TWinControl* FindControl(HWND window)
{
    if (!window) return nullptr;
    return ControlOf(window);
}

TWinControl* FindNearestControl(HWND window)
{
    TWinControl* control = nullptr;
    for (HWND w = window; w && !control; w = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        control = FindControl(w);
    return control;
}

int LiveControlWindowCount() { return gLiveWindows; }

TWinControl::~TWinControl()
{
    for (TDispatchFrame* frame = FDispatchFrames; frame; frame = frame->Outer) frame->Dead = true;
    // Deleted without Free(): the derived parts are gone, so the window must not reach them.
    if (FHandle) {
        HWND window = FHandle;
        DetachHandle();
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FDefWndProc));
        DestroyWindow(window);
    }
    // Leave the parent's lists here: the base destructor no longer knows this as windowed.
    if (FParent) {
        std::erase(FParent->FWinControls, this);
        std::erase(FParent->FTabList, this);
        FParent = nullptr;
    }
    for (TWinControl* child : FWinControls) child->FParent = nullptr;
    for (TControl* child : FControls) child->FParent = nullptr;
    FBrush->Free();
}

void TWinControl::AttachHandle(HWND window)
{
    FHandle = window;
    SetPropA(window, kControlProp, this);
    ControlsByWindow()[window] = this;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc));
    ++gLiveWindows;
}

void TWinControl::DetachHandle()
{
    if (!FHandle) return;
    RemovePropA(FHandle, kControlProp);
    ControlsByWindow().erase(FHandle);
    delete FPaintBuffer;
    FPaintBuffer = nullptr;
    FHandle = nullptr;
    FShowing = false;
    --gLiveWindows;
}

// -------------------------------------------------------------------------------- creation

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    if (FHandle) return;
    CreateWnd();
    SetZOrderPosition();
}

void TWinControl::CreateParams(TCreateParams& params)
{
    // A fresh record, still telling what it is asked for: a query must create nothing.
    const bool query = params.Query;
    params = TCreateParams{};
    params.Query = query;
    params.Caption = FText;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls)) {
        params.Style |= WS_CLIPCHILDREN;
        params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.WndParent = FParent ? FParent->FHandle : FParentWindow;
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    params.WindowClass.lpfnWndProc = &DefWindowProcA;
    params.WindowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    params.WindowClass.hbrBackground = nullptr;
    params.WindowClass.hInstance = Instance();
    params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& params, const char* className)
{
    // A measurement needs only the styles. Looking the class up would load the library that
    // provides it (the themed standard controls) for a window that may never be made.
    if (params.Query) return;
    WNDCLASSA original{};
    if (!GetClassInfoA(nullptr, className, &original) && !GetClassInfoA(Instance(), className, &original)) {
        HMODULE commonControls = GetModuleHandleA("comctl32.dll");
        if (!commonControls || !GetClassInfoA(commonControls, className, &original))
            throw EInvalidOperation("Window class " + std::string(className) + " for " + ClassName() + " not found");
    }
    WNDCLASSW wide{};
    const std::wstring wideName(className, className + std::strlen(className));
    if (GetClassInfoW(nullptr, wideName.c_str(), &wide) || GetClassInfoW(Instance(), wideName.c_str(), &wide) ||
        GetClassInfoW(GetModuleHandleA("comctl32.dll"), wideName.c_str(), &wide))
        FWideDefWndProc = wide.lpfnWndProc;
    params.WindowClass = original;
    params.WindowClass.style &= ~CS_GLOBALCLASS;
    params.WindowClass.hInstance = Instance();
}

namespace {

void RegisterControlClass(const TCreateParams& params)
{
    WNDCLASSA existing{};
    const char* name = params.WinClassName.c_str();
    if (GetClassInfoA(Instance(), name, &existing)) {
        if (existing.lpfnWndProc == &InitWndProc) return;
        UnregisterClassA(name, Instance());
    }
    WNDCLASSA wc = params.WindowClass;
    wc.lpfnWndProc = &InitWndProc;
    wc.hInstance = Instance();
    wc.lpszClassName = name;
    wc.lpszMenuName = nullptr;
    if (!RegisterClassA(&wc)) throw EInvalidOperation("Cannot register the window class " + params.WinClassName);
}

}  // namespace

void TWinControl::CreateWnd()
{
    if (FParent) FParent->HandleNeeded();
    TCreateParams params;
    FWideDefWndProc = nullptr;
    CreateParams(params);
    if (!params.WndParent && (params.Style & WS_CHILD))
        throw EInvalidOperation("Control '" + (Name().empty() ? ClassName() : Name()) + "' has no parent window");
    FDefWndProc = params.WindowClass.lpfnWndProc;
    if (FDefWndProc == &DefWindowProcA)
        FControlState.Include(csCustomPaint);
    else
        FControlState.Exclude(csCustomPaint);
    RegisterControlClass(params);
    FControlState.Include(csCreating);
    try {
        CreateWindowHandle(params);
    } catch (...) {
        FControlState.Exclude(csCreating);
        throw;
    }
    FControlState.Exclude(csCreating);
    if (!FHandle)
        throw EInvalidOperation("Cannot create the window of " + (Name().empty() ? ClassName() : Name()) +
                                " (error " + std::to_string(GetLastError()) + ")");
    UpdateBounds();
    if (!ControlState().Contains(csCustomPaint)) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params)
{
    HMENU id = nullptr;
    // Only a true child takes an id in place of a menu: with WS_POPUP as well (a form over a
    // foreign window) the window is a popup owned by its parent, and the value is a menu.
    if ((params.Style & (WS_CHILD | WS_POPUP)) == WS_CHILD) id = reinterpret_cast<HMENU>(gNextChildId++);
    TWinControl* previous = gCreationControl;
    gCreationControl = this;
    CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style, params.X,
                    params.Y, params.Width, params.Height, params.WndParent, id, Instance(), params.Param);
    gCreationControl = previous;
}

void TWinControl::SetZOrderPosition()
{
    if (!FParent || !FHandle) return;
    // Later siblings lie above earlier ones: go just below the next sibling that has a window.
    const auto& siblings = FParent->FWinControls;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    HWND above = HWND_TOP;
    for (++it; it < siblings.end(); ++it)
        if ((*it)->FHandle) {
            above = (*it)->FHandle;
            break;
        }
    SetWindowPos(FHandle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::DestroyHandle()
{
    if (!FHandle) return;
    for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    FText = GetText();  // kept for the next window
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    if (!FHandle) return;
    HWND window = FHandle;
    DestroyWindow(window);
    if (FHandle == window) DetachHandle();  // DestroyWindow failed: forget it anyway
}

void TWinControl::RecreateWnd()
{
    if (!FHandle) return;
    const bool wasFocused = Focused();
    FControlState.Include(csRecreating);
    try {
        DestroyHandle();
        UpdateControlState();
    } catch (...) {
        FControlState.Exclude(csRecreating);
        throw;
    }
    FControlState.Exclude(csRecreating);
    if (wasFocused && FHandle && CanFocus()) SetFocus();
}

void TWinControl::SetParentWindow(HWND window)
{
    if (FParent || window == FParentWindow) return;
    const bool hadHandle = FHandle != nullptr;
    if (hadHandle) DestroyHandle();
    FParentWindow = window;
    if (hadHandle || window) UpdateControlState();
}

// ------------------------------------------------------------------------ text and bounds

std::string TWinControl::GetText() const
{
    if (!FHandle) return FText;
    std::string text(static_cast<size_t>(GetWindowTextLengthA(FHandle)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(FHandle, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TWinControl::StoreText(const std::string& value)
{
    FText = value;
    if (FHandle) SetWindowTextA(FHandle, value.c_str());
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    if (FHandle && !IsIconic(FHandle)) {
        // WM_WINDOWPOSCHANGED stores the place the window really got; WM_SIZE realigns.
        SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        StoreBounds(left, top, width, height);
        BoundsChanged();
    }
    if (Align() != alNone) RequestAlign();  // a free control leaves its siblings where they are
}

void TWinControl::UpdateBounds()
{
    if (!FHandle || IsIconic(FHandle)) return;
    RECT r;
    GetWindowRect(FHandle, &r);
    if (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD)
        if (HWND parent = GetParent(FHandle)) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

TRect TWinControl::ClientRect()
{
    RECT r{0, 0, 0, 0};
    if (FHandle) {
        GetClientRect(FHandle, &r);
        return TRect(r);
    }
    // No window yet: what the window would leave inside its frame.
    TCreateParams params;
    params.Query = true;
    CreateParams(params);
    AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
    return TRect(0, 0, std::max<int>(0, Width() - (r.right - r.left)), std::max<int>(0, Height() - (r.bottom - r.top)));
}

TPoint TWinControl::ClientOrigin()
{
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    return TPoint(origin.x, origin.y);
}

void TWinControl::Invalidate()
{
    FControlState.Exclude(csPaintFailed);
    if (FHandle && !ClosingDown()) InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update()
{
    if (!FHandle) return;
    TPaintScope::PaintNow(this);
    UpdateWindow(FHandle);
}

// ---------------------------------------------------------------------------------- scaling

void TWinControl::ChangeScale(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor == 0) return;
    // The children first: a control that places inner children of its own from its size
    // (a monitor and its screen) places them anew when its own size changes last.
    const std::vector<TControl*> graphic = FControls;
    const std::vector<TWinControl*> windowed = FWinControls;
    for (TControl* child : graphic) child->ScaleBy(multiplier, divisor);
    for (TWinControl* child : windowed) child->ScaleBy(multiplier, divisor);
    TControl::ChangeScale(multiplier, divisor);
}
