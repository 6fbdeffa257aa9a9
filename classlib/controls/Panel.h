#pragma once
// TCustomPanel and TPanel: a raised (or lowered, or flat) area that holds other controls and
// shows a caption. Its children are aligned inside the bevels and the border.

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/CustomControl.h"

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
template <>
struct TTypeInfoOf<TPanelBevel> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPanelBevel>("TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    }
};

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    // Space between the outer and the inner bevel.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TRect& area) override;

private:
    // Width of the frame the bevels and the border take on each side.
    int FrameWidth() const;

    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
