#include "classlib/controls/Application.h"

#include <stdexcept>
#include <string_view>

#include "classlib/controls/ControlCanvas.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Timer.h"
#include "classlib/controls/WinControl.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/Icon.h"

TApplication* Application = new TApplication(nullptr);

namespace {

constexpr const char* kApplicationClass = "TApplication";
constexpr const char* kGdiObjectsMessage = "SkyvaneGdiObjects";
constexpr const char* kTimerGapMessage = "SkyvaneLongestTimerGap";

LRESULT CALLBACK ApplicationWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* application = reinterpret_cast<TApplication*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!application) return DefWindowProcA(window, msg, wParam, lParam);
    // Another program (the slideshow's benchmark) may ask how many GDI objects the class
    // library holds, which Wine's GetGuiResources does not tell, and how late the ticks of
    // the timers of at most wParam milliseconds have come since it last asked.
    static const UINT gdiObjectsMessage = RegisterWindowMessageA(kGdiObjectsMessage);
    static const UINT timerGapMessage = RegisterWindowMessageA(kTimerGapMessage);
    if (msg == gdiObjectsMessage) return GdiHandleCounts().Total();
    if (msg == timerGapMessage) return TTimer::TakeLongestGap(static_cast<unsigned>(wParam));
    switch (msg) {
    case WM_CLOSE:
        if (application->MainForm()) application->MainForm()->Close();
        return 0;
    case WM_QUERYENDSESSION: return 1;
    default: return DefWindowProcA(window, msg, wParam, lParam);
    }
}

// The folder is removed before the extension, so a dot in a folder's name cuts nothing. Only the
// last dot counts: "C:\Sky.d\Show.v2.exe" gives "Show.v2".
std::string ProgramName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    if (auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

TClass TApplication::StaticClass()
{
    static const TClass meta = TClassBuilder<TApplication, TComponent>("TApplication").Build();
    return meta;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    // What fails while something is freed reaches the application's exception handling.
    SetExceptionReporter([](TObject* sender) {
        // The pointer is still null while the global object itself is being constructed; a report
        // made then is dropped.
        if (Application) Application->HandleException(sender);
    });
}

TApplication::~TApplication()
{
    if (FHandle) DestroyWindow(FHandle);
    if (FIcon) FIcon->Free();
}

void TApplication::Initialize()
{
    Handle();
}

HWND TApplication::Handle()
{
    if (FHandle) return FHandle;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ApplicationWndProc;
    wc.hInstance = instance;
    wc.hIcon = IconHandle();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kApplicationClass;
    RegisterWindowClassOnce(wc);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    FHandle = CreateWindowExA(0, kApplicationClass, Title().c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                              nullptr, nullptr, instance, nullptr);
    if (!FHandle) throw EInvalidOperation("Cannot create the application's window");
    // Stored last, as the window procedure needs a complete window and object to answer for.
    SetWindowLongPtrA(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return FHandle;
}

TIcon* TApplication::Icon()
{
    if (!FIcon) {
        FIcon = new TIcon();
        HINSTANCE instance = GetModuleHandleA(nullptr);
        // A program without this resource keeps an empty TIcon, and IconHandle falls back to the
        // system's application icon when that yields no handle.
        if (FindResourceA(instance, "MAINICON", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */))
            FIcon->LoadFromResourceName(instance, "MAINICON");
        // Attached after loading, so the first load does not count as a change.
        FIcon->OnChange = TNotifyEvent(this, &TApplication::IconChanged);
    }
    return FIcon;
}

void TApplication::SetIcon(TIcon* icon) { Icon()->Assign(icon); }

HICON TApplication::IconHandle()
{
    if (HICON icon = Icon()->Handle()) return icon;
    return LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

void TApplication::IconChanged(TObject*)
{
    // Without a window there is nothing to update: Handle asks for the current icon when it
    // registers the class.
    if (!FHandle) return;
    SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(IconHandle()));
    SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(IconHandle()));
}

std::string TApplication::Title() const { return FTitle.empty() ? ProgramName() : FTitle; }

void TApplication::SetTitle(const std::string& value)
{
    FTitle = value;
    // Title() rather than the value, so that an empty title shows the program's name.
    if (FHandle) SetWindowTextA(FHandle, Title().c_str());
}

// ---------------------------------------------------------------------------------- forms

void TApplication::CheckFormClass(TClass formClass, TClass expected)
{
    if (!formClass) throw EInvalidOperation("CreateForm needs a form class");
    // The new object will be stored in a reference of the expected type, so its class must be that
    // type or descend from it.
    if (!formClass->InheritsFrom(expected))
        throw EInvalidOperation("CreateForm cannot keep a " + formClass->ClassName() + " in a reference to " +
                                expected->ClassName());
}

// Creates a component owned by the application and stores it through assign while its construction
// is still under way, so that code run by the construction can already use the reference. The
// pending reference is saved and put back because that code may create further forms. When
// creation fails, the reference ends up null and the exception goes on to the caller.
TComponent* TApplication::CreateFormInstance(TClass formClass, std::function<void(TComponent*)> assign)
{
    auto previous = std::move(FPendingReference);
    // Copied, not moved: the failure paths below call assign again.
    FPendingReference = assign;  // taken by Notification when the new object joins us
    TComponent* created = nullptr;
    try {
        created = formClass->CreateComponent(this);
    } catch (...) {
        FPendingReference = std::move(previous);
        // Notification may already have stored the object, which no longer exists.
        assign(nullptr);
        throw;
    }
    FPendingReference = std::move(previous);
    // The first TForm to finish becomes the main form; other components never do. A form created
    // inside another's construction finishes before it.
    if (!FMainForm && created->InheritsFrom(TForm::StaticClass())) {
        FMainForm = static_cast<TCustomForm*>(created);
        try {
            FMainForm->HandleNeeded();
        } catch (...) {
            // A main form without its window would be left half-built, holding the loop open.
            FMainForm = nullptr;
            assign(nullptr);
            created->Free();
            throw;
        }
    }
    return created;
}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opInsert && FPendingReference && component->Owner() == this) {
        auto assign = std::move(FPendingReference);
        // Emptied before the call, so that a later component joining the application is not stored
        // in the same reference.
        FPendingReference = nullptr;
        assign(component);
    }
    // However the main form is freed, no pointer to it stays behind for Run or WM_CLOSE.
    if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

