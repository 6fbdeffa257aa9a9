#include "runtime/controls/NotifyEdit.h"

#include "classlib/controls/Button.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/PageControl.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// Gives a flag a value while it lives and the old one back afterwards, also when a handler
// raises.
class TFlagScope {
public:
    TFlagScope(bool& flag, bool value) : FFlag(flag), FOld(flag) { flag = value; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

}  // namespace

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
        // The last valid text coming back; it was judged valid just before.
        FValid = true;
        FLastValidText = text;
        IndicateValidity();
        return;
    }
    FValid = ValidateOrChange(text);
    if (FProgramText) {
        // What the program shows replaces whatever the user had typed and not yet reported.
        FChangePending = false;
        if (FValid) FLastValidText = text;
        IndicateValidity();
        return;
    }
    if (FValid) {
        FChangePending = true;
        FLastValidText = text;
        IndicateValidity();
        return;
    }
    if (FInvalidityAllowed != iaNever) {
        IndicateValidity();
        return;
    }
    // iaNever. Setting the text sends the update notification again, even for the same text:
    // the guard keeps that from judging (and restoring) once more. A last valid text that no
    // longer passes (the test changed) is not put back: the edit shows the text as invalid.
    if (text == FLastValidText || !ValidateOrChange(FLastValidText)) {
        IndicateValidity();
        return;
    }
    const int start = SelStart();
    const int length = SelLength();
    {
        TFlagScope restoring(FRestoring, true);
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
    TFlagScope programText(FProgramText, true);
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

void TNotifyEdit::TextChanged()
{
    const bool restoring = FRestoring;
    UpdateValidity();
    if (!restoring && FChangePending && Reporting()) ContentsChanged();
}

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
        // Without a window there is no update notification: the text set is judged here. A
        // text read from a form description is where the edit starts, not a change.
        if (!HandleAllocated()) {
            TCustomEdit::WndProc(message);
            TFlagScope programText(FProgramText, FProgramText || IsLoading());
            TextChanged();
            return;
        }
        break;
    case WM_KILLFOCUS: FFocusToCancel = IsCancelButton(reinterpret_cast<HWND>(message.WParam)); break;
    case CM_EXIT: {
        const bool toCancel = FFocusToCancel;
        FFocusToCancel = false;
        TCustomEdit::WndProc(message);
        if (!FValid && FInvalidityAllowed != iaAlways && (FInvalidityAllowed != iaInsideMainly || !toCancel)) {
            message.Result = 0;
            TakeFocus();
        }
        if (FValid && FChangePending) ContentsChanged();
        return;
    }
    }
    TCustomEdit::WndProc(message);
}

// ------------------------------------------------------------------------- dialog's OK

bool NotifyEditIsDialogOkayImplementation(TCustomForm* form)
{
    if (!form) return true;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* edit = dynamic_cast<TNotifyEdit*>(form->Components(i)); edit && !edit->IsDialogOkay()) return false;
    return true;
}
