#pragma once
// The small types the controls share: alignment, cursors, mouse and key events, control
// style and state, and the creation parameters of a window.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"
#include "classlib/core/TypeInfo.h"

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

// The shift state of a mouse message's WParam, or of the keyboard now.
TShiftState MouseShiftState(WPARAM keys);
TShiftState KeyboardShiftState();

class TObject;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Setting Key to 0 swallows it.
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;

// Whether `ch` is the accelerator of `caption` (the letter after a single '&', ignoring case).
bool IsAccel(char ch, const std::string& caption);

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
