/*
 * Declares a brush whose colour and style can be read and set as properties, with the GDI object
 * made from them by the CreateHandleObject override.
 */
#pragma once
// TBrush: how areas are filled (colour and style; bsClear fills nothing and makes text
// backgrounds transparent).

#include "classlib/graphics/Colors.h"
#include "classlib/graphics/GraphicsObject.h"

// The order matters: CreateHandleObject subtracts bsHorizontal to get the GDI hatch number, so
// bsCross (6) becomes 4, HS_CROSS. The name list below follows the same order.
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

template <>
struct TTypeInfoOf<TBrushStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TBrushStyle>("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                            "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
    }
};

// Defaults: clWhite, bsSolid.
class TBrush : public TGraphicsObject {
public:
    TBrush();

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Assign(TPersistent* source) override;

    HBRUSH Handle();

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

protected:
    HGDIOBJ CreateHandleObject() override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
