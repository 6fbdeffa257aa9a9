/*
 * Takes a form from construction through showing and closing to its release. A phase moves from
 * Constructed over Initializing to Ready; until it is Ready, showing is refused or put off and
 * client sizes are parked, because the description is still to be read. Showing and hiding pass
 * through ShowingChanged, which runs the events and picks the ShowWindow command. Close asks
 * CloseQuery, then DoClose, and acts on the answer; for a modal form it only sets the result, and
 * the loop in ShowModal does the asking. Freeing is posted as a message, so that running handlers
 * can finish first.
 */
#include "classlib/controls/Form.h"

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ModuleRegistry.h"

TClass TCustomForm::StaticClass()
{
    // The defaults of Visible and Color repeat what Setup assigns; they must change together.
    static const TClass meta =
        TClassBuilder<TCustomForm, TWinControl>("TCustomForm")
            .Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
            .Default("")
            .Property("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible)
            .Default(false)
            .Property("Color", &TCustomForm::Color, &TCustomForm::SetColor)
            .Default(clBtnFace)
            .Property("ParentColor", &TCustomForm::ParentColor, &TCustomForm::SetParentColor)
            .Default(false)
            .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
            .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
            .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize})
            .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
            .Default(bsSizeable)
            .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
            .Stored(false)
            .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
            .Stored(false)
            .Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
            .Default(fsNormal)
            .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
            .Default(false)
            .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
            .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
            .Default(true)
            .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
            .Default(poDesigned)
            .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
            .Default(wsNormal)
            .Property("OnActivate", &TCustomForm::OnActivate)
            .Property("OnClose", &TCustomForm::OnClose)
            .Property("OnCloseQuery", &TCustomForm::OnCloseQuery)
            .Property("OnCreate", &TCustomForm::OnCreate)
            .Property("OnDeactivate", &TCustomForm::OnDeactivate)
            .Property("OnDestroy", &TCustomForm::OnDestroy)
            .Property("OnHide", &TCustomForm::OnHide)
            .Property("OnPaint", &TCustomForm::OnPaint)
            .Property("OnShow", &TCustomForm::OnShow)
            .Build();
    return meta;
}

TClass TForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TForm, TCustomForm>("TForm").Build();
    return meta;
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    // The description cannot be read here: during this constructor ClassType still answers
    // TCustomForm, and the members of the derived form do not exist yet. AfterConstruction does
    // it.
    FPhase = TPhase::Constructed;
    FReadsDescription = true;
    Setup();
}

TCustomForm::TCustomForm(TComponent* owner, int) : TWinControl(owner)
{
    // Ready at once, as there is no description to wait for. AfterConstruction therefore returns
    // early and does not run OnCreate for such a form.
    FPhase = TPhase::Ready;
    Setup();
}

void TCustomForm::Setup()
{
    // Written to the field, so nothing is shown or updated while the form is half built.
    FVisible = false;
    FCanvas = new TControlCanvas(this);
    SetColor(clBtnFace);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    StoreBounds(0, 0, 320, 240);
    RegisterModule(this);
    // The null test lets a form exist without a Screen; the destructor tests likewise.
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    // BeforeDestruction normally did this already. The repeat serves a form whose derived
    // constructor threw: it is destroyed without BeforeDestruction.
    if (Screen) Screen->RemoveForm(this);
    FCanvas->Free();
}

void TCustomForm::AfterConstruction()
{
    TWinControl::AfterConstruction();
    if (FPhase != TPhase::Constructed) return;
    // While this phase lasts, UpdateShowing does nothing, so a Visible read from the description
    // cannot show a half-read form. OnCreate runs only once the phase is Ready, so its handler may
    // already show the form or set client sizes.
    FPhase = TPhase::Initializing;
    InitializeForm();
    FPhase = TPhase::Ready;
    DoCreate();
    // The description may have asked for a visible form.
    if (FVisible) UpdateControlState();
}

void TCustomForm::InitializeForm()
{
    if (!FReadsDescription) return;
    // A missing description is an error only for derived classes: a plain TForm simply starts
    // empty, while a derived form would be left without the components its code expects.
    if (!ReadClassDescription(this, TForm::StaticClass()) && ClassType() != TForm::StaticClass() &&
        ClassType() != TCustomForm::StaticClass())
        throw EResNotFound("Resource " + ClassName() + " not found");
}

