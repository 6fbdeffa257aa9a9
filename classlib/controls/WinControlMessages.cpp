// TWinControl: the message path (WndProc, Dispatch, DefaultHandler), reflection of parent
// notifications, buffered painting, the cursor and the keyboard.
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "classlib/controls/Form.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/PaintBuffer.h"
#include "classlib/controls/PaintScope.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/WinControl.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/graphics/GdiHandles.h"

void TWinControl::FreeAfterMessages()
{
    if (FDispatchFrames)
        FFreeAfterDispatch = true;
    else
        Free();
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
        // The form learns first; when its CM_EXIT/CM_ENTER handlers moved the focus on, the
        // message is out of date.
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) return;
        break;
    default:
        if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
            message.Msg != WM_MOUSEHWHEEL && IsControlMouseMsg(message))
            return;
    }
    TControl::WndProc(message);
}

void TWinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT: WMPaint(message); return;
    case WM_ERASEBKGND:
        // Painted with everything else into the back buffer.
        if (ControlState().Contains(csCustomPaint) || !FControls.empty()) {
            message.Result = 1;
            return;
        }
        break;
    case WM_SETCURSOR: WMSetCursor(message); return;
    case WM_CONTEXTMENU:
        if (PopupContextMenu(message)) return;
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        if (ReflectNotification(message)) return;
        break;
    case WM_WINDOWPOSCHANGED:
        UpdateBounds();
        DefaultHandler(message);
        return;
    case WM_SIZE:
        DefaultHandler(message);
        Realign();
        return;
    case WM_NCDESTROY:
        DefaultHandler(message);
        DetachHandle();
        return;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse from this window (or from a graphic child through it).
        if (TControl* c = CaptureControl();
            c && (c == this || c->Parent() == this) && reinterpret_cast<HWND>(message.LParam) != FHandle)
            ForgetCapture();
        DefaultHandler(message);
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        message.Result = DoKeyDown(message) || DialogKey(message) ? 1 : 0;
        return;
    case CN_KEYUP:
        message.Result = DoKeyUp(message) ? 1 : 0;
        return;
    case CN_CHAR:
        if (DoKeyPress(message)) {
            message.Result = 1;
            return;
        }
        // A control that does not type characters lets them pick an accelerator.
        if (!(Perform(WM_GETDLGCODE) & DLGC_WANTCHARS))
            if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam))
                message.Result = 1;
        return;
    case CN_SYSCHAR:
        if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam))
            message.Result = 1;
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(message);
        return;
    case CM_SHOWINGCHANGED:
        if (FHandle)
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    case CM_VISIBLECHANGED:
        if (!FVisible && FParent) RemoveFocus(false);
        UpdateControlState();
        return;
    case CM_ENABLEDCHANGED:
        if (!FEnabled && FParent) RemoveFocus(false);
        if (FHandle) EnableWindow(FHandle, FEnabled);
        return;
    case CM_TEXTCHANGED: return;  // the window has the text already
    case CM_COLORCHANGED:
        FBrush->SetColor(FColor);
        Invalidate();
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_PARENTCOLORCHANGED);
        return;
    case CM_FONTCHANGED:
        if (FHandle && !ControlState().Contains(csCustomPaint))
            Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
        Invalidate();
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_PARENTFONTCHANGED);
        return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_PARENTCTL3DCHANGED:
        if (FParentCtl3D && FParent && FCtl3D != FParent->FCtl3D) {
            SetCtl3D(FParent->FCtl3D);
            FParentCtl3D = true;
        }
        return;
    case CM_SHOWHINTCHANGED:
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (ParentShowHint() && FParent && ShowHint() != FParent->ShowHint()) {
            SetShowHint(FParent->ShowHint());
            SetParentShowHint(true);
        }
        return;
    }
    TControl::Dispatch(message);
}

