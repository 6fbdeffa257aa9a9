#pragma once
// TCustomGroupBox and TGroupBox: an etched frame with a caption around controls. Its children
// are aligned inside the frame, below the caption; the caption's access key moves the focus
// to the first control inside.

#include "classlib/controls/CustomControl.h"

class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TRect& area) override;

private:
    int CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