void TCustomForm::BeforeDestruction()
{
    // The flag lets this part run only once. Hiding comes before DoDestroy, so OnHide runs before
    // OnDestroy, and both run before any destructor, with the derived form still whole.
    if (!FDestroyStarted) {
        FDestroyStarted = true;
        if (Screen) Screen->RemoveForm(this);
        if (FVisible && FPhase == TPhase::Ready && !ControlState().Contains(csDestroyingHandle)) Hide();
        DoDestroy();
    }
    TWinControl::BeforeDestruction();
}

void TCustomForm::UpdateShowing()
{
    if (FPhase == TPhase::Constructed)
        throw EInvalidOperation("Form " + ClassName() +
                                " was not created through its class; create it with Application->CreateForm or " +
                                ClassName() + "::StaticClass()->CreateComponent");
    // Not lost: AfterConstruction updates the control's state once the form is Ready.
    if (FPhase == TPhase::Initializing) return;
    TWinControl::UpdateShowing();
}

void TCustomForm::Loaded()
{
    const int screenPixelsPerInch = ScreenPixelsPerInch();
    // Scales from the density the form was designed at to that of the screen. Designed at 96 and
    // shown at 144, a client width of 400 becomes 600. A form with no recorded density is left as
    // it is.
    if (FScaled && FPixelsPerInch > 0 && FPixelsPerInch != screenPixelsPerInch) {
        const int designed = FPixelsPerInch;
        if (FPendingClientWidth >= 0) FPendingClientWidth = MulDiv(FPendingClientWidth, screenPixelsPerInch, designed);
        if (FPendingClientHeight >= 0)
            FPendingClientHeight = MulDiv(FPendingClientHeight, screenPixelsPerInch, designed);
        ScaleContents(screenPixelsPerInch, designed);
        // A form given by its outer size: the size scales, the place stays.
        if (FPendingClientWidth < 0 && FPendingClientHeight < 0)
            SetBounds(Left(), Top(), MulDiv(Width(), screenPixelsPerInch, designed),
                      MulDiv(Height(), screenPixelsPerInch, designed));
    }
    // Calls TControl directly, because the form's own setter would only park the value again while
    // the description is being read. The contents have been scaled by now; -1 afterwards means
    // that nothing is waiting.
    if (FPendingClientWidth >= 0) TControl::SetClientWidth(FPendingClientWidth);
    if (FPendingClientHeight >= 0) TControl::SetClientHeight(FPendingClientHeight);
    FPendingClientWidth = FPendingClientHeight = -1;
    TWinControl::Loaded();
}

void TCustomForm::ScaleContents(int pixelsPerInch, int from)
{
    // A form has no parent to take a font from: its own always scales.
    Font()->SetHeight(MulDiv(Font()->Height(), pixelsPerInch, from));
    // Works on a copy of the list, so that a change in the order or number of children during
    // scaling cannot upset the loop.
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
    for (TControl* child : children) child->ScaleBy(pixelsPerInch, from);
    // Recorded last, as the starting point of the next scaling. Without it a second change of
    // density would scale from the wrong base.
    FPixelsPerInch = pixelsPerInch;
}

void TCustomForm::DpiChanged(int pixelsPerInch, const RECT& suggested)
{
    // A repeated message with the same density must not scale the form again.
    if (!FScaled || pixelsPerInch <= 0 || pixelsPerInch == FPixelsPerInch) return;
    ScaleContents(pixelsPerInch, FPixelsPerInch);
    // Windows supplies an outer rectangle already fitted to the new density, so it is taken as it
    // is and not computed from the old size.
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TWinControl::GetChildren(proc, root);
    // Only the root lists components without a parent, such as non-visual ones. Those with a
    // parent are skipped here, as they come up as children of that parent.
    if (root != this) return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent()) proc(Components(i));
}

// ------------------------------------------------------------------------------ properties

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // Caption, frame and buttons are all decided in CreateParams, so a new window is needed.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle) return;
    FFormStyle = value;
    // A new window rather than SetWindowPos: an owned window does not always leave the
    // topmost band when asked to.
    RecreateWnd();
}

