#include "runtime/scrb4/PreviewProxy.h"

#include <exception>

#include "classlib/controls/Application.h"
#include "classlib/controls/WinControl.h"
#include "classlib/core/ClassBuilder.h"
#include "runtime/scrb4/Trace.h"

namespace {

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

// A proxy paints nothing of its own: the form inside covers it.
bool RegisterProxyClass()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // Registering a name twice fails, so a later proxy reuses the class the first one registered.
    if (GetClassInfoExA(ProgramInstance(), kScrPreviewProxyClass, &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ScrPreviewProxyWndProc;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = kScrPreviewProxyClass;
    return RegisterClassExA(&wc) != 0;
}

TPreviewProxy* ProxyOf(HWND window)
{
    return reinterpret_cast<TPreviewProxy*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace

TClass TPreviewProxy::StaticClass()
{
    static const TClass meta = TClassBuilder<TPreviewProxy, TComponent>("TPreviewProxy").Build();
    return meta;
}

TPreviewProxy::TPreviewProxy(TComponent* owner) : TComponent(owner)
{
    if (!RegisterProxyClass()) {
        ScrDebug(tlErr, "Failed to register class for ScrPreviewProxyChild");
        ScrDebugTerminate();
    }
}

TPreviewProxy::~TPreviewProxy()
{
    FDestroying = true;
    FreeChild();
    LetGoOfWindow(true);
    FDestroying = false;
}

void TPreviewProxy::SetParentWindow(HWND parent)
{
    if (FParentSet) {
        // The first window stays: a second one would be lost with nobody to end it.
        ScrDebug(tlErr, "Proxy component: trying to set child again");
        ScrDebugTerminate();
        return;
    }
    if (!parent || !IsWindow(parent)) return;
    RECT r{};
    GetWindowRect(parent, &r);
    // Only the differences of the screen coordinates count: a parent spanning (100, 50) to (252,
    // 162) gets a 152 by 112 proxy at its client origin.
    FProxyWindow = CreateWindowExA(0, kScrPreviewProxyClass, "Proxy", WS_CHILD | WS_VISIBLE, 0, 0, r.right - r.left,
                                   r.bottom - r.top, parent, reinterpret_cast<HMENU>(kScrPreviewProxyId),
                                   ProgramInstance(), nullptr);
    if (!FProxyWindow) return;
    // Messages sent during CreateWindowExA arrive before this pointer is set and get default
    // handling only.
    SetWindowLongPtrA(FProxyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Set only on success, so a call that created no window may be repeated.
    FParentSet = true;
}

void TPreviewProxy::SetChild(TWinControl* form)
{
    if (FChildSet) {
        ScrDebug(tlErr, "Proxy component: trying to set child again");
        ScrDebugTerminate();
        return;
    }
    FChild = form;
    if (form) form->FreeNotification(this);
    // A null form uses up the single call as well.
    FChildSet = true;
}

void TPreviewProxy::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove || component != FChild || !FChild) return;
    // The form was freed by someone else: the proxy has nothing left to host.
    FChild = nullptr;
    if (!FDestroying) Free();
}

void TPreviewProxy::FreeChild()
{
    if (!FChild) return;
    TWinControl* child = FChild;
    // Cleared first, so the removal notice from Free no longer matches FChild and cannot free the
    // proxy.
    FChild = nullptr;
    child->Free();
}

void TPreviewProxy::LetGoOfWindow(bool destroy)
{
    if (!FProxyWindow) return;
    const HWND window = FProxyWindow;
    FProxyWindow = nullptr;
    // DestroyWindow sends WM_DESTROY at once; with the pointer cleared, the window procedure finds
    // no proxy.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (destroy) DestroyWindow(window);
}

void TPreviewProxy::ProxyWindowDestroyed()
{
    if (FDestroying) return;
    FDestroying = true;
    // Whatever the form's end raises, the proxy still lets go of its window and goes.
    std::exception_ptr failure;
    try {
        FreeChild();
    } catch (...) {
        failure = std::current_exception();
    }
    LetGoOfWindow(false);
    FDestroying = false;
    // The destructor finds child and window already null; afterwards only locals such as failure
    // may be used.
    Free();
    if (failure) std::rethrow_exception(failure);
}

LRESULT CALLBACK ScrPreviewProxyWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A window destroyed by another thread's DestroyWindow may get its WM_DESTROY before the
    // proxy is attached and only its WM_NCDESTROY after: whichever comes first ends the proxy.
    if (msg == WM_DESTROY || msg == WM_NCDESTROY) {
        if (TPreviewProxy* proxy = ProxyOf(window)) {
            // Nothing may unwind through the system's frames; the proxy is gone afterwards.
            try {
                proxy->ProxyWindowDestroyed();
            } catch (...) {
                Application->HandleException(Application);
            }
        }
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}
