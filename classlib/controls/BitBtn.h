#pragma once
// TBitBtn: a push button of a standard kind. Kind gives the button the caption, the
// ModalResult and the Default or Cancel role of that kind (bkOK: "OK", mrOk, Default;
// bkCancel: "Cancel", mrCancel, Cancel; ...); a caption read from a description stays.
// bkClose closes its form. The glyphs of the kinds are not drawn.

#include "classlib/controls/Button.h"

enum TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
template <>
struct TTypeInfoOf<TBitBtnKind> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TBitBtnKind>("TBitBtnKind", {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                                            "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
    }
};

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind value);

    void Click() override;

private:
    TBitBtnKind FKind = bkCustom;
};