void TWinControl::DefaultHandler(TMessage& message)
{
    if (!FHandle) {
        TControl::DefaultHandler(message);
        return;
    }
    if (message.Msg >= CM_BASE && message.Msg < CN_BASE + 0x400) {
        // The library's own messages mean nothing to a window procedure.
        message.Result = 0;
        if (message.Msg >= CN_CTLCOLORMSGBOX && message.Msg <= CN_CTLCOLORSTATIC) {
            // A standard control asks its parent how to colour itself: in its own Font and Color.
            HDC dc = reinterpret_cast<HDC>(message.WParam);
            SetTextColor(dc, ColorToRGB(Font()->Color()));
            SetBkColor(dc, ColorToRGB(Color()));
            message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
        }
        return;
    }
    message.Result = CallWindowProcA(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam);
}

// ------------------------------------------------------------------------------ reflection

bool TWinControl::ReflectNotification(TMessage& message)
{
    HWND child = nullptr;
    switch (message.Msg) {
    case WM_NOTIFY: child = reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom; break;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (item->CtlType != ODT_MENU) child = item->hwndItem;
        break;
    }
    case WM_DELETEITEM: child = reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam)->hwndItem; break;
    case WM_COMPAREITEM: child = reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam)->hwndItem; break;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        if (item->CtlType != ODT_MENU) child = GetDlgItem(FHandle, static_cast<int>(item->CtlID));
        break;
    }
    default: child = reinterpret_cast<HWND>(message.LParam); break;  // commands, scrolls, colours, item keys
    }
    TWinControl* control = FindControl(child);
    if (!control || control == this) return false;
    // A command a control sends while its window is being made is no news to the control.
    if (message.Msg == WM_COMMAND && control->ControlState().Contains(csCreating)) return false;
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

// -------------------------------------------------------------------------------- painting

void TWinControl::WMPaint(TMessage& message)
{
    const bool ownPaint = ControlState().Contains(csCustomPaint);
    if (message.WParam) {
        // Painting into a given DC (WM_PRINTCLIENT, a parent's buffer).
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        if (!ownPaint && FControls.empty()) {
            DefaultHandler(message);
            return;
        }
        RECT area;
        GetClipBox(dc, &area);
        if (ownPaint) EraseBackground(dc, area);
        PaintWindow(dc);
        PaintControls(dc);
        return;
    }
    if (!ownPaint && FControls.empty()) {
        DefaultHandler(message);
        return;
    }
    PAINTSTRUCT ps;
    HWND window = FHandle;
    HDC dc = BeginPaint(window, &ps);
    std::exception_ptr failure;
    if (!ControlState().Contains(csPaintFailed)) failure = PaintBuffered(dc, ps.rcPaint);
    EndPaint(window, &ps);
    ReportPaintFailure(failure);
}

void TWinControl::PaintArea(const RECT& changed)
{
    if (!FHandle || ControlState().Contains(csPaintFailed)) return;
    RECT client, area;
    GetClientRect(FHandle, &client);
    if (!IntersectRect(&area, &changed, &client)) return;
    // A window that is not on the screen is painted by the system when it shows.
    HWND window = FHandle;
    HDC dc = IsWindowVisible(window) && !IsIconic(window) ? GetDC(window) : nullptr;
    if (!dc) {
        InvalidateRect(window, &area, TRUE);
        return;
    }
    const std::exception_ptr failure = PaintBuffered(dc, area);
    ReleaseDC(window, dc);
    ReportPaintFailure(failure);
}

