#pragma once
// TCustomCheckBox and TCheckBox: a check box (a "BUTTON" with BS_3STATE). The control keeps
// the state and puts it in the window: a click on the box advances it (unchecked, checked,
// grayed when AllowGrayed, unchecked again). Click, and with it OnClick, runs on every change
// of the state, by the user or by the program (not while the box is read from a description).

#include "classlib/controls/ButtonControl.h"
#include "classlib/controls/ControlTypes.h"

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
template <>
struct TTypeInfoOf<TCheckBoxState> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TCheckBoxState>("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
    }
};

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool Checked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // taRightJustify: the caption right of the box; taLeftJustify: left of it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    // The next state after a click.
    virtual void Toggle();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
