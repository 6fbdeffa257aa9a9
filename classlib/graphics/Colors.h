#pragma once
// TColor: a 32-bit colour. An RGB colour has red in the low byte, then green, then blue, and
// a top byte of 0. A system colour has the top byte 0x80 and the system colour's number
// (COLOR_WINDOWTEXT, ...) in the low byte; it follows the user's colour scheme and is turned
// into RGB by ColorToRGB when drawn. clNone and clDefault are markers, not colours.
//
// Form descriptions name colours (Color = clBtnFace) or give numbers (Color = 10485760).

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include "classlib/core/TypeInfo.h"

enum TColor : std::int32_t {
    // System colours.
    clScrollBar = static_cast<std::int32_t>(0x80000000u | COLOR_SCROLLBAR),
    clBackground = static_cast<std::int32_t>(0x80000000u | COLOR_BACKGROUND),
    clActiveCaption = static_cast<std::int32_t>(0x80000000u | COLOR_ACTIVECAPTION),
    clInactiveCaption = static_cast<std::int32_t>(0x80000000u | COLOR_INACTIVECAPTION),
    clMenu = static_cast<std::int32_t>(0x80000000u | COLOR_MENU),
    clWindow = static_cast<std::int32_t>(0x80000000u | COLOR_WINDOW),
    clWindowFrame = static_cast<std::int32_t>(0x80000000u | COLOR_WINDOWFRAME),
    clMenuText = static_cast<std::int32_t>(0x80000000u | COLOR_MENUTEXT),
    clWindowText = static_cast<std::int32_t>(0x80000000u | COLOR_WINDOWTEXT),
    clCaptionText = static_cast<std::int32_t>(0x80000000u | COLOR_CAPTIONTEXT),
    clActiveBorder = static_cast<std::int32_t>(0x80000000u | COLOR_ACTIVEBORDER),
    clInactiveBorder = static_cast<std::int32_t>(0x80000000u | COLOR_INACTIVEBORDER),
    clAppWorkSpace = static_cast<std::int32_t>(0x80000000u | COLOR_APPWORKSPACE),
    clHighlight = static_cast<std::int32_t>(0x80000000u | COLOR_HIGHLIGHT),
    clHighlightText = static_cast<std::int32_t>(0x80000000u | COLOR_HIGHLIGHTTEXT),
    clBtnFace = static_cast<std::int32_t>(0x80000000u | COLOR_BTNFACE),
    clBtnShadow = static_cast<std::int32_t>(0x80000000u | COLOR_BTNSHADOW),
    clGrayText = static_cast<std::int32_t>(0x80000000u | COLOR_GRAYTEXT),
    clBtnText = static_cast<std::int32_t>(0x80000000u | COLOR_BTNTEXT),
    clInactiveCaptionText = static_cast<std::int32_t>(0x80000000u | COLOR_INACTIVECAPTIONTEXT),
    clBtnHighlight = static_cast<std::int32_t>(0x80000000u | COLOR_BTNHIGHLIGHT),
    cl3DDkShadow = static_cast<std::int32_t>(0x80000000u | COLOR_3DDKSHADOW),
    cl3DLight = static_cast<std::int32_t>(0x80000000u | COLOR_3DLIGHT),
    clInfoText = static_cast<std::int32_t>(0x80000000u | COLOR_INFOTEXT),
    clInfoBk = static_cast<std::int32_t>(0x80000000u | COLOR_INFOBK),

    // RGB colours.
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    // Markers: no colour at all, and "whatever the context uses".
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

template <>
struct TTypeInfoOf<TColor> {
    static const TTypeInfo* Get();
};

// A system colour (top byte 0x80)?
constexpr bool IsSystemColor(TColor color) { return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u; }

// The RGB value GDI draws for a colour: system colours through GetSysColor, others as they
// are (the markers too).
COLORREF ColorToRGB(TColor color);
// An RGB colour from its three parts.
constexpr TColor RGBColor(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// Colour names, ignoring case ("clBtnFace", "clbtnface"); false when the name is unknown.
bool IdentToColor(std::string_view ident, std::int64_t& color);
// The name of a colour that has one; clSilver rather than its alias clLtGray.
bool ColorToIdent(std::int64_t color, std::string& ident);
// "clRed" for named colours, else "$00A00000" (eight hex digits).
std::string ColorToString(TColor color);
// A name, a "$hex" number or a decimal number; raises EConvertError naming the text otherwise.
TColor StringToColor(std::string_view text);