std::exception_ptr TWinControl::PaintBuffered(HDC dc, const RECT& area)
{
    // Everything is drawn into a bitmap and copied in one go: a moved graphic control never
    // shows the background in between. A large area goes in bands that the window's kept
    // bitmap holds, so a full-screen change makes (and clears) no screen-sized bitmap. The
    // window's buffer is taken for the paint; a paint nested in this one (or one after the
    // window went) uses its own.
    HWND window = FHandle;
    std::unique_ptr<TPaintBuffer> buffer(std::exchange(FPaintBuffer, nullptr));
    if (!buffer) buffer = std::make_unique<TPaintBuffer>();
    const int width = area.right - area.left;
    const int bandHeight = std::max(1, TPaintBuffer::kKeptPixels / std::max(width, 1));
    std::exception_ptr failure;
    for (LONG top = area.top; top < area.bottom && width > 0 && !failure; top += bandHeight) {
        const RECT band{area.left, top, area.right, std::min<LONG>(area.bottom, top + bandHeight)};
        try {
            PaintBand(buffer->Begin(dc, band), band);
            buffer->CopyTo(dc);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (FHandle == window && !FPaintBuffer) FPaintBuffer = buffer.release();
    return failure;
}

void TWinControl::PaintBand(HDC dc, const RECT& band)
{
    // Under a graphic child that covers the whole band, erasing first is wasted work: a
    // full-screen picture would be filled with the background at every change.
    TControl* cover = ControlCovering(band);
    const auto paint = [&](bool erase) {
        if (erase && ControlState().Contains(csCustomPaint))
            EraseBackground(dc, band);
        else if (erase)
            CallWindowProcA(FDefWndProc, FHandle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        PaintWindow(dc);
        PaintControls(dc);
    };
    paint(!cover);
    if (cover && cover->ControlState().Contains(csPaintFailed)) paint(true);  // it did not cover after all
}

TControl* TWinControl::ControlCovering(const RECT& area)
{
    for (TControl* control : FControls) {
        if (!control->Visible() || control->ControlState().Contains(csPaintFailed)) continue;
        const TRect bounds = control->BoundsRect();
        if (bounds.left <= area.left && bounds.top <= area.top && bounds.right >= area.right &&
            bounds.bottom >= area.bottom && control->CoversItsBounds())
            return control;
    }
    return nullptr;
}

void TWinControl::ReportPaintFailure(const std::exception_ptr& failure)
{
    // Reported once the window's DC is given back (the report may open a message box).
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        PaintFailed();
    }
}

void TWinControl::InvalidateArea(const RECT& area, bool erase)
{
    if (!FHandle) return;
    // A window that paints all of itself paints the area when the handler at work returns.
    if (ControlState().Contains(csCustomPaint) && TPaintScope::Defer(this, area)) return;
    InvalidateRect(FHandle, &area, erase);
}

void TWinControl::EraseBackground(HDC dc, const RECT& area) { FillRect(dc, &area, FBrush->Handle()); }

void TWinControl::PaintWindow(HDC dc)
{
    // Windows that paint themselves draw in their Paint; a standard control paints into the DC.
    if (!ControlState().Contains(csCustomPaint))
        CallWindowProcA(FDefWndProc, FHandle, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

void TWinControl::PaintControls(HDC dc)
{
    // Each control draws from its own (0, 0), clipped to its rectangle; afterwards the origin,
    // the clipping and the drawing attributes are put back by hand. (SaveDC and RestoreDC would
    // select the DC's font again for every control, which Wine makes costly.)
    struct TSavedState {
        HDC Dc;
        POINT Origin{};
        HRGN Clip = CreateRectRgn(0, 0, 0, 0);
        bool Clipped;
        COLORREF Text, Background;
        int BackgroundMode, Rop2, StretchMode, PolyFillMode;
        UINT Align;
        explicit TSavedState(HDC dc)
            : Dc(dc), Clipped(Clip && GetClipRgn(dc, Clip) == 1), Text(GetTextColor(dc)), Background(GetBkColor(dc)),
              BackgroundMode(GetBkMode(dc)), Rop2(GetROP2(dc)), StretchMode(GetStretchBltMode(dc)),
              PolyFillMode(GetPolyFillMode(dc)), Align(GetTextAlign(dc))
        {
            GetWindowOrgEx(dc, &Origin);
        }
        ~TSavedState() { DeleteObject(Clip); }
        void Restore() const
        {
            SetWindowOrgEx(Dc, Origin.x, Origin.y, nullptr);
            SelectClipRgn(Dc, Clipped ? Clip : nullptr);
            SetTextColor(Dc, Text);
            SetBkColor(Dc, Background);
            SetBkMode(Dc, BackgroundMode);
            SetROP2(Dc, Rop2);
            SetStretchBltMode(Dc, StretchMode);
            SetPolyFillMode(Dc, PolyFillMode);
            SetTextAlign(Dc, Align);
        }
    };
    std::optional<TSavedState> saved;
    for (TControl* control : std::vector<TControl*>(FControls)) {
        if (!control->Visible() || control->ControlState().Contains(csPaintFailed)) continue;
        const TRect bounds = control->BoundsRect();
        if (!RectVisible(dc, &bounds)) continue;
        if (!saved) saved.emplace(dc);
        OffsetWindowOrgEx(dc, -bounds.left, -bounds.top, nullptr);
        IntersectClipRect(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
        try {
            control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        } catch (...) {
            control->PaintFailed();  // the others still paint
        }
        saved->Restore();
    }
}

// --------------------------------------------------------------------------------- mouse

bool TWinControl::IsControlMouseMsg(TMessage& message)
{
    TControl* captured = CaptureControl();
    const TPoint point(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
    TControl* target = nullptr;
    if (captured && captured->Parent() == this && !dynamic_cast<TWinControl*>(captured))
        target = captured;
    else if (!captured)
        target = ControlAtPos(point, false);
    if (!target) return false;
    message.Result = target->Perform(
        message.Msg, message.WParam,
        MAKELPARAM(static_cast<WORD>(point.x - target->Left()), static_cast<WORD>(point.y - target->Top())));
    return true;
}

void TWinControl::WMSetCursor(TMessage& message)
{
    if (reinterpret_cast<HWND>(message.WParam) == FHandle && static_cast<short>(LOWORD(message.LParam)) == HTCLIENT) {
        TCursor cursor = Screen->Cursor();
        if (cursor == crDefault) {
            POINT point;
            GetCursorPos(&point);
            ::ScreenToClient(FHandle, &point);
            if (TControl* control = ControlAtPos(TPoint(point.x, point.y), false)) cursor = control->Cursor();
            if (cursor == crDefault) cursor = Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor));
            message.Result = 1;
            return;
        }
    }
    DefaultHandler(message);
}

// ------------------------------------------------------------------------------ keyboard

bool TWinControl::DoKeyDown(TMessage& message)
{
    WORD key = static_cast<WORD>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        static_cast<TWinControl*>(form)->KeyDown(key, shift);
        if (key == 0) return true;
    }
    KeyDown(key, shift);
    if (key == 0) return true;
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyUp(TMessage& message)
{
    WORD key = static_cast<WORD>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        static_cast<TWinControl*>(form)->KeyUp(key, shift);
        if (key == 0) return true;
    }
    KeyUp(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& message)
{
    char key = static_cast<char>(message.WParam);
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        static_cast<TWinControl*>(form)->KeyPress(key);
        if (key == 0) return true;
    }
    KeyPress(key);
    if (key == 0) return true;
    message.WParam = static_cast<unsigned char>(key);
    return false;
}

bool TWinControl::DialogKey(TMessage& message)
{
    LRESULT wanted;
    switch (message.WParam) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: wanted = DLGC_WANTALLKEYS; break;
    default: return false;
    }
    if (GetKeyState(VK_MENU) < 0) return false;
    if (Perform(CM_WANTSPECIALKEY, message.WParam, message.LParam)) return false;
    if (Perform(WM_GETDLGCODE) & wanted) return false;
    TCustomForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
}

bool TWinControl::PopupContextMenu(const TMessage& message)
{
    POINT at{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* target = this;
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: the menu opens at the control's top left corner.
        at = {0, 0};
        ::ClientToScreen(Handle(), &at);
    } else {
        POINT client = at;
        ::ScreenToClient(Handle(), &client);
        if (TControl* child = ControlAtPos(TPoint(client.x, client.y), false)) target = child;
    }
    // A graphic control without a menu of its own shows the menu of the control it sits on;
    // without a menu the message goes to the window's default handling, which offers it to the
    // parent window.
    TPopupMenu* menu = target->PopupMenu() ? target->PopupMenu() : PopupMenu();
    if (!menu) return false;
    menu->Popup(at.x, at.y);
    return true;
}
