/*
 * Turns a button kind into the settings of a plain button by looking it up in a table, and gives
 * the close kind a click of its own.
 */
#include "classlib/controls/BitBtn.h"

#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"

namespace {

struct TKindLook {
    const char* Caption;
    TModalResult Result;
};

// Indexed directly by the TBitBtnKind value, so the rows must keep the order of that enum: bkClose
// is 6 and row 6 holds "&Close".
const TKindLook kKinds[] = {
    {"", mrNone},          {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},       {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},   {"&Ignore", mrIgnore}, {"&All", mrAll},
};

}  // namespace

TClass TBitBtn::StaticClass()
{
    static const TClass meta = TClassBuilder<TBitBtn, TButton>("TBitBtn")
                                   .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind)
                                   .Default(bkCustom)
                                   .Build();
    return meta;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind value)
{
    if (value == FKind) return;
    FKind = value;
    // Going back to bkCustom leaves the caption, result and roles of the earlier kind in place.
    if (value == bkCustom) return;
    const TKindLook& look = kKinds[value];
    SetDefault(value == bkOK || value == bkYes);
    SetCancel(value == bkCancel || value == bkNo);
    SetModalResult(look.Result);
    // A description may give its own caption before the kind.
    if (!IsLoading() || Caption().empty()) SetCaption(look.Caption);
}

void TBitBtn::Click()
{
    if (FKind == bkClose) {
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            // Calling TControl::Click skips TButton::Click, so a close button does not hand its
            // ModalResult to the form.
            TControl::Click();
            return;
        }
    }
    TButton::Click();
}
