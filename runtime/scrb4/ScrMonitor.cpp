#include "runtime/scrb4/ScrMonitor.h"

#include <cstdint>
#include <vector>

#include "classlib/controls/Form.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Picture.h"

TClass TScrMonitor::StaticClass()
{
    // Each declared default is the starting value: a form stores exactly the edges that differ.
    static const TClass meta =
        TClassBuilder<TScrMonitor, TCustomControl>("TScrMonitor")
            .Property("InsideLeft", &TScrMonitor::InsideLeft, &TScrMonitor::SetInsideLeft)
            .Default(kScrMonitorInsideLeft)
            .Property("InsideTop", &TScrMonitor::InsideTop, &TScrMonitor::SetInsideTop)
            .Default(kScrMonitorInsideTop)
            .Property("InsideRight", &TScrMonitor::InsideRight, &TScrMonitor::SetInsideRight)
            .Default(kScrMonitorInsideRight)
            .Property("InsideBottom", &TScrMonitor::InsideBottom, &TScrMonitor::SetInsideBottom)
            .Default(kScrMonitorInsideBottom)
            .Property("InsideColor", &TScrMonitor::InsideColor, &TScrMonitor::SetInsideColor)
            .Property("Picture", &TScrMonitor::Picture, &TScrMonitor::SetPicture)
            .Build();
    return meta;
}

namespace {
// Known by name from program start, so that an options dialog's description can hold one.
const bool gRegistered = (RegisterClasses({TScrMonitor::StaticClass()}), true);
}

TScrMonitor::TScrMonitor(TComponent* owner) : TCustomControl(owner)
{
    FPicture = new TPicture;
    FPicture->OnChange = TNotifyEvent(this, &TScrMonitor::PictureChanged);
    FInsideLeft = kScrMonitorInsideLeft;
    FInsideTop = kScrMonitorInsideTop;
    FInsideRight = kScrMonitorInsideRight;
    FInsideBottom = kScrMonitorInsideBottom;
    FInsidePanel = new TPanel(this);
    FInsidePanel->SetParent(this);
    FInsidePanel->SetBevelInner(bvNone);
    FInsidePanel->SetBevelOuter(bvNone);
    FInsidePanel->SetVisible(true);
    // The picture must exist by now: this call reaches AdjustInsides, which reads the reference
    // size from it.
    SetBounds(0, 0, kScrMonitorWidth, kScrMonitorHeight);
    AdjustInsides();
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    SetControlStyle(style);
}

TScrMonitor::~TScrMonitor()
{
    // The panel, as an owned component, has normally gone with the monitor's components.
    if (FInsidePanel) FInsidePanel->Free();
    FPicture->Free();
    if (FDefaultBitmap) FDefaultBitmap->Free();
}

void TScrMonitor::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    // Forgetting the removed panel keeps the destructor from freeing it a second time and
    // AdjustInsides from moving a dead control.
    if (operation == opRemove && component == FInsidePanel) FInsidePanel = nullptr;
}

void TScrMonitor::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Keeps the monitor's own painting out of the area its child windows cover.
    params.Style |= WS_CLIPCHILDREN;
}

// ------------------------------------------------------------------------------ properties

void TScrMonitor::SetInsideLeft(int value)
{
    if (value == FInsideLeft) return;
    FInsideLeft = value;
    AdjustInsides();
}

void TScrMonitor::SetInsideTop(int value)
{
    if (value == FInsideTop) return;
    FInsideTop = value;
    AdjustInsides();
}

void TScrMonitor::SetInsideRight(int value)
{
    if (value == FInsideRight) return;
    FInsideRight = value;
    AdjustInsides();
}

void TScrMonitor::SetInsideBottom(int value)
{
    if (value == FInsideBottom) return;
    FInsideBottom = value;
    AdjustInsides();
}

TColor TScrMonitor::InsideColor() const { return FInsidePanel ? FInsidePanel->Color() : clBtnFace; }

void TScrMonitor::SetInsideColor(TColor value)
{
    if (FInsidePanel) FInsidePanel->SetColor(value);
}

void TScrMonitor::SetPicture(TPicture* value)
{
    FPicture->Assign(value);
    AdjustInsides();
}

