/*
 * Shows a picture held in an owned TPicture and gives access to its bitmap for drawing. Changes to
 * the picture arrive through its OnChange in PictureChanged, which brings transparency, size and
 * the failure flag up to date and asks for a repaint. Paint and CoversItsBounds both rely on
 * DestRect, so what is drawn and what is reported as covered follow the same geometry. Two
 * canvases are in play: the picture's bitmap canvas, returned by Canvas, and the inherited one
 * that Paint draws on.
 */
#include "classlib/controls/Image.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Graphic.h"
#include "classlib/graphics/JPEG.h"

TClass TImage::StaticClass()
{
    static const TClass meta = TClassBuilder<TImage, TGraphicControl>("TImage")
                                   .Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                                   .Default(false)
                                   .Property("Center", &TImage::Center, &TImage::SetCenter)
                                   .Default(false)
                                   .Property("Picture", &TImage::Picture, &TImage::SetPicture)
                                   .Property("Stretch", &TImage::Stretch, &TImage::SetStretch)
                                   .Default(false)
                                   .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent)
                                   .Default(false)
                                   .Build();
    return meta;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(new TPicture())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 105, 105);
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
}

TImage::~TImage() { FPicture->Free(); }

// Hides the inherited Canvas: this one draws into the picture, not onto the screen area. It
// creates a bitmap of the control's size if the picture holds nothing.
TCanvas* TImage::Canvas()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic) {
        auto* bitmap = new TBitmap;
        try {
            bitmap->SetSize(Width(), Height());
            FPicture->SetGraphic(bitmap);
        } catch (...) {
            bitmap->Free();
            throw;
        }
        // The local reference is given up on both paths, so the graphic is fetched again from the
        // picture instead of using this pointer further.
        bitmap->Free();
        graphic = FPicture->Graphic();
    }
    auto* bitmap = dynamic_cast<TBitmap*>(graphic);
    if (!bitmap)
        throw EInvalidOperation("Image " + Name() + " holds a " + graphic->ClassName() +
                                ": only a picture holding a bitmap can be drawn on");
    return bitmap->Canvas();
}

// Also called directly by SetTransparent and SetAutoSize to apply their new value. Clearing
// FDrawFailed gives a picture that failed to draw another try.
void TImage::PictureChanged(TObject*)
{
    FDrawFailed = false;
    TGraphic* graphic = FPicture->Graphic();
    if (graphic && graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);
    // An empty graphic leaves the control's size alone, so it does not collapse to nothing.
    if (FAutoSize && graphic && !graphic->Empty()) SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
    Invalidate();
}

// Stretch wins over Center. A centred picture larger than the control gets a negative offset and
// is cropped on both sides: 205 x 55 in a 105 x 105 control gives (-50, 25, 155, 80).
TRect TImage::DestRect()
{
    const int w = FPicture->Width();
    const int h = FPicture->Height();
    if (FStretch) return TRect(0, 0, Width(), Height());
    if (FCenter) {
        const int x = (Width() - w) / 2;
        const int y = (Height() - h) / 2;
        return TRect(x, y, x + w, y + h);
    }
    return TRect(0, 0, w, h);
}

void TImage::Paint()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty() || FDrawFailed) return;
    // The qualified call matters: plain Canvas() would return the canvas of the picture's own
    // bitmap, and throw for a JPEG.
    TCanvas* canvas = TGraphicControl::Canvas();
    try {
        canvas->StretchDraw(DestRect(), graphic);
    } catch (...) {
        // Reported once; repainting into the same failure would report it at every paint.
        FDrawFailed = true;
        throw;
    }
}

// Must answer false whenever something behind the image could show. A 205 x 55 picture centred in
// 105 x 105 starts at y = 25, so it does not cover.
bool TImage::CoversItsBounds()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty() || FDrawFailed || FTransparent || graphic->Transparent()) return false;
    const TRect dest = DestRect();
    return dest.left <= 0 && dest.top <= 0 && dest.right >= Width() && dest.bottom >= Height();
}

void TImage::LetGraphicRest()
{
    // The cast yields null for an empty picture as well as for other kinds, so both are left
    // untouched.
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(FPicture->Graphic())) jpeg->Dormant();
}

void TImage::Dispatch(TMessage& message)
{
    if (message.Msg == CM_VISIBLECHANGED && message.WParam == 0) LetGraphicRest();
    TGraphicControl::Dispatch(message);
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch) return;
    FStretch = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    if (value == FCenter) return;
    FCenter = value;
    Invalidate();
}

void TImage::SetTransparent(bool value)
{
    if (value == FTransparent) return;
    FTransparent = value;
    auto style = ControlStyle();
    if (value) style.Exclude(csOpaque);
    SetControlStyle(style);
    PictureChanged(FPicture);
}

void TImage::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    PictureChanged(FPicture);
}
