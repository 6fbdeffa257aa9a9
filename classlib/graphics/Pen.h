#pragma once
// TPen: how lines and outlines are drawn (colour, width, style, mix mode).

#include "classlib/graphics/Colors.h"
#include "classlib/graphics/GraphicsObject.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

template <>
struct TTypeInfoOf<TPenStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPenStyle>(
            "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    }
};

// How the pen's colour mixes with what is drawn over (the binary raster operations).
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

template <>
struct TTypeInfoOf<TPenMode> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPenMode>(
            "TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
                         "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor",
                         "pmNotXor"});
    }
};

// The SetROP2 code of a pen mode.
int PenModeToROP2(TPenMode mode);

// Defaults: clBlack, width 1, psSolid, pmCopy.
class TPen : public TGraphicsObject {
public:
    TPen();

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Assign(TPersistent* source) override;

    HPEN Handle();

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    // Widths below 1 draw as 1.
    void SetWidth(int width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    // The mix mode is the canvas's (SetROP2), not part of the GDI pen.
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode);

protected:
    HGDIOBJ CreateHandleObject() override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};