// Another picture may have another reference size: the screen moves with it.
void TScrMonitor::PictureChanged(TObject*)
{
    AdjustInsides();
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

HPALETTE TScrMonitor::GetPalette() const
{
    return FPicture->Graphic() ? FPicture->Graphic()->Palette() : nullptr;
}

// ------------------------------------------------------------------------------- placement

SIZE TScrMonitor::ReferenceSize() const
{
    const int width = FPicture->Width() / 2;
    const int height = FPicture->Height();
    // A picture one pixel wide has no monitor half: the built-in size stands in.
    if (width <= 0 || height <= 0) return {kScrMonitorWidth, kScrMonitorHeight};
    return {width, height};
}

void TScrMonitor::AdjustInsides()
{
    if (!FInsidePanel) return;
    const SIZE reference = ReferenceSize();
    // 64 bits: the products of a large control and large edges stay exact.
    const std::int64_t w = Width(), h = Height();
    const auto scaled = [](std::int64_t edge, std::int64_t size, std::int64_t referenceSize) {
        // Multiplying first keeps the fraction: edge 16 at half size gives 16 * 92 / 184 = 8,
        // where dividing first would give 0.
        return static_cast<int>(edge * size / referenceSize);
    };
    // The right and bottom edges are distances from the far side, hence the subtraction. A control
    // 368 wide with the built-in values gets left 32 and right 368 - 30 = 338, so the panel is 306
    // wide.
    const int left = scaled(FInsideLeft, w, reference.cx);
    const int right = static_cast<int>(w) - scaled(FInsideRight, w, reference.cx);
    const int top = scaled(FInsideTop, h, reference.cy);
    const int bottom = static_cast<int>(h) - scaled(FInsideBottom, h, reference.cy);
    FInsidePanel->SetBounds(left, top, right - left, bottom - top);
}

void TScrMonitor::SetBounds(int left, int top, int width, int height)
{
    // The new size must be in place first, since AdjustInsides reads Width and Height.
    TCustomControl::SetBounds(left, top, width, height);
    AdjustInsides();
}

void TScrMonitor::RestoreSize()
{
    const SIZE reference = ReferenceSize();
    SetBounds(Left(), Top(), reference.cx, reference.cy);
}

void TScrMonitor::RestoreMonitor(TPicture* picture)
{
    // The picture comes first because RestoreSize takes the size from it. That step still places
    // the panel by the old edges, so the final AdjustInsides is needed once all four are reset.
    FPicture->Assign(picture);
    RestoreSize();
    FInsideLeft = kScrMonitorInsideLeft;
    FInsideTop = kScrMonitorInsideTop;
    FInsideRight = kScrMonitorInsideRight;
    FInsideBottom = kScrMonitorInsideBottom;
    AdjustInsides();
}

// ------------------------------------------------------------------------------- streaming

void TScrMonitor::GetChildren(const TGetChildProc& proc, TComponent*)
{
    if (!FInsidePanel) return;
    // Reports the panel's controls but not the panel itself, which the constructor creates anew
    // for each monitor.
    for (int i = 0; i < FInsidePanel->ControlCount(); ++i) proc(FInsidePanel->Controls(i));
}

TComponent* TScrMonitor::GetChildOwner()
{
    // A form that owns the monitor also owns the controls read into it; under another owner, or
    // none, the monitor does.
    if (dynamic_cast<TCustomForm*>(Owner())) return Owner();
    return this;
}

void TScrMonitor::Loaded()
{
    TCustomControl::Loaded();
    if (!FInsidePanel) return;
    // The reader gives the monitor's stored children to the monitor itself.
    std::vector<TControl*> read;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) != FInsidePanel) read.push_back(Controls(i));
    for (TControl* control : read) control->SetParent(FInsidePanel);
    // The size, the screen edges and the picture were read in any order.
    AdjustInsides();
}

// -------------------------------------------------------------------------------- painting

TBitmap* TScrMonitor::SourceBitmap()
{
    // Only a bitmap: asking the picture for one would replace a JPEG with an empty bitmap.
    if (auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic()); bitmap && !bitmap->Empty()) return bitmap;
    // Loading is tried once: after a failure the empty bitmap stays, and later calls return null
    // without another attempt.
    if (!FDefaultBitmap) {
        FDefaultBitmap = new TBitmap;
        try {
            FDefaultBitmap->LoadFromResourceName(GetModuleHandleA(nullptr), kScrMonitorResource);
        } catch (...) {
            // A program without the resource draws the plain rectangle.
        }
    }
    return FDefaultBitmap->Empty() ? nullptr : FDefaultBitmap;
}

void TScrMonitor::Paint()
{
    HDC dc = Canvas()->Handle();
    TBitmap* source = SourceBitmap();
    if (!source) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
        Rectangle(dc, 0, 0, Width(), Height());
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        return;
    }
    const int w = source->Width(), h = source->Height();
    HDC picture = source->Canvas()->Handle();
    // The same rows and columns of mask and image are kept when the picture shrinks.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    // The mask in the right half goes first: white keeps the background and black clears it. The
    // image is then ORed in, so it must be black where the mask is white. For one colour byte,
    // background C0 AND FF OR 00 stays C0, while C0 AND 00 OR 80 gives the image's 80.
    StretchBlt(dc, 0, 0, Width(), Height(), picture, w / 2, 0, w / 2, h, SRCAND);
    StretchBlt(dc, 0, 0, Width(), Height(), picture, 0, 0, w / 2, h, SRCPAINT);
    SetStretchBltMode(dc, oldMode);
}
