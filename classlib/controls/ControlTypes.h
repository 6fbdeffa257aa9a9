#pragma once
// The small types of the controls, in one place: those every control shares (alignment,
// cursors, mouse and key events, control style and state, the creation parameters of a
// window), those of the standard controls (text alignment and layout, frames, scroll bars)
// and those of forms (border, placement, style, window state, close action, modal results).
// The helpers that talk to windows are in WindowHelpers.h.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"
#include "classlib/core/TypeInfo.h"

// String lists (TStrings) have a GetObject of their own; wingdi's macro would rename it to
// GetObjectA wherever windows.h came first. The library calls GetObjectA by name.
#ifdef GetObject
#undef GetObject
#endif

class TObject;

// ------------------------------------------------------------------------- every control

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
template <>
struct TTypeInfoOf<TAlign> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TAlign>("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
    }
};

// Cursors: the standard shapes are negative, crDefault means "whatever the window's class
// or the parent says". Screen->Cursors(c) gives the handle.
enum TCursor : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
bool IdentToCursor(std::string_view ident, std::int64_t& value);
bool CursorToIdent(std::int64_t value, std::string& ident);
template <>
struct TTypeInfoOf<TCursor> {
    static const TTypeInfo* Get() { return IntegerType<TCursor>("TCursor", IdentToCursor, CursorToIdent); }
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Setting Key to 0 swallows it.
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;

// What a control class does (set by its constructor).
enum TControlStyleFlag {
    csAcceptsControls,  // may be the parent of other controls
    csCaptureMouse,     // captures the mouse while a button is down on it
    csClickEvents,      // a press and release on it is a click
    csFramed,
    csSetCaption,       // the component name becomes the caption when it is named
    csOpaque,           // paints its whole rectangle (nothing of the parent shows through)
    csDoubleClicks,     // receives double clicks as such
    csFixedWidth,
    csFixedHeight,
    csNoStdEvents,      // no mouse and key events
};
using TControlStyle = TSet<TControlStyleFlag>;

// What a control is doing right now.
enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csAlignmentNeeded,   // an alignment was asked for while alignment was disabled
    csFocusing,          // SetFocus is under way
    csCreating,          // the window is being created
    csCustomPaint,       // paints itself (not by the original window procedure)
    csDestroyingHandle,  // the control is being freed: no realigning or repainting for it
    csRecreating,        // RecreateWnd is replacing the window
    csPaintFailed,       // its painting raised: reported once, not painted again until invalidated
};
using TControlState = TSet<TControlStateFlag>;

// What CreateWnd passes to CreateWindowEx, filled by the CreateParams chain. WindowClass is
// the class the window's messages default to: DefWindowProc for the library's own windows,
// the original procedure of a standard control for subclassed ones (CreateSubClass).
// WinClassName is the name the library registers that class under (the control's class name).
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSA WindowClass{};
    std::string WinClassName;
    // Filled only to measure a window that does not exist yet: nothing may be created for it
    // (no owner window, no icon).
    bool Query = false;
};

// --------------------------------------------------------------------- standard controls

// Where a text stands across the width of its control.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
template <>
struct TTypeInfoOf<TAlignment> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    }
};

// Where a text stands across the height of its control.
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
template <>
struct TTypeInfoOf<TTextLayout> {
    static const TTypeInfo* Get() { return EnumerationType<TTextLayout>("TTextLayout", {"tlTop", "tlCenter", "tlBottom"}); }
};

// The frame of an edit, memo, list box or panel. Scoped, because forms use the same names for
// their border (TFormBorderStyle); descriptions write bsNone and bsSingle all the same.
enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };
template <>
struct TTypeInfoOf<TBorderStyle> {
    static const TTypeInfo* Get() { return EnumerationType<TBorderStyle>("TBorderStyle", {"bsNone", "bsSingle"}); }
};

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
template <>
struct TTypeInfoOf<TScrollStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TScrollStyle>("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    }
};

// --------------------------------------------------------------------------------- forms

enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
template <>
struct TTypeInfoOf<TFormBorderStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TFormBorderStyle>(
            "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    }
};

// poDesigned: Left/Top as given; poDefault*: the system chooses place and/or size;
// poScreenCenter/poDesktopCenter: centred on the primary screen / the whole desktop when shown.
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
};
template <>
struct TTypeInfoOf<TPosition> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPosition>("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly",
                                                        "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter"});
    }
};

enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
template <>
struct TTypeInfoOf<TFormStyle> {
    static const TTypeInfo* Get() { return EnumerationType<TFormStyle>("TFormStyle", {"fsNormal", "fsStayOnTop"}); }
};

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
template <>
struct TTypeInfoOf<TWindowState> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TWindowState>("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    }
};

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
template <>
struct TTypeInfoOf<TBorderIcon> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TBorderIcon>("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
    }
};

// What Close does with a form: nothing, hide it, free it (Release), minimize it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;        // IDOK
constexpr TModalResult mrCancel = 2;    // IDCANCEL
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
