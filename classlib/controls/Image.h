#pragma once
// TImage: shows a picture (bitmap, icon, JPEG) on its parent, with no window of its own. The
// picture is drawn at its own size from the top left corner, or in the middle (Center), or
// stretched over the whole control (Stretch). Changing the picture repaints the control.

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

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* sender);

    TPicture* FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};
