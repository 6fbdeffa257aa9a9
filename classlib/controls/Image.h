#pragma once
// TImage: shows a picture (bitmap, icon, JPEG) on its parent, with no window of its own. The
// picture is drawn at its own size from the top left corner, or in the middle (Center), or
// stretched over the whole control (Stretch). Changing the picture repaints the control.
//
// Canvas is the canvas of the picture's bitmap: drawing on it changes the picture (an empty
// picture first gets a bitmap of the control's size). The parent paints through the
// control's own paint canvas.
//
// An opaque picture stretched to a size other than its own is scaled once and kept at the
// control's size, so that repainting a part of it (under a moving control) only copies. A
// hidden image keeps only what it cannot make again: the scaled copy goes, and so does a JPEG
// picture's decoded form. A picture that fails to draw is reported once and then left out
// until it changes.

#include "classlib/controls/GraphicControl.h"
#include "classlib/graphics/Picture.h"

class TBitmap;

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    // The canvas of the picture's bitmap; a picture of another kind (a JPEG, an icon) cannot
    // be drawn on (EInvalidOperation naming the image).
    TCanvas* Canvas();
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // The picture's transparent parts let the parent show through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The control takes the picture's size.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Where the picture is drawn, in the control's coordinates.
    TRect DestRect();
    // Whether a scaled copy of the picture is kept now (see above).
    bool HasScaledCopy() const { return FScaled != nullptr; }

    void Dispatch(TMessage& message) override;
    // A picture without transparency that fills the control.
    bool CoversItsBounds() override;

protected:
    void Paint() override;
    void BoundsChanged() override;

private:
    void PictureChanged(TObject* sender);
    void DropScaledCopy();
    // Drops what the picture can make again from what it keeps (a JPEG's decoded pixels).
    void LetGraphicRest();
    // Whether painting goes through a scaled copy: opaque, stretched to another size.
    bool WantsScaledCopy(TGraphic* graphic, const TRect& dest);
    void MakeScaledCopy(TGraphic* graphic, const TRect& dest);

    TPicture* FPicture;
    TBitmap* FScaled = nullptr;
    bool FDrawFailed = false;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};