// --------------------------------------------------------------------------- message loop

void TApplication::Run()
{
    if (!FMainForm) return;
    if (FShowMainForm) {
        FMainForm->Show();
        // Shown without activation, which leaves the main form active.
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    }
    do {
        try {
            HandleMessage();
        } catch (...) {
            // A failing handler costs its own message only; the loop goes on.
            HandleException(this);
        }
    } while (!FTerminated);
}

void TApplication::HandleMessage()
{
    MSG msg;
    if (!ProcessMessage(msg)) {
        // Reached only with an empty queue: canvas handles are released once before the thread
        // sleeps, not after every message.
        Idle();
        WaitMessage();
    }
}

void TApplication::Idle() { TControlCanvas::FreeAllHandles(); }

void TApplication::ProcessMessages()
{
    MSG msg;
    // A WM_QUIT met here only sets FTerminated. The queue is still emptied, and Run ends when the
    // handler that called this returns.
    while (ProcessMessage(msg)) {
    }
}

bool TApplication::ProcessMessage(MSG& msg)
{
    // Where the program's narrow texts are UTF-8, messages are taken in their Unicode form:
    // the narrow form of a typed character is in the keyboard's code page, which has no room
    // for most of the characters a user may type.
    static const bool unicode = GetACP() == CP_UTF8;
    if (!(unicode ? PeekMessageW : PeekMessageA)(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    if (!handled) FHintTip.Relay(msg);
    if (!handled && unicode && TypeWideCharacter(msg)) return true;
    if (!handled && !IsKeyMsg(msg)) {
        TranslateMessage(&msg);
        (unicode ? DispatchMessageW : DispatchMessageA)(&msg);
    }
    return true;
}

bool TApplication::TypeWideCharacter(const MSG& msg)
{
    // Beyond ASCII a character is more than one narrow char, so it raises no KeyPress: it goes
    // straight to the standard control that types it.
    if (msg.message != WM_CHAR || msg.wParam < 0x80) return false;
    WNDPROC wide = nullptr;
    if (TWinControl* control = FindControl(msg.hwnd)) {
        wide = control->WideDefWndProc();
    } else if (FindNearestControl(msg.hwnd)) {
        // A standard window inside a control (the edit of a combo box): its class's procedure.
        wchar_t className[64];
        WNDCLASSW windowClass{};
        if (GetClassNameW(msg.hwnd, className, 64) && GetClassInfoW(nullptr, className, &windowClass))
            wide = windowClass.lpfnWndProc;
    }
    if (!wide) return false;
    CallWindowProcW(wide, msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
}

bool TApplication::IsKeyMsg(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // While a window has the mouse captured, keys are offered to it instead of the focused one.
    HWND window = GetCapture();
    if (!window) window = msg.hwnd;
    // A window that belongs to no control (the edit inside a combo box) hands its keys to the
    // nearest control around it.
    TWinControl* control = FindNearestControl(window);
    if (!control) return false;
    // The control gets the key as a message moved up by CN_BASE; a result other than 0 means it
    // has used the key.
    return SendMessageA(control->Handle(), CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

// Only posts WM_QUIT, which is delivered once the posted messages before it are done; the caller
// goes on running.
void TApplication::Terminate() { PostQuitMessage(0); }

// ----------------------------------------------------------------------- boxes, exceptions

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags)
{
    HWND active = GetActiveWindow();
    const std::vector<HWND> disabled = DisableTaskWindows(nullptr);
    const int result = ::MessageBoxA(Handle(), text.c_str(), caption.c_str(), flags);
    // The windows are enabled before the old one is activated, as a disabled window cannot take
    // input. It is checked first because the box runs its own message loop, during which it may
    // have been destroyed.
    EnableTaskWindows(disabled);
    if (active && IsWindow(active)) SetActiveWindow(active);
    return result;
}

void TApplication::HandleException(TObject* sender)
{
    if (!std::current_exception()) return;
    // Rethrown as it is, not through a copy of it (std::rethrow_exception): under a debugger
    // that hands the exception back, the catch below then lost track of the copy and the
    // program died releasing it.
    try {
        throw;
    } catch (const std::exception& e) {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (...) {
        const std::runtime_error unknown("An unknown exception was raised");
        if (OnException)
            OnException(sender, unknown);
        else
            ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& e)
{
    std::string text = e.what();
    // A message is shown as a sentence.
    if (!text.empty() && std::string_view(".!?").find(text.back()) == std::string_view::npos) text += '.';
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

void DoneApplication()
{
    // The owned components go, but the application object stays, so the global pointer remains
    // valid afterwards.
    Application->DestroyComponents();
    Application->ResetTerminated();
}
