/*
 * Declares the bevel control and the two enumerations that choose its look, each with type
 * information that gives its values their names.
 */
#pragma once
// TBevel: a sunken or raised box, frame or line, drawn in the system's shadow and highlight
// colours (no window of its own).

#include "classlib/controls/GraphicControl.h"

enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
template <>
struct TTypeInfoOf<TBevelShape> {
    // The names follow the order of the enumerators, from bsBox at 0 to bsSpacer at 6. Keep both
    // lists in step when adding a value.
    static const TTypeInfo* Get()
    {
        return EnumerationType<TBevelShape>(
            "TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"});
    }
};

enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
template <>
struct TTypeInfoOf<TBevelStyle> {
    static const TTypeInfo* Get() { return EnumerationType<TBevelStyle>("TBevelStyle", {"bsLowered", "bsRaised"}); }
};

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle value);

protected:
    void Paint() override;

private:
    // These starting values match the defaults in StaticClass, so change them together.
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};
