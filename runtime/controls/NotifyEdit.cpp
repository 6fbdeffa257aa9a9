#include "runtime/controls/NotifyEdit.h"

#include <utility>

#include "classlib/controls/Button.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/PageControl.h"
#include "classlib/core/ClassBuilder.h"

TClass TNotifyEdit::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TNotifyEdit, TCustomEdit>("TNotifyEdit")
            .Property("Color", &TNotifyEdit::Color, &TNotifyEdit::SetColor)
            .Default(clWindow)
            .Property("ColorInvalid", &TNotifyEdit::ColorInvalid, &TNotifyEdit::SetColorInvalid)
            .Default(clRed)
            .Property("InvalidityAllowed", &TNotifyEdit::InvalidityAllowed, &TNotifyEdit::SetInvalidityAllowed)
            .Default(iaInsideMainly)
            .Property("NotifyImmediacy", &TNotifyEdit::NotifyImmediacy, &TNotifyEdit::SetNotifyImmediacy)
            .Default(niImmediate)
            .Property("OnChange", &TNotifyEdit::OnChange)
            .Property("OnValidateOrChange", &TNotifyEdit::OnValidateOrChange)
            .Build();
    return meta;
}

TNotifyEdit::TNotifyEdit(TComponent* owner) : TCustomEdit(owner), FLastValidText(Text()) {}

// ----------------------------------------------------------------------------- properties

void TNotifyEdit::SetInvalidityAllowed(TNotifyEditInvalidityAllowed value) { FInvalidityAllowed = value; }

void TNotifyEdit::SetNotifyImmediacy(TNotifyEditNotifyImmediacy value)
{
    if (value == FNotifyImmediacy) return;
    FNotifyImmediacy = value;
    if (FChangePending && Reporting()) ContentsChanged();
}

void TNotifyEdit::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    IndicateValidity();
}

void TNotifyEdit::SetColorInvalid(TColor value)
{
    if (value == FColorInvalid) return;
    FColorInvalid = value;
    IndicateValidity();
}

// ------------------------------------------------------------------------------- validity

bool TNotifyEdit::ValidateOrChange(const std::string& text)
{
    bool valid = true;
    if (OnValidateOrChange) OnValidateOrChange(this, text, valid);
    return valid;
}

void TNotifyEdit::IndicateValidity()
{
    // The displayed colour is the control's own; FColor here is the colour of a valid text.
    TCustomEdit::SetColor(FValid ? FColor : FColorInvalid);
}

void TNotifyEdit::UpdateValidity()
{
    const std::string text = Text();
    if (FRestoring) {
        AcceptRestoredText(text);
        return;
    }
    FValid = ValidateOrChange(text);
    if (FProgramText) {
        AcceptProgramText(text);
    } else if (FValid) {
        AcceptUsersText(text);
    } else if (FInvalidityAllowed == iaNever && CanPutBackLastValidText(text)) {
        PutBackLastValidText();
    } else {
        IndicateValidity();
    }
}

void TNotifyEdit::AcceptRestoredText(const std::string& text)
{
    FValid = true;
    FLastValidText = text;
    IndicateValidity();
}

void TNotifyEdit::AcceptProgramText(const std::string& text)
{
    FChangePending = false;
    if (FValid) FLastValidText = text;
    IndicateValidity();
}

void TNotifyEdit::AcceptUsersText(const std::string& text)
{
    FChangePending = true;
    FLastValidText = text;
    IndicateValidity();
}

bool TNotifyEdit::CanPutBackLastValidText(const std::string& text)
{
    // Setting the text sends the update notification again, even for the same text: that one
    // is not judged (and restored) once more.
    return text != FLastValidText && ValidateOrChange(FLastValidText);
}

void TNotifyEdit::PutBackLastValidText()
{
    const int start = SelStart();
    const int length = SelLength();
    {
        const TFlagScope restoring(FRestoring, true);
        SetText(FLastValidText);
    }
    Select(start, length);
}

void TNotifyEdit::ContentsChanged()
{
    FChangePending = false;
    if (OnChange) OnChange(this);
}

void TNotifyEdit::Revalidate()
{
    const bool pending = FChangePending;
    UpdateValidity();
    FChangePending = pending;
}

void TNotifyEdit::ShowText(const std::string& text)
{
    const TFlagScope programText(FProgramText, true);
    SetText(text);
}

// ---------------------------------------------------------------------------------- focus

bool TNotifyEdit::IsCancelButton(HWND window)
{
    auto* button = dynamic_cast<TButton*>(FindControl(window));
    return button && button->ModalResult() == mrCancel;
}

bool TNotifyEdit::TakeFocus()
{
    // An edit on a page that is not shown cannot take the focus: its page comes to the front.
    for (TWinControl* p = Parent(); p; p = p->Parent()) {
        auto* sheet = dynamic_cast<TTabSheet*>(p);
        if (sheet && sheet->PageControl() && sheet->PageControl()->ActivePage() != sheet)
            sheet->PageControl()->SetActivePage(sheet);
    }
    TCustomForm* form = GetParentForm(this);
    if (!CanFocus() || (form && (!form->Visible() || !form->Enabled()))) return false;
    SetFocus();
    return true;
}

bool TNotifyEdit::IsDialogOkay()
{
    if (!FValid) {
        TakeFocus();
        return false;
    }
    if (FChangePending) ContentsChanged();
    return true;
}

// ------------------------------------------------------------------------------- messages

void TNotifyEdit::WndProc(TMessage& message)
{
    if (IsDesigning()) {
        TCustomEdit::WndProc(message);
        return;
    }
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == EN_UPDATE) TextChanged();
        break;
    case CM_TEXTCHANGED:
        if (!HandleAllocated()) {
            TextSetWithoutWindow(message);
            return;
        }
        break;
    case WM_KILLFOCUS: FFocusToCancel = IsCancelButton(reinterpret_cast<HWND>(message.WParam)); break;
    case CM_EXIT: FocusLeft(message); return;
    }
    TCustomEdit::WndProc(message);
}

void TNotifyEdit::TextChanged()
{
    const bool restoring = FRestoring;
    UpdateValidity();
    if (!restoring && FChangePending && Reporting()) ContentsChanged();
}

void TNotifyEdit::TextSetWithoutWindow(TMessage& message)
{
    TCustomEdit::WndProc(message);
    // A text read from a form description is where the edit starts, not a change.
    const TFlagScope programText(FProgramText, FProgramText || IsLoading());
    TextChanged();
}

void TNotifyEdit::FocusLeft(TMessage& message)
{
    const bool toCancel = std::exchange(FFocusToCancel, false);
    TCustomEdit::WndProc(message);  // runs OnExit
    if (KeepsFocus(toCancel)) {
        message.Result = 0;
        TakeFocus();
    }
    if (FValid && FChangePending) ContentsChanged();
}

bool TNotifyEdit::KeepsFocus(bool toCancel) const
{
    if (FValid) return false;
    switch (FInvalidityAllowed) {
    case iaAlways: return false;
    case iaInsideMainly: return !toCancel;
    case iaNever:
    case iaInsideOnly: break;
    }
    return true;
}

// ------------------------------------------------------------------------- dialog's OK

bool NotifyEditIsDialogOkayImplementation(TCustomForm* form)
{
    if (!form) return true;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* edit = dynamic_cast<TNotifyEdit*>(form->Components(i)); edit && !edit->IsDialogOkay()) return false;
    return true;
}
