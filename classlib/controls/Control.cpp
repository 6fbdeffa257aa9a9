#include "classlib/controls/Control.h"

#include <windowsx.h>

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/WinControl.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// The control that holds the mouse capture (a graphic control holds it through its parent's
// window).
TControl* gCaptureControl = nullptr;

}  // namespace

TClass TControl::StaticClass()
{
    // Built on the first call and shared by later ones. Color and Font have a StoredIf test in
    // place of a fixed default: they count as the control's own only while ParentColor or
    // ParentFont is off.
    static const TClass meta = TClassBuilder<TControl, TComponent>("TControl")
                                   .Property("Left", &TControl::Left, &TControl::SetLeft)
                                   .Property("Top", &TControl::Top, &TControl::SetTop)
                                   .Property("Width", &TControl::Width, &TControl::SetWidth)
                                   .Property("Height", &TControl::Height, &TControl::SetHeight)
                                   .Property("Align", &TControl::Align, &TControl::SetAlign)
                                   .Default(alNone)
                                   .Property("Color", &TControl::Color, &TControl::SetColor)
                                   .StoredIf(&TControl::IsColorStored)
                                   .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                                   .Default(true)
                                   .Property("Font", &TControl::Font, &TControl::SetFont)
                                   .StoredIf(&TControl::IsFontStored)
                                   .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                                   .Default(true)
                                   .Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
                                   .Default(crDefault)
                                   .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                                   .Default(true)
                                   .Property("Hint", &TControl::Hint, &TControl::SetHint)
                                   .Default("")
                                   .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
                                   .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                                   .Default(true)
                                   .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                                   .Default(false)
                                   .Property("Visible", &TControl::Visible, &TControl::SetVisible)
                                   .Default(true)
                                   .Property("OnClick", &TControl::OnClick)
                                   .Property("OnDblClick", &TControl::OnDblClick)
                                   .Property("OnMouseDown", &TControl::OnMouseDown)
                                   .Property("OnMouseMove", &TControl::OnMouseMove)
                                   .Property("OnMouseUp", &TControl::OnMouseUp)
                                   .Build();
    return meta;
}

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    // The control owns this font for its whole life. SetFont copies into it with Assign and never
    // swaps the pointer, so the handler hooked up here stays in force until the destructor frees
    // the font.
    FFont = new TFont();
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl()
{
    FFont->Free();
    // Freed without Free(): at least leave the parent without a dangling child.
    if (gCaptureControl == this) gCaptureControl = nullptr;
    // BeforeDestruction has normally cleared the parent by now. Virtual calls made from here reach
    // TControl's versions only, because the derived parts are already gone.
    if (FParent) FParent->RemoveControl(this);
}

