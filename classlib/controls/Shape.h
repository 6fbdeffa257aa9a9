#pragma once
// TShape: a rectangle, square, rounded rectangle or square, ellipse or circle drawn with its
// Pen and filled with its Brush (no window of its own). Squares and circles take the shorter
// side and stand in the middle of the control.

#include "classlib/controls/GraphicControl.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Pen.h"

enum TShapeType : std::uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
template <>
struct TTypeInfoOf<TShapeType> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TShapeType>(
            "TShapeType", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
    }
};

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* value) { FPen->Assign(value); }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);

protected:
    void Paint() override;

private:
    void StyleChanged(TObject* sender) { Invalidate(); }

    TBrush* FBrush;
    TPen* FPen;
    TShapeType FShape = stRectangle;
};
