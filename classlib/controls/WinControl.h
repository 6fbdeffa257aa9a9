#pragma once
// TWinControl: a control with a window of its own, which can hold other controls.
//
// The window is made on demand (Handle(), showing, or a child needing it) through
//   CreateHandle -> CreateWnd -> CreateParams (virtual: style, class, parent)
//                            -> CreateWindowHandle (virtual: the CreateWindowEx call)
// and its messages go WndProc -> Dispatch -> DefaultHandler, where DefaultHandler is the
// window's original procedure. A class built on a standard Win32 control calls
// CreateSubClass(params, "BUTTON") in its CreateParams: the library then registers a window
// class of the control's own class name with the standard control's attributes, and the
// standard procedure becomes the DefaultHandler.
//
// Notifications that Win32 sends to the parent (WM_COMMAND, WM_NOTIFY, WM_HSCROLL,
// WM_VSCROLL, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM) arrive at the child control they are about as CN_* (CN_BASE +
// message) with the same parameters; the result the child sets is the parent's answer.
// Key messages reach the focused control first as CN_KEYDOWN, CN_CHAR, ... from the message
// loop; a nonzero result swallows the key. Tab, arrows, Enter and Escape that the control
// does not want (WM_GETDLGCODE) go to its form as CM_DIALOGKEY.

#include <windows.h>

#include <exception>
#include <vector>

#include "classlib/controls/Control.h"
#include "classlib/graphics/Brush.h"

class TPaintBuffer;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The window, created when first asked for. Raises EInvalidOperation naming the control
    // when it cannot be made (a child control without a parent window).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    virtual void CreateHandle();
    // Destroys the window (and those of the children); the control keeps its state and makes
    // a new window when one is needed again.
    virtual void DestroyHandle();
    // A new window with the current CreateParams, showing as before.
    void RecreateWnd();
    // A window of another program (or of no control) to live in when the control has no
    // Parent: the window becomes its child.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND window);

    // Children: the graphic controls first (in painting order), then the windowed ones.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;
    // Whether `control` is this control or lies inside it.
    bool ContainsControl(const TControl* control) const;
    // The topmost visible child at `point` (client coordinates), or null.
    TControl* ControlAtPos(const TPoint& point, bool allowDisabled, bool allowWinControls = false) const;
    // Sends `message` to every child until one sets a nonzero result.
    void Broadcast(TMessage& message);

    // Alignment of the children (Align).
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();

    // Keyboard focus.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int value);
    // Whether the control can take the focus now: it, its parents and its form are visible
    // and enabled.
    virtual bool CanFocus() const;
    // The same, whatever its form's state: the form gives it the focus once shown.
    bool CanFocusInForm() const;
    bool Focused() const;
    virtual void SetFocus();
    // Every windowed control inside this one, in tab order (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The control after (or before) `current` in tab order among those inside this one that
    // can take the focus; wraps around. Null when there is none.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // The brush of the control's Color, for painting its background.
    TBrush* Brush() const { return FBrush; }

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    bool Showing() const override { return FShowing; }
    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() override;
    TPoint ClientOrigin() override;
    void Invalidate() override;
    void Update() override;
    // Paints the area (client coordinates) now, straight into the window; a window that is not
    // on the screen is left to the system's painting.
    void PaintArea(const RECT& area);
    void Loaded() override;
    void BeforeDestruction() override;
    // The children owned by `root`, for the form writer.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // Shows or hides the window after Visible or the parent's showing changed. Runs only when
    // every parent is showing and the top one is a form or lives in a ParentWindow.
    void UpdateControlState();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The standard control's procedure in its Unicode form, for characters typed into it that
    // the narrow messages cannot carry; nullptr for the library's own windows.
    WNDPROC WideDefWndProc() const { return FWideDefWndProc; }

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // Makes the window a subclass of the standard control `className` ("BUTTON", "EDIT",
    // "msctls_trackbar32", ...): its class attributes and, as DefaultHandler, its procedure.
    // Raises EInvalidOperation when no such window class exists.
    void CreateSubClass(TCreateParams& params, const char* className);
    // The window's original procedure (DefWindowProc for the library's own windows).
    WNDPROC DefWndProc() const { return FDefWndProc; }

    // Painting. Windows that paint themselves (csCustomPaint: forms, custom controls) and
    // windows with graphic children paint through a back buffer of the invalidated area:
    // EraseBackground, PaintWindow, then the graphic children in order.
    virtual void PaintWindow(HDC dc);
    virtual void EraseBackground(HDC dc, const RECT& area);
    void PaintControls(HDC dc);

    virtual void UpdateShowing();
    // Reads the window's real place into Left/Top/Width/Height.
    void UpdateBounds();
    virtual void AlignControls(TRect& area);
    void BoundsChanged() override;
    void ChangeScale(int multiplier, int divisor) override;

    // Keyboard hooks; each runs its event. Setting the key to 0 swallows it.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();

    std::string GetText() const override;
    void StoreText(const std::string& value) override;

    // Frees the control now or, while its window is handling a message, as soon as the
    // outermost handling of that window's messages has returned (so that no handler still
    // running touches a freed object).
    void FreeAfterMessages();