TWindowState TCustomForm::WindowState() const
{
    // A form on screen may have been minimized or maximized by the user, so the window is asked.
    // Otherwise the stored value tells how the form will open.
    if (!Showing()) return FWindowState;
    HWND window = const_cast<TCustomForm*>(this)->Handle();
    if (IsIconic(window)) return wsMinimized;
    if (IsZoomed(window)) return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState value)
{
    // Stored even if the form is hidden: ShowingChanged picks its command from it at the next
    // show.
    FWindowState = value;
    if (!Showing()) return;
    ShowWindow(Handle(), value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

void TCustomForm::SetClientWidth(int value)
{
    // The outer size depends on the frame and on scaling, and neither is settled while the
    // description is read. The value waits for Loaded.
    if (IsLoading() || FPhase != TPhase::Ready)
        FPendingClientWidth = value;
    else
        TControl::SetClientWidth(value);
}

void TCustomForm::SetClientHeight(int value)
{
    if (IsLoading() || FPhase != TPhase::Ready)
        FPendingClientHeight = value;
    else
        TControl::SetClientHeight(value);
}

// ---------------------------------------------------------------------------------- window

void TCustomForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass.style |= CS_OWNDC;
    const bool topLevel = !Parent() && !ParentWindow();
    if (topLevel) {
        // Owned by the application's window: no taskbar button of its own.
        if (!params.Query) params.WndParent = Application->Handle();
        // For a top-level window the bits of WS_GROUP and WS_TABSTOP mean WS_MINIMIZEBOX and
        // WS_MAXIMIZEBOX. Left over from the child styles they would add buttons nobody asked for,
        // so they go before the icons are applied.
        params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    }
    TBorderIcons icons = FBorderIcons;
    switch (FBorderStyle) {
    case bsNone:
        if (topLevel) params.Style |= WS_POPUP;
        icons = {};
        break;
    case bsSingle:
    case bsToolWindow: params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION;
        params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        // The product keeps the icons found in both sets: system menu, minimize and maximize come
        // down to the system menu alone.
        icons = icons * TBorderIcons{biSystemMenu, biHelp};
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) {
        params.ExStyle |= WS_EX_TOOLWINDOW;
        icons = icons * TBorderIcons{biSystemMenu};
    }
    // Windows shows the minimize and maximize buttons only together with a system menu, so without
    // it neither is requested.
    if (icons.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (icons.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
        if (icons.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
    }
    if (topLevel) {
        // Lets Windows choose the place, the size or both. The centred positions are not handled
        // here but in ApplyPosition, when the form is shown.
        if (FPosition == poDefault || FPosition == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
        if (FPosition == poDefault || FPosition == poDefaultSizeOnly) params.Width = params.Height = CW_USEDEFAULT;
        if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
    }
    if (!params.Query) params.WindowClass.hIcon = Application->IconHandle();
}

void TCustomForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        // Not the default handling: the form, not the frame, decides where the focus goes.
        SetActive(LOWORD(message.WParam) != WA_INACTIVE);
        return;
    case WM_CLOSE: Close(); return;
    case WM_NCDESTROY:
        // A modal loop asleep until the next message must wake to see its window gone.
        if (FModal) PostMessageA(nullptr, WM_NULL, 0, 0);
        break;
    // Posted by Release, so it arrives through the message loop and not inside the handler that
    // asked for it.
    case CM_RELEASE: FreeAfterMessages(); return;
    case WM_DPICHANGED:
        // Windows sends the same density in both words of WParam, and in LParam a pointer to the
        // suggested rectangle.
        DpiChanged(HIWORD(message.WParam), *reinterpret_cast<const RECT*>(message.LParam));
        message.Result = 0;
        return;
    case CM_SHOWINGCHANGED: ShowingChanged(); return;
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    case CM_DIALOGKEY:
        // With Alt held the key is not used for moving the focus. Tab searches from the form
        // itself, backwards with Shift; the arrows search from the parent of the active control,
        // right and down going forward. Result 1 reports the key as used.
        if (GetKeyState(VK_MENU) >= 0) {
            switch (message.WParam) {
            case VK_TAB:
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                message.Result = 1;
                return;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if (FActiveControl && FActiveControl->Parent()) {
                    FActiveControl->Parent()->SelectNext(FActiveControl,
                                                         message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
                    message.Result = 1;
                }
                return;
            }
        }
        break;
    }
    TWinControl::Dispatch(message);
}

void TCustomForm::ShowingChanged()
{
    // While the window is being replaced the form has not really been shown or hidden, so OnShow
    // and OnHide stay silent; the new window still has to be made visible.
    const bool recreating = ControlState().Contains(csRecreating);
    if (Showing()) {
        // OnShow comes before ApplyPosition, so a form resized by its handler is centred at its
        // new size.
        if (!recreating) DoShow();
        ApplyPosition();
        int command = SW_SHOWNORMAL;
        const LONG style = GetWindowLongA(Handle(), GWL_STYLE);
        if (Parent() || (ParentWindow() && (style & (WS_CHILD | WS_POPUP)) == WS_CHILD))
            command = SW_SHOWNOACTIVATE;  // a form inside another window takes no activation
        // (one whose style made it a window owned by the foreign one is a window of its own)
        else if (FWindowState == wsMaximized)
            command = SW_SHOWMAXIMIZED;
        else if (FWindowState == wsMinimized)
            command = SW_SHOWMINIMIZED;
        ShowWindow(Handle(), command);
    } else {
        if (!recreating) DoHide();
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    }
}

void TCustomForm::ApplyPosition()
{
    if (Parent() || ParentWindow()) return;
    if (FPosition == poScreenCenter) {
        // On a screen 1920 wide a form 320 wide gets Left 800.
        SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2,
                  Width(), Height());
    } else if (FPosition == poDesktopCenter) {
        // The desktop's origin is negative when a monitor stands left of the primary one. From
        // -1920 with a total width of 3840, a form 320 wide gets Left -160, across both monitors.
        SetBounds(GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - Width()) / 2,
                  GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - Height()) / 2,
                  Width(), Height());
    }
}

