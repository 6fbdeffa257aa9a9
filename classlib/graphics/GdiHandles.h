#pragma once
// Accounting of the GDI handles the class library creates. Wine's GetGuiResources always
// answers 0, so leaks are found by counting: every class that creates a font, pen, brush,
// bitmap, device context or icon goes through these functions, and a test compares the
// counts before and after a piece of work.

#include <windows.h>

enum TGdiHandleKind { ghFont, ghPen, ghBrush, ghBitmap, ghDC, ghIcon, ghKindCount };

struct TGdiHandleCounts {
    int Fonts = 0, Pens = 0, Brushes = 0, Bitmaps = 0, DCs = 0, Icons = 0;

    int Total() const { return Fonts + Pens + Brushes + Bitmaps + DCs + Icons; }
    friend bool operator==(const TGdiHandleCounts&, const TGdiHandleCounts&) = default;
};

// The handles of each kind created by the class library and not yet freed.
TGdiHandleCounts GdiHandleCounts();

// For handles created elsewhere in the library (a control's window DC, a bitmap loaded by a
// control): note each one made and each one given back.
void NoteGdiHandleCreated(TGdiHandleKind kind);
void NoteGdiHandleFreed(TGdiHandleKind kind);

// Counted wrappers. Each Create* raises EInvalidGraphicOperation naming `what` when GDI
// refuses (out of resources); the Delete* accept null and do nothing then.
HFONT CreateCountedFont(const LOGFONTA& font, const char* what);
HPEN CreateCountedPen(const LOGPEN& pen, const char* what);
HBRUSH CreateCountedBrush(const LOGBRUSH& brush, const char* what);
HDC CreateCountedCompatibleDC(HDC reference, const char* what);
// Takes a bitmap made by any GDI call (CreateDIBSection, CreateBitmap, ...) into the count;
// raises when it is null.
HBITMAP CountBitmap(HBITMAP bitmap, const char* what);
HICON CountIcon(HICON icon, const char* what);

void DeleteCountedObject(HGDIOBJ object, TGdiHandleKind kind);
void DeleteCountedDC(HDC dc);
void DestroyCountedIcon(HICON icon);
