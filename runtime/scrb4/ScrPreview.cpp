#include "runtime/scrb4/ScrPreview.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/DefaultPreview.h"
#include "runtime/scrb4/ScrControl.h"

TClass TScrPreview::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrPreview, TCustomControl>("TScrPreview")
                                   // On from the start: a form stores it when it is switched off.
                                   .Property("AutoPreview", &TScrPreview::AutoPreview, &TScrPreview::SetAutoPreview)
                                   .Default(true)
                                   .Build();
    return meta;
}

namespace {
// Known by name from program start, so that an options dialog's description can hold one.
const bool gRegistered = (RegisterClasses({TScrPreview::StaticClass()}), true);
}

TScrPreview::TScrPreview(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(Left(), Top(), 153, 113);
    TControlStyle style = ControlStyle();
    style.Include(csOpaque);
    SetControlStyle(style);
}

void TScrPreview::CreateHandle()
{
    TCustomControl::CreateHandle();
    if (FAutoPreview) FPreviewPresent = true;
    if (FPreviewPresent) CreatePreview();
}

void TScrPreview::BeforeDestruction()
{
    if (FPreviewPresent) RemovePreview();
    TCustomControl::BeforeDestruction();
}

void TScrPreview::CreatePreview()
{
    if (!gScrControl || !HandleAllocated()) return;
    if (GetWindow(Handle(), GW_CHILD)) return;
    // Over a running saver the preview is the icon: never a second live saver.
    if ((gScrSaver || gScrMode == smSFull) && FAutoPreview)
        DefaultPreviewWindow(Handle(), false);
    else
        gScrControl->CreatePreview(Handle());
}

void TScrPreview::RemovePreview()
{
    // No message loop here: the close is complete when SendMessage returns, and a queued
    // message handled now could free this very control (a dialog's release).
    if (!HandleAllocated()) return;
    if (HWND child = GetWindow(Handle(), GW_CHILD)) SendMessageA(child, WM_CLOSE, 0, 0);
}

void TScrPreview::SetPreviewPresent(bool value)
{
    if (value == FPreviewPresent) return;
    FPreviewPresent = value;
    if (value)
        CreatePreview();
    else
        RemovePreview();
}

void TScrPreview::Paint()
{
    HDC dc = Canvas()->Handle();
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
    Rectangle(dc, 0, 0, Width(), Height());
    if (IsDesigning()) {
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, Width(), Height());
        MoveToEx(dc, Width(), 0, nullptr);
        LineTo(dc, 0, Height());
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}