void TCustomForm::PaintWindow(HDC dc)
{
    FCanvas->PaintOn(dc, [this] { Paint(); });
}

void TCustomForm::DestroyWnd()
{
    // The canvas gives up its handle while the window it belongs to still exists.
    FCanvas->FreeHandle();
    TWinControl::DestroyWnd();
}

void TCustomForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

// ------------------------------------------------------------------------ showing, closing

void TCustomForm::Show()
{
    SetVisible(true);
    // Raises a form that was already visible too. Forms inside another window keep their place
    // among their siblings.
    if (HandleAllocated() && !Parent() && !ParentWindow())
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TCustomForm::Close()
{
    // Only ends the wait: the loop in ShowModal finds the result and calls CloseModal, which puts
    // the questions. Asking here too would run OnCloseQuery twice.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application whatever the action, unless it is caNone.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    // An exception from the handler goes to the caller, so the form is not closed.
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

// Freeing at once would destroy the form under a handler of its own that may still be running.
void TCustomForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::CloseModal()
{
    // A refusal by CloseQuery and a caNone from OnClose end alike: the result goes back to mrNone
    // and the modal loop runs on. Other actions let the loop end, and TModalState then hides the
    // form; for caFree the posted message frees it later.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone)
        FModalResult = mrNone;
    else if (action == caFree)
        Release();
}

namespace {

// What a modal loop changes around it, put back however the loop ends: the form hidden, the
// windows it disabled enabled again, the screen's cursor restored, the form no longer modal.
class TModalState {
public:
    // The members are initialised in the order of their declaration: the cursor is saved before
    // the body changes it, and the form's own window is excepted from the disabling.
    TModalState(TCustomForm* form, bool& modal)
        : FForm(form), FModal(modal), FSavedCursor(Screen->Cursor()), FDisabled(DisableTaskWindows(form->Handle()))
    {
        FModal = true;
        // An hourglass set by the caller would otherwise stay over the modal form.
        Screen->SetCursor(crDefault);
    }
    ~TModalState()
    {
        // An exception leaving a destructor would end the program. Handed to the application
        // instead, it also lets the windows be enabled again below.
        try {
            FForm->Hide();
        } catch (...) {
            Application->HandleException(FForm);
        }
        EnableTaskWindows(FDisabled);
        Screen->SetCursor(FSavedCursor);
        FModal = false;
    }
    // A copy would undo everything a second time when destroyed.
    TModalState(const TModalState&) = delete;
    TModalState& operator=(const TModalState&) = delete;

private:
    TCustomForm* FForm;
    // Refers to the form's private flag, which the form passes in, so the destructor can clear it.
    bool& FModal;
    TCursor FSavedCursor;
    std::vector<HWND> FDisabled;
};

}  // namespace

TModalResult TCustomForm::ShowModal()
{
    if (FVisible || !FEnabled || FModal)
        throw EInvalidOperation("Cannot make a visible window modal (" + (Name().empty() ? ClassName() : Name()) + ")");
    // A control in the middle of a drag is told to stop. Otherwise it would keep the mouse, and
    // the modal form would not get it.
    if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND activeWindow = GetActiveWindow();
    TModalResult result = mrNone;
    {
        TModalState state(this, FModal);
        Show();
        // Reset after Show, so a result set earlier, even in OnShow, does not count.
        FModalResult = mrNone;
        do {
            Application->HandleMessage();
            // Termination and a lost window end the loop without asking CloseQuery. An ordinary
            // result goes through CloseModal, which may set it back to mrNone; then the loop
            // continues.
            if (Application->Terminated())
                FModalResult = mrCancel;
            else if (!HandleAllocated())
                FModalResult = mrCancel;  // its window was destroyed by another hand (a parent going)
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
        // Copied before the block ends, because leaving it hides the form, and OnHide could change
        // the field.
        result = FModalResult;
        // The former window gets the activation back only if this form still had it; if another
        // window has taken over, that one keeps it.
        if (!HandleAllocated() || GetActiveWindow() != Handle()) activeWindow = nullptr;
    }
    // After the block, when the windows are enabled again. The remembered one may have been
    // destroyed in the meantime.
    if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
    return result;
}

std::vector<HWND> DisableTaskWindows(HWND except)
{
    struct TContext {
        HWND Except;
        HWND ApplicationWindow;
        std::vector<HWND> Disabled;
    } context{except, Application->HandleAllocated() ? Application->Handle() : nullptr, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<TContext*>(param);
            // Records only windows it disables itself. One already disabled, for instance by an
            // outer modal form, is left out and so stays disabled when the inner form ends.
            if (window != c->Except && window != c->ApplicationWindow && IsWindowVisible(window) &&
                IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                c->Disabled.push_back(window);
            }
            // TRUE keeps the enumeration going to the next window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    return context.Disabled;
}

void EnableTaskWindows(const std::vector<HWND>& windows)
{
    // Windows destroyed during the modal loop are passed over.
    for (HWND window : windows)
        if (IsWindow(window)) EnableWindow(window, TRUE);
}

// ---------------------------------------------------------------------------------- events

namespace {

template <class Event, class... Args>
void RunEvent(TObject* sender, const Event& event, Args&&... args)
{
    // Reports a handler's exception and does not pass it on, so a failing OnCreate does not undo
    // the form and a failing OnDestroy does not stop its destruction.
    if (!event) return;
    try {
        event(sender, std::forward<Args>(args)...);
    } catch (...) {
        Application->HandleException(sender);
    }
}

}  // namespace

void TCustomForm::DoCreate() { RunEvent(this, OnCreate); }
void TCustomForm::DoDestroy() { RunEvent(this, OnDestroy); }
void TCustomForm::DoShow() { RunEvent(this, OnShow); }
void TCustomForm::DoHide() { RunEvent(this, OnHide); }
void TCustomForm::Activate() { RunEvent(this, OnActivate); }
void TCustomForm::Deactivate() { RunEvent(this, OnDeactivate); }

void TCustomForm::DoClose(TCloseAction& action)
{
    // Not through RunEvent: an exception has to reach Close or CloseModal, so that the default
    // action is not carried out after a failed handler.
    if (OnClose) OnClose(this, action);
}