// Keeps a pointer to a menu that the control does not own. The free notification asked for here is
// what lets Notification clear the pointer when the menu is destroyed first, so registration must
// follow each change of the pointer.
void TControl::SetPopupMenu(TPopupMenu* value)
{
    if (value == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

// Runs while the object is still whole, so overridden methods work. The capture goes first, then
// the place in the parent, and the base class comes last.
void TControl::BeforeDestruction()
{
    if (gCaptureControl == this) SetMouseCapture(false);
    if (FParent) SetParent(nullptr);
    TComponent::BeforeDestruction();
}

bool TControl::ClosingDown() const
{
    // One closing ancestor is enough: when a form is being destroyed, a button on a panel on that
    // form answers true as well.
    for (const TControl* c = this; c; c = c->FParent)
        if (c->IsDestroying() || c->FControlState.Contains(csDestroyingHandle)) return true;
    return false;
}

// ------------------------------------------------------------------------------ messages

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The call is direct, without the message queue: the handlers have finished when Perform
    // returns. The result starts at 0 and stays so if nobody sets it, for instance when WndProc
    // drops the message.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    // The wheel and plain moves are let through, so a disabled control still gets those two
    // dispatched; presses, releases and double clicks end here.
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL) {
        // A disabled control takes no mouse input.
        if (!FEnabled && message.Msg != WM_MOUSEMOVE) return;
    }
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN: MouseButtonDown(message, mbLeft, {}); return;
    case WM_RBUTTONDOWN: MouseButtonDown(message, mbRight, {}); return;
    case WM_MBUTTONDOWN: MouseButtonDown(message, mbMiddle, {}); return;
    case WM_LBUTTONDBLCLK:
        // A double click arrives as down, up, double click, up. This branch does not set
        // csClicked, so the handlers run Click, then DblClick, and the second release adds no
        // Click. Without csDoubleClicks the second press counts as an ordinary one, and the same
        // sequence gives two Clicks.
        if (FControlStyle.Contains(csDoubleClicks)) {
            DefaultHandler(message);
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (FControlStyle.Contains(csClickEvents)) DblClick();
            if (!FControlStyle.Contains(csNoStdEvents))
                MouseDown(mbLeft, MouseShiftState(message.WParam) + TShiftState{ssDouble},
                          GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        } else {
            MouseButtonDown(message, mbLeft, {});
        }
        return;
    case WM_RBUTTONDBLCLK: MouseButtonDown(message, mbRight, {ssDouble}); return;
    case WM_MBUTTONDBLCLK: MouseButtonDown(message, mbMiddle, {ssDouble}); return;
    case WM_LBUTTONUP: MouseButtonUp(message, mbLeft); return;
    case WM_RBUTTONUP: MouseButtonUp(message, mbRight); return;
    case WM_MBUTTONUP: MouseButtonUp(message, mbMiddle); return;
    case WM_MOUSEMOVE:
        DefaultHandler(message);
        if (!FControlStyle.Contains(csNoStdEvents))
            MouseMove(MouseShiftState(message.WParam), GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        return;
    case WM_CANCELMODE:
        DefaultHandler(message);
        if (gCaptureControl == this) SetMouseCapture(false);
        return;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        return;
    case CM_PARENTCOLORCHANGED:
        // SetColor clears FParentColor because it takes any new color for the control's own; the
        // flag is therefore set again afterwards, or the control would follow its parent only
        // once.
        if (FParentColor && FParent) {
            SetColor(FParent->Color());
            FParentColor = true;
        }
        return;
    case CM_PARENTFONTCHANGED:
        if (FParentFont && FParent) {
            // Tells FontChanged that this change comes from the parent, so that ParentFont stays
            // on. It must be reset on an exception too: left set, it would keep later changes of
            // the control's own font from turning ParentFont off.
            FTakingParentFont = true;
            try {
                FFont->Assign(FParent->Font());
            } catch (...) {
                FTakingParentFont = false;
                throw;
            }
            FTakingParentFont = false;
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        // Written to the field directly, since SetShowHint would turn ParentShowHint off.
        if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
        return;
    default: DefaultHandler(message);
    }
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

// Default handling comes first and the event last, so OnMouseDown already finds the capture taken.
// Capture and click tracking belong to the left button alone.
void TControl::MouseButtonDown(TMessage& message, TMouseButton button, TShiftState extra)
{
    DefaultHandler(message);
    if (button == mbLeft) {
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    }
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseDown(button, MouseShiftState(message.WParam) + extra, GET_X_LPARAM(message.LParam),
                  GET_Y_LPARAM(message.LParam));
}

void TControl::MouseButtonUp(TMessage& message, TMouseButton button)
{
    DefaultHandler(message);
    const int x = GET_X_LPARAM(message.LParam);
    const int y = GET_Y_LPARAM(message.LParam);
    if (button == mbLeft) {
        // The capture is given up before Click, so an OnClick handler does not run with the mouse
        // still held.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (FControlState.Contains(csClicked)) {
            // Cleared before Click runs, so one press yields at most one click. The capture also
            // brings releases from outside: on a control 75 wide, a release at x = 80 clears the
            // flag without a click, which lets the user back out of a press.
            FControlState.Exclude(csClicked);
            if (ClientRect().Contains(TPoint(x, y))) Click();
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(button, MouseShiftState(message.WParam), x, y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::Changed()
{
    if (FParent) FParent->Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }

TControl* TControl::CaptureControl() { return gCaptureControl; }

// Clears only the record and leaves out ReleaseCapture, as the window has already lost the
// capture.
void TControl::ForgetCapture() { gCaptureControl = nullptr; }

void TControl::SetMouseCapture(bool value)
{
    // Also protects the current holder: passing false to a control that does not hold the capture
    // changes nothing.
    if (value == MouseCapture()) return;
    if (!value) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it returns; a
        // handler of that message then finds no control recorded.
        gCaptureControl = nullptr;
        ReleaseCapture();
        return;
    }
    // Windows gives the capture to windows only, so a control without one borrows its parent's.
    // With neither, nothing is recorded.
    auto* self = dynamic_cast<TWinControl*>(this);
    HWND window = nullptr;
    if (self)
        window = self->Handle();
    else if (FParent)
        window = FParent->Handle();
    if (!window) return;
    gCaptureControl = this;
    SetCapture(window);
}

// --------------------------------------------------------------------------------- parent

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent)
{
    // A parent that is not a windowed control is ignored without an error.
    if (auto* winParent = dynamic_cast<TWinControl*>(parent)) SetParent(winParent);
}

// Both checks come before the first change, so a refused parent leaves the control where it was.
// The old parent lets go before the new one takes over, which keeps the control out of two child
// lists at once. FParent is not assigned here; that is left to RemoveControl and InsertControl.
void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent (" + Name() + ")");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && parent && self->ContainsControl(parent))
        throw EInvalidOperation("Control " + Name() + " cannot be the parent of its own parent");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

TCustomForm* GetParentForm(TControl* control)
{
    if (!control) return nullptr;
    while (control->Parent()) control = control->Parent();
    return dynamic_cast<TCustomForm*>(control);
}

// --------------------------------------------------------------------------------- bounds

void TControl::StoreBounds(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Clamped before the comparison, so asking for a width of -5 on a control of width 0 counts as
    // no change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // Must be taken before StoreBounds, which overwrites the fields that BoundsRect reads.
    const RECT old = BoundsRect();
    StoreBounds(left, top, width, height);
    // The parent repaints both places in one buffered paint: nothing flickers, nothing stays.
    // A small step (the places overlap) is one rectangle: one request to the window system.
    if (FVisible && !ClosingDown()) {
        const RECT now = BoundsRect();
        RECT overlap, both;
        // A 100 by 20 control moved from x = 0 to x = 10 overlaps its old place and invalidates
        // one rectangle from 0 to 110. Moved to x = 200 it does not overlap, and the two places
        // are invalidated separately.
        if (IntersectRect(&overlap, &old, &now) && UnionRect(&both, &old, &now)) {
            InvalidateInParent(both);
        } else {
            InvalidateInParent(old);
            InvalidateInParent(now);
        }
    }
    // Only aligned controls decide where their siblings go: a free control (a moving
    // greeting over pictures that fill the window) moves without realigning the others.
    if (FAlign != alNone) RequestAlign();
    BoundsChanged();
}

TRect TControl::ClientRect() { return TRect(0, 0, FWidth, FHeight); }

void TControl::ChangeScale(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor == 0) return;
    const auto scaled = [&](int value) { return MulDiv(value, multiplier, divisor); };
    const int left = scaled(FLeft), top = scaled(FTop);
    SetBounds(left, top, scaled(FLeft + FWidth) - left, scaled(FTop + FHeight) - top);
    if (!FParentFont) FFont->SetHeight(scaled(FFont->Height()));
}

// Width minus client width is what the frame takes, and it is kept. With a width of 200 and a
// client width of 196, asking for 300 sets the width to 304.
void TControl::SetClientWidth(int value) { SetWidth(FWidth - ClientWidth() + value); }

void TControl::SetClientHeight(int value) { SetHeight(FHeight - ClientHeight() + value); }

// Adds up positions along the parent chain until an override supplies its own origin. With the
// parent's origin at (100, 50), a control at (8, 8) starts at (108, 58), and ClientToScreen turns
// its point (5, 5) into (113, 63).
TPoint TControl::ClientOrigin()
{
    if (!FParent) throw EInvalidOperation("Control " + Name() + " has no parent window");
    const TPoint origin = FParent->ClientOrigin();
    return TPoint(origin.x + FLeft, origin.y + FTop);
}

TPoint TControl::ClientToScreen(const TPoint& point)
{
    const TPoint origin = ClientOrigin();
    return TPoint(point.x + origin.x, point.y + origin.y);
}

TPoint TControl::ScreenToClient(const TPoint& point)
{
    const TPoint origin = ClientOrigin();
    return TPoint(point.x - origin.x, point.y - origin.y);
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign) return;
    FAlign = value;
    // Requested for alNone as well, because the siblings may now take the room the control held.
    RequestAlign();
}

void TControl::RequestAlign()
{
    // While loading, requests are dropped; Loaded makes one for an aligned control afterwards.
    if (FParent && !IsLoading() && !ClosingDown()) FParent->Realign();
}

// ------------------------------------------------------------------- visibility and state

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    if (FAlign != alNone) RequestAlign();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::string& value)
{
    // Compares through GetText, not FText, since a derived class may keep its text elsewhere. The
    // text is stored before the message goes out, so handlers read the new one.
    if (GetText() == value) return;
    StoreText(value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetName(const std::string& newName)
{
    // Decided before the base class changes the name, because the test needs the old one. A
    // control named Button1 with the text Button1 takes its new name as text, while one showing OK
    // keeps it. During loading the text is left alone.
    const bool changeText = FControlStyle.Contains(csSetCaption) && !IsLoading() && Name() == GetText() &&
                            !(Owner() && Owner()->IsLoading());
    TComponent::SetName(newName);
    if (changeText) SetText(newName);
}

void TControl::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor) return;
    FParentColor = value;
    // Turning the flag on fetches the parent's color at once; turning it off keeps the present
    // color.
    if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged(TObject*)
{
    // Runs for changes made through Font() as well as for SetFont, so either way the control stops
    // following its parent's font.
    if (!FTakingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont) return;
    FParentFont = value;
    if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value)
{
    // Setting the value it already has still counts while ParentShowHint is on, as it detaches the
    // control from its parent.
    if (value == FShowHint && !FParentShowHint) return;
    FShowHint = value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value)
{
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (value && FParent) FShowHint = FParent->ShowHint();
    Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Makes up for the requests dropped during loading. It follows the base call because
    // RequestAlign still tests IsLoading.
    if (FAlign != alNone) RequestAlign();
}

// ------------------------------------------------------------------------------- painting

void TControl::InvalidateInParent(const RECT& rect)
{
    if (FParent) FParent->InvalidateArea(rect, !FControlStyle.Contains(csOpaque));
}

void TControl::Invalidate()
{
    // Lifts the block set by PaintFailed, so the next paint tries again.
    FControlState.Exclude(csPaintFailed);
    if (!ClosingDown()) InvalidateInParent(BoundsRect());
}

bool TControl::CoversItsBounds() { return FControlStyle.Contains(csOpaque); }

void TControl::PaintFailed()
{
    // Set before the exception is handled, so a paint that arrives during the handling already
    // finds the flag.
    FControlState.Include(csPaintFailed);
    Application->HandleException(this);
}

void TControl::Update()
{
    if (FParent) FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

// The end of a child list is the front and its beginning the back. A windowed control is also
// restacked by the system, but only if its window exists; until then the list alone holds the
// order. A control without a window has nothing to restack and is repainted instead.
void TControl::BringToFront()
{
    if (!FParent) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        std::erase(FParent->FWinControls, self);
        FParent->FWinControls.push_back(self);
        if (self->FHandle)
            SetWindowPos(self->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.push_back(this);
    Invalidate();
}

// Mirror image of BringToFront: the control goes to the beginning of its list, and SWP_NOACTIVATE
// likewise keeps the restacking from changing the active window.
void TControl::SendToBack()
{
    if (!FParent) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        std::erase(FParent->FWinControls, self);
        FParent->FWinControls.insert(FParent->FWinControls.begin(), self);
        if (self->FHandle)
            SetWindowPos(self->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.insert(list.begin(), this);
    Invalidate();
}
