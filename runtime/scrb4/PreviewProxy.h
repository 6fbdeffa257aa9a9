#pragma once
// TPreviewProxy: the go-between of a preview form and the foreign window it is shown in. The
// proxy window is the only window of this program that the foreign window owns directly;
// the preview form lives inside it. When the foreign window goes away it takes the proxy
// window with it, and the proxy then frees the form (which ends a main preview) and itself.
// When other code frees the form, the proxy lets go of its window before destroying it and
// frees itself, so the window's end no longer reaches a freed proxy.
#include <windows.h>

#include "classlib/core/Component.h"

class TWinControl;

inline constexpr const char* kScrPreviewProxyClass = "ScrPreviewProxyChild";
inline constexpr int kScrPreviewProxyId = 100;

class TPreviewProxy : public TComponent {
public:
    // Registers the proxy window class when it is not registered yet.
    explicit TPreviewProxy(TComponent* owner);
    ~TPreviewProxy() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Creates the proxy window inside `parent` (nothing when it is not a window). Once only:
    // a second call is an error that ends the run.
    void SetParentWindow(HWND parent);
    // Takes the preview form, which the proxy frees. Once only, like SetParentWindow.
    void SetChild(TWinControl* form);

    HWND ProxyWindow() const { return FProxyWindow; }
    TWinControl* Child() const { return FChild; }

    void Notification(TComponent* component, TOperation operation) override;

private:
    friend LRESULT CALLBACK ScrPreviewProxyWndProc(HWND, UINT, WPARAM, LPARAM);

    // The proxy window is being destroyed: the form goes, then the proxy.
    void ProxyWindowDestroyed();
    void FreeChild();
    // Clears the window's pointer to the proxy; with `destroy` also destroys the window.
    void LetGoOfWindow(bool destroy);

    bool FParentSet = false;
    HWND FProxyWindow = nullptr;
    bool FChildSet = false;
    TWinControl* FChild = nullptr;
    bool FDestroying = false;
};

// The window procedure of the proxy window class.
LRESULT CALLBACK ScrPreviewProxyWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
