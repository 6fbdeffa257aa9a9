#pragma once
// TControl: anything that appears in a window: a place in its parent (bounds, alignment),
// visibility, enabled state, caption, cursor, hint and mouse events. TControl itself has no
// window; TWinControl adds one, TGraphicControl is painted by its parent.
//
// Messages: Perform(msg) builds a TMessage and hands it to the virtual WndProc, which does
// what must happen for every message and calls Dispatch; Dispatch picks the handler of the
// message (each class overrides it with a switch and passes the rest to its base class's
// Dispatch); what nobody handles reaches DefaultHandler (for a window: its original window
// procedure).

#include <windows.h>

#include <string>

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/Messages.h"
#include "classlib/core/Component.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/Types.h"

class TWinControl;
class TCustomForm;
class TPopupMenu;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Messages.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // Parent.
    TWinControl* Parent() const { return FParent; }
    // Moves the control into `parent`'s children (null: out of any). A control cannot be its
    // own parent or a parent of its parent (EInvalidOperation).
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // Bounds, in the parent's client coordinates (screen coordinates for a top-level form).
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
    // The client area, from (0, 0).
    virtual TRect ClientRect();
    // Scales the control's place, size and own font by multiplier / divisor (a form made at
    // one DPI shown at another), and a windowed control's children with it. Edges are scaled,
    // not sizes, so that controls that touch at one scale touch at every scale.
    void ScaleBy(int multiplier, int divisor) { ChangeScale(multiplier, divisor); }
    int ClientWidth() { return ClientRect().right; }
    int ClientHeight() { return ClientRect().bottom; }
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    TPoint ClientToScreen(const TPoint& point);
    TPoint ScreenToClient(const TPoint& point);
    // Where the control's client origin lies in screen coordinates.
    virtual TPoint ClientOrigin();

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // Visibility. Showing: actually on screen as far as the library knows (visible, and the
    // parent showing).
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    // Caption and Text are the same text (a label calls it Caption, an edit Text).
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& value);

    // Colour and font; with ParentColor/ParentFont the control follows its parent's (and
    // setting its own clears the flag).
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // The menu a right click on the control (or the menu key while it has the focus) opens.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);

    // Painting: Invalidate marks the control for repainting, Update paints what is marked
    // now, Repaint does both.
    virtual void Invalidate();
    // Call inside a catch block when painting the control raised: the failure reaches the
    // application's exception handling once, and the control is not painted again (into the
    // same failure) until it is invalidated.
    void PaintFailed();
    virtual void Update();
    void Repaint();
    // Whether painting the control sets every pixel of its bounds, so that its parent need not
    // erase them first (csOpaque, unless the control knows better).
    virtual bool CoversItsBounds();

    // Z-order among its siblings (graphic controls among graphic controls, windows among
    // windows).
    void BringToFront();
    void SendToBack();

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState state) { FControlState = state; }

    // Runs OnClick (a press and release on the control, or code that clicks it).
    virtual void Click();
    virtual void DblClick();

    // Whether the control captures the mouse (its parent's window does for a graphic control).
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    // The control holding the mouse capture, or null.
    static TControl* CaptureControl();

    void SetName(const std::string& newName) override;
    void Loaded() override;
    void BeforeDestruction() override;
    void Notification(TComponent* component, TOperation operation) override;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    virtual std::string GetText() const { return FText; }
    // Stores the new text where the control keeps it (the window, for a windowed control).
    virtual void StoreText(const std::string& value) { FText = value; }
    // The control has been resized or moved; windowed controls realign their children.
    virtual void BoundsChanged() {}
    virtual void ChangeScale(int multiplier, int divisor);
    // Asks the parent to realign (an aligned control changed).
    void RequestAlign();
    // Tells the parent that this control changed (CM_CHANGED, LParam: the control), so that
    // a container can follow the state of its children.
    void Changed();
    // Mouse hooks, running the events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // True while the control or its parent is being freed: no realigning and repainting.
    bool ClosingDown() const;
    // Sets the bounds fields without touching any window (windowed controls report their
    // real bounds through it).
    void StoreBounds(int left, int top, int width, int height);

    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FParentFont = true;

private:
    friend class TWinControl;

    void MouseButtonDown(TMessage& message, TMouseButton button, TShiftState extra);
    void MouseButtonUp(TMessage& message, TMouseButton button);
    void InvalidateInParent(const RECT& rect);
    void FontChanged(TObject* sender);
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    // The window lost the capture to someone else.
    static void ForgetCapture();

    TWinControl* FParent = nullptr;
    TFont* FFont = nullptr;
    bool FTakingParentFont = false;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    std::string FHint;
    TPopupMenu* FPopupMenu = nullptr;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
};

// The form a control sits on (the top of its parent chain when that is a form), or null.
TCustomForm* GetParentForm(TControl* control);
