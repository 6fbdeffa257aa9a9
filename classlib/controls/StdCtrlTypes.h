#pragma once
// Small types shared by the standard controls (labels, edits, memos, list and combo boxes,
// buttons, check boxes, panels) and the helpers they use to talk to their windows.

#include <windows.h>

#include <cstdint>
#include <string>

#include "classlib/core/TypeInfo.h"

// String lists (TStrings) have a GetObject of their own; wingdi's macro would rename it to
// GetObjectA wherever windows.h came first. The library calls GetObjectA by name.
#ifdef GetObject
#undef GetObject
#endif

class TWinControl;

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

// Whether `control` has a window, or could make one now: it is neither being read from a
// description nor freed, and its chain of parents ends in a form or in a foreign window.
// Item lists and selections use the live window when this holds and keep their data
// themselves otherwise (the window takes it over when it is made).
bool WindowAvailable(TWinControl* control);

// The window's text through WM_GETTEXT, whatever its length.
std::string WindowText(HWND window);

// The height of one line of `font` on the screen (tmHeight).
int FontLineHeight(HFONT font);
