#pragma once
// TCustomLabel and TLabel: a text painted on its parent (no window of its own). An '&' in the
// caption underlines the next letter; that letter, typed with Alt (or alone on a form whose
// focused control takes no characters), moves the focus to FocusControl.

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/WinControl.h"

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // The label takes the size of its text (the width stays with WordWrap); the edge the text
    // is aligned to stays where it is.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Nothing is painted behind the text: the parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // '&' marks an access key; off: '&' is shown as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
    // Resizes the label to its text when AutoSize.
    virtual void AdjustBounds();

private:
    UINT TextFlags() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
