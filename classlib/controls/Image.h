#pragma once
// TImage: shows a picture (bitmap, icon, JPEG) on its parent, with no window of its own. The
// picture is drawn at its own size from the top left corner, or in the middle (Center), or
// stretched over the whole control (Stretch). Changing the picture repaints the control.
//
// Canvas is the canvas of the picture's bitmap: drawing on it changes the picture (an empty
// picture first gets a bitmap of the control's size). The parent paints through the
// control's own paint canvas.
//
// A stretched picture is drawn straight from its own pixels into the area being painted: the
// parent paints in bands clipped to that area, so repainting a part (under a moving control)
// stretches only that part, and no copy of the picture at the control's size is ever made. A
// hidden image keeps only what it cannot make again: a JPEG picture's decoded form goes. A
// picture that fails to draw is reported once and then left out until it changes.

#include "classlib/controls/GraphicControl.h"
#include "classlib/graphics/Picture.h"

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

    void Dispatch(TMessage& message) override;
    // A picture without transparency that fills the control.
    bool CoversItsBounds() override;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* sender);
    // Drops what the picture can make again from what it keeps (a JPEG's decoded pixels).
    void LetGraphicRest();

    TPicture* FPicture;
    bool FDrawFailed = false;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};
