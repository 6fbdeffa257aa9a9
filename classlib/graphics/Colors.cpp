/*
 * Converts colours between their 32-bit values, their names and the RGB that GDI takes. One name
 * table serves both directions: IdentToColor and ColorToIdent search it, the type info hands those
 * two on as its converters, and ColorToString and StringToColor try them before falling back to
 * numbers. Nothing here keeps changing state, so the calls have no required order.
 */
#include "classlib/graphics/Colors.h"

#include <iterator>

#include "classlib/core/Conversions.h"
#include "classlib/core/StrUtils.h"

namespace {

// The first entry of a colour is the name ColorToIdent gives it.
const TIdentMapEntry kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

}  // namespace

const TTypeInfo* TTypeInfoOf<TColor>::Get() { return IntegerType<TColor>("TColor", IdentToColor, ColorToIdent); }

COLORREF ColorToRGB(TColor color)
{
    // The low byte is the index GetSysColor expects: clWindow is 0x80000005, so index 5,
    // COLOR_WINDOW, is looked up at each call.
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color);
}

bool IdentToColor(std::string_view ident, std::int64_t& color)
{
    return IdentToIntFromMap(kColorNames, ident, color);
}

bool ColorToIdent(std::int64_t color, std::string& ident)
{
    // Descriptions may hold the unsigned form of a system colour ($80000005).
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(color));
    // The cast keeps 32 bits, and the value must equal the input in signed or unsigned form.
    // 2147483653 becomes -2147483643 and passes as clWindow, while 0x1000000FF would shrink to
    // clRed's 0xFF and is refused.
    if (value != color && static_cast<std::uint32_t>(value) != color) return false;
    return IntToIdentFromMap(kColorNames, value, ident);
}

std::string ColorToString(TColor color)
{
    std::string ident;
    if (ColorToIdent(color, ident)) return ident;
    return "$" + IntToHex(static_cast<std::uint32_t>(color), 8);
}

TColor StringToColor(std::string_view text)
{
    std::int64_t value = 0;
    const std::string trimmed = Trim(text);
    if (IdentToColor(trimmed, value)) return static_cast<TColor>(value);
    // Both signed and unsigned 32-bit numbers are accepted, so -2147483643 and 2147483653 give the
    // same clWindow. Larger numbers are refused instead of being cut down to some other colour.
    if (TryStrToInt64(trimmed, value) && value >= INT32_MIN && value <= UINT32_MAX)
        return static_cast<TColor>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    // The message quotes the text as it was passed in, with its spaces, not the trimmed copy.
    throw EConvertError("'" + std::string(text) + "' is not a valid colour");
}
