/*
 * Paints a picture on the parent's surface and caches a scaled bitmap of it where stretching would
 * otherwise be repeated at every paint. A change of picture reaches PictureChanged through
 * FPicture's OnChange; it resets the cached state, applies transparency and size, and asks for a
 * repaint. Paint takes the target from DestRect and draws either FScaled or the graphic itself.
 * FScaled depends on the picture, Stretch, Transparent and the control's size, so whatever changes
 * one of these must drop the copy or check it.
 */
#include "classlib/controls/Image.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Graphic.h"
#include "classlib/graphics/JPEG.h"

TClass TImage::StaticClass()
{
    // Each default equals the initial value of its field in the class, so the two must be changed
    // together.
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

TImage::~TImage()
{
    DropScaledCopy();
    FPicture->Free();
}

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
        // The local bitmap is freed on success as well as on failure; the canvas returned below
        // belongs to the graphic read back from the picture.
        bitmap->Free();
        graphic = FPicture->Graphic();
    }
    auto* bitmap = dynamic_cast<TBitmap*>(graphic);
    if (!bitmap)
        throw EInvalidOperation("Image " + Name() + " holds a " + graphic->ClassName() +
                                ": only a picture holding a bitmap can be drawn on");
    return bitmap->Canvas();
}

void TImage::PictureChanged(TObject*)
{
    DropScaledCopy();
    // A new picture, or a changed setting that comes through here, gets a fresh try at drawing.
    FDrawFailed = false;
    TGraphic* graphic = FPicture->Graphic();
    if (graphic && graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);
    // An empty graphic leaves the bounds alone, so the control does not shrink to nothing.
    if (FAutoSize && graphic && !graphic->Empty()) SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
    Invalidate();
}

TRect TImage::DestRect()
{
    const int w = FPicture->Width();
    const int h = FPicture->Height();
    if (FStretch) return TRect(0, 0, Width(), Height());
    // Stretch wins over Center. A picture 40 wide in a control 105 wide starts at (105 - 40) / 2 =
    // 32; one 205 wide starts at -50 and ends at 155, so it is cut on both sides.
    if (FCenter) {
        const int x = (Width() - w) / 2;
        const int y = (Height() - h) / 2;
        return TRect(x, y, x + w, y + h);
    }
    return TRect(0, 0, w, h);
}

bool TImage::WantsScaledCopy(TGraphic* graphic, const TRect& dest)
{
    // A transparent picture is stretched directly onto the parent's surface at each paint; equal
    // sizes need no copy at all.
    return FStretch && !FTransparent && (dest.Width() != graphic->Width() || dest.Height() != graphic->Height());
}

void TImage::MakeScaledCopy(TGraphic* graphic, const TRect& dest)
{
    auto* scaled = new TBitmap;
    try {
        scaled->SetPixelFormat(pf32bit);
        scaled->SetSize(dest.Width(), dest.Height());
        scaled->Canvas()->StretchDraw(TRect(0, 0, dest.Width(), dest.Height()), graphic);
    } catch (...) {
        scaled->Free();
        throw;
    }
    // Set only after the drawing succeeded, so a throw leaves no half-made copy for a later paint
    // to show.
    FScaled = scaled;
    // The copy is all that is shown: the source's working pixels can go.
    LetGraphicRest();
}

void TImage::Paint()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty() || FDrawFailed) return;
    // The qualified name matters: TImage::Canvas would give the canvas of the picture's own
    // bitmap, or throw for a JPEG.
    TCanvas* canvas = TGraphicControl::Canvas();
    try {
        const TRect dest = DestRect();
        if (!FScaled && WantsScaledCopy(graphic, dest)) MakeScaledCopy(graphic, dest);
        if (FScaled)
            canvas->Draw(dest.left, dest.top, FScaled);
        else
            canvas->StretchDraw(dest, graphic);
    } catch (...) {
        // Reported once; repainting into the same failure would report it at every paint.
        FDrawFailed = true;
        throw;
    }
}

void TImage::DropScaledCopy() { FreeAndNil(FScaled); }

bool TImage::CoversItsBounds()
{
    TGraphic* graphic = FPicture->Graphic();
    // Paint draws nothing in the first three cases, and transparent pixels leave the parent
    // visible, so neither counts as covering.
    if (!graphic || graphic->Empty() || FDrawFailed || FTransparent || graphic->Transparent()) return false;
    const TRect dest = DestRect();
    return dest.left <= 0 && dest.top <= 0 && dest.right >= Width() && dest.bottom >= Height();
}

void TImage::LetGraphicRest()
{
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(FPicture->Graphic())) jpeg->Dormant();
}

void TImage::BoundsChanged()
{
    TGraphicControl::BoundsChanged();
    // Only a stretched picture has a copy, and its target is the whole control, so a move without
    // a new size keeps the copy.
    if (FScaled && (FScaled->Width() != Width() || FScaled->Height() != Height())) DropScaledCopy();
}

void TImage::Dispatch(TMessage& message)
{
    if (message.Msg == CM_VISIBLECHANGED && message.WParam == 0) {
        DropScaledCopy();
        LetGraphicRest();
    }
    TGraphicControl::Dispatch(message);
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch) return;
    FStretch = value;
    DropScaledCopy();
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
    // Passes the flag on to the graphic and drops a copy that was scaled while the picture was
    // opaque.
    PictureChanged(FPicture);
}

void TImage::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Fits the control to the picture it already holds; switching AutoSize off leaves the present
    // size.
    PictureChanged(FPicture);
}