private:
    friend class TControl;
    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK InitWndProc(HWND, UINT, WPARAM, LPARAM);

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AttachHandle(HWND window);
    void DetachHandle();
    void SetZOrderPosition();
    void FixupTabList();
    bool IsControlMouseMsg(TMessage& message);
    bool ReflectNotification(TMessage& message);
    bool DoKeyDown(TMessage& message);
    bool DoKeyPress(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool DialogKey(TMessage& message);
    void RemoveFocus(bool removing);
    void WMPaint(TMessage& message);
    // Draws the area through the back buffer into the window's DC; what failed, if anything.
    std::exception_ptr PaintBuffered(HDC dc, const RECT& area);
    // Erases (unless a graphic child covers it) and paints one band of the area into `dc`.
    void PaintBand(HDC dc, const RECT& band);
    // A visible graphic child that paints every pixel of the area, if any.
    TControl* ControlCovering(const RECT& area);
    void ReportPaintFailure(const std::exception_ptr& failure);
    // The area of a graphic child changed: painted when the handler at work returns, or
    // invalidated the system's way.
    void InvalidateArea(const RECT& area, bool erase);
    void WMSetCursor(TMessage& message);
    // Opens the popup menu of the control (or graphic child) under a right click; false: none.
    bool PopupContextMenu(const TMessage& message);

    // One frame per call of the window procedure in progress for this control, innermost
    // first; a control freed inside one of them marks them dead so nothing touches it after.
    struct TDispatchFrame {
        TDispatchFrame* Outer;
        bool Dead;
    };

    HWND FHandle = nullptr;
    TBrush* FBrush = nullptr;
    TPaintBuffer* FPaintBuffer = nullptr;  // kept from one paint to the next while the window lives
    WNDPROC FDefWndProc = nullptr;
    WNDPROC FWideDefWndProc = nullptr;
    TDispatchFrame* FDispatchFrames = nullptr;
    bool FFreeAfterDispatch = false;
    HWND FParentWindow = nullptr;
    bool FShowing = false;
    std::vector<TControl*> FControls;       // graphic children, painting order
    std::vector<TWinControl*> FWinControls;  // windowed children, bottom to top
    std::vector<TWinControl*> FTabList;
    int FTabOrder = -1;                      // asked for while loading
    bool FTabStop = false;
    int FAlignLevel = 0;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
};

// The control of a window of this program, or null for any other window.
TWinControl* FindControl(HWND window);
// The control of the window or, for a window of no control of ours (the edit inside a combo
// box), of the nearest window around it that has one; null when there is none.
TWinControl* FindNearestControl(HWND window);
// Number of windows that controls of the library own right now (for leak checks).
int LiveControlWindowCount();
