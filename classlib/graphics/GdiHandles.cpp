/*
 * Creates and frees GDI objects while keeping a live count for each kind. The creating functions
 * pass their new handle through Counted, which raises on null and otherwise adds one; the freeing
 * functions subtract one when the system confirms the release. GdiHandleCounts returns a snapshot,
 * so a difference between two snapshots shows handles still held.
 */
#include "classlib/graphics/GdiHandles.h"

#include <string>

#include "classlib/graphics/GraphicsExceptions.h"

namespace {

int gLive[ghKindCount] = {};

[[noreturn]] void Refused(const char* what, const char* object)
{
    throw EInvalidGraphicOperation(std::string(what) + ": the system could not create a " + object +
                                   " (error " + std::to_string(GetLastError()) + ")");
}

template <class H>
H Counted(H handle, TGdiHandleKind kind, const char* what, const char* object)
{
    // Raising before the increment keeps failed creations out of the count.
    if (!handle) Refused(what, object);
    ++gLive[kind];
    return handle;
}

}  // namespace

TGdiHandleCounts GdiHandleCounts()
{
    TGdiHandleCounts counts;
    counts.Fonts = gLive[ghFont];
    counts.Pens = gLive[ghPen];
    counts.Brushes = gLive[ghBrush];
    counts.Bitmaps = gLive[ghBitmap];
    counts.DCs = gLive[ghDC];
    counts.Icons = gLive[ghIcon];
    return counts;
}

// These two adjust the count without seeing a handle, so the caller must pair them, with the same
// kind in both.
void NoteGdiHandleCreated(TGdiHandleKind kind) { ++gLive[kind]; }
void NoteGdiHandleFreed(TGdiHandleKind kind) { --gLive[kind]; }

HFONT CreateCountedFont(const LOGFONTA& font, const char* what)
{
    return Counted(CreateFontIndirectA(&font), ghFont, what, "font");
}

HPEN CreateCountedPen(const LOGPEN& pen, const char* what)
{
    return Counted(CreatePenIndirect(&pen), ghPen, what, "pen");
}

HBRUSH CreateCountedBrush(const LOGBRUSH& brush, const char* what)
{
    return Counted(CreateBrushIndirect(&brush), ghBrush, what, "brush");
}

HDC CreateCountedCompatibleDC(HDC reference, const char* what)
{
    return Counted(CreateCompatibleDC(reference), ghDC, what, "device context");
}

HBITMAP CountBitmap(HBITMAP bitmap, const char* what) { return Counted(bitmap, ghBitmap, what, "bitmap"); }

HICON CountIcon(HICON icon, const char* what) { return Counted(icon, ghIcon, what, "icon"); }

void DeleteCountedObject(HGDIOBJ object, TGdiHandleKind kind)
{
    // The kind must be the one used at creation. A pen freed as ghBrush would leave Pens one too
    // high and Brushes one too low, with an unchanged Total.
    if (object && DeleteObject(object)) --gLive[kind];
}

void DeleteCountedDC(HDC dc)
{
    // A memory DC is released with DeleteDC, so it has its own function beside
    // DeleteCountedObject.
    if (dc && DeleteDC(dc)) --gLive[ghDC];
}

void DestroyCountedIcon(HICON icon)
{
    if (icon && DestroyIcon(icon)) --gLive[ghIcon];
}
