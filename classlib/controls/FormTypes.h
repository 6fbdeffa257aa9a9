#pragma once
// The enumerations of forms: border, placement, style, window state, close action, and the
// modal results.

#include <cstdint>

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"
#include "classlib/core/TypeInfo.h"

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

class TObject;
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
