#pragma once
// TCustomForm and TForm: top-level windows (or children of a foreign ParentWindow) built from
// a stored description.
//
// Construction has two steps, because a C++ base constructor cannot yet see the class being
// built: the constructor sets up the fields, and AfterConstruction (run when the form is
// created through its class: Application->CreateForm or cls->CreateComponent) reads the
// description of the form's class from the RCDATA resource named after it, binds its events
// to published methods, runs InitializeForm (overrides do what needs the components, calling
// the inherited one first), then OnCreate, and shows the form when its description made it
// visible. A form built with CreateNew (the two-argument constructor) reads nothing.
//
// Focus: the form tracks which control has the focus; when it moves, the controls it leaves
// get CM_EXIT (innermost first), those it enters get CM_ENTER (outermost first).

#include <string>
#include <vector>

#include "classlib/controls/ControlCanvas.h"
#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/WinControl.h"

class TCustomForm : public TWinControl {
public:
    // Create: the description is read in AfterConstruction.
    explicit TCustomForm(TComponent* owner);
    // CreateNew: an empty form; `dummy` only tells the constructors apart.
    TCustomForm(TComponent* owner, int dummy);
    ~TCustomForm() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void AfterConstruction() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // The DPI the form's places, sizes and fonts are given in (96 in a description). A Scaled
    // form read from its description is scaled from it to the screen's DPI, and again to a
    // monitor of another DPI it is moved to (WM_DPICHANGED); it then holds the new DPI.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // While the description is read these wait until the border is known.
    int ClientWidth() { return TControl::ClientWidth(); }
    int ClientHeight() { return TControl::ClientHeight(); }
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    // The control that has (or gets, when the form is activated) the focus. Raises
    // EInvalidOperation for a control of another form or one that cannot take the focus.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    bool Active() const { return FActive; }
    // Drawing on the form (in OnPaint, or at any time on its window).
    TCanvas* Canvas() const { return FCanvas; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool Modal() const { return FModal; }

    void Show();
    void Hide() { SetVisible(false); }
    // Asks CloseQuery, runs OnClose (default action: hide; the main form ends the
    // application instead) and acts. On a modal form it only sets ModalResult to mrCancel.
    // Not virtual: WM_CLOSE always closes a form this way, whatever a descendant adds.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages now waiting have been handled (posts CM_RELEASE).
    void Release();
    // Shows the form, disables the application's other windows and runs a message loop until
    // ModalResult is set (and CloseQuery agrees) or the application terminates (mrCancel).
    // Raises EInvalidOperation for a form that is visible, disabled or modal already.
    virtual TModalResult ShowModal();

    void SetFocus() override;
    void FocusControl(TWinControl* control);
    // Called when `control` receives the focus; false when handlers moved it elsewhere.
    bool SetFocusedControl(TWinControl* control);
    // `control` is hidden, disabled or removed: the form no longer keeps it as focused.
    void DefocusControl(TWinControl* control, bool removing);

    void Dispatch(TMessage& message) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    void BeforeDestruction() override;

    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnShow;

protected:
    // Reads the description (forms made with Create); overrides add what their constructor
    // would do with the components, calling this first.
    virtual void InitializeForm();
    void CreateParams(TCreateParams& params) override;
    void UpdateShowing() override;
    void PaintWindow(HDC dc) override;
    void DestroyWnd() override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

private:
    enum class TPhase { Constructed, Initializing, Ready };

    void Setup();
    void SetActive(bool active);
    void SetWindowFocus();
    void CloseModal();
    void ShowingChanged();
    void ApplyPosition();
    // Scales the font and every child from `from` to `pixelsPerInch`, which the form then holds.
    void ScaleContents(int pixelsPerInch, int from);
    void DpiChanged(int pixelsPerInch, const RECT& suggested);

    bool FReadsDescription = false;
    TPhase FPhase = TPhase::Ready;
    bool FActive = false;
    bool FModal = false;
    bool FKeyPreview = false;
    bool FDestroyStarted = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TModalResult FModalResult = mrNone;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    int FPendingClientWidth = -1;
    int FPendingClientHeight = -1;
    int FFocusCount = 0;
    void Hold(TWinControl*& field, TWinControl* control);
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TControlCanvas* FCanvas = nullptr;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
    TForm(TComponent* owner, int dummy) : TCustomForm(owner, dummy) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

// Disables every visible, enabled top-level window of this thread but `except` and the
// application's window; returns them for EnableTaskWindows.
std::vector<HWND> DisableTaskWindows(HWND except);
void EnableTaskWindows(const std::vector<HWND>& windows);
