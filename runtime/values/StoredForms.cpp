/*
 * Converts settings values to the texts kept for them and parses such texts back. The functions
 * share only constant tables and keep no state between calls, so they can be called in any order.
 * The font reader salvages item by item and reports what it got, while the screen mode reader
 * takes a text whole or not at all. A spelling changed on the writing side needs the same change
 * on the reading side, or texts already stored stop loading.
 */
#include "runtime/values/StoredForms.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "classlib/core/Conversions.h"
#include "classlib/core/Strings.h"

namespace {

struct TStyleWord {
    unsigned Bit;
    const char* Word;
};
// StoredFontText writes these words and ReadStoredFontText searches for them, so renaming one
// drops that style from fonts already stored.
const TStyleWord kStyleWords[] = {{TStoredFont::Bold, "Bold"},
                                  {TStoredFont::Italic, "Italic"},
                                  {TStoredFont::Underline, "Underline"},
                                  {TStoredFont::StrikeOut, "StrikeOut"}};

const char kNoCorners[] = "----";

}  // namespace

std::string StoredFontText(const TStoredFont& font)
{
    // The fixed prefix keeps the item non-empty when no style bit is set.
    std::string style = "style ";
    for (const TStyleWord& word : kStyleWords)
        if (font.Style & word.Bit) style += std::string(word.Word) + " ";
    return TStrings::JoinCommaText({
        IntToStr(font.Charset),
        IntToStr(font.Color),
        IntToStr(font.Size),
        font.Name,
        IntToStr(font.Pitch),
        style,
    });
}

bool ReadStoredFontText(const std::string& text, int pixelsPerInch, TStoredFont& font, unsigned* itemsRead)
{
    const std::vector<std::string> items = TStrings::SplitCommaText(text);
    unsigned read = 0;
    bool ok = true;
    // A failure clears `ok` but does not stop the parse. `value` is shared by the calls and is
    // meaningful only right after a true result.
    auto number = [&](size_t position, int& value) {
        if (position < items.size() && TryStrToInt(items[position], value)) return true;
        ok = false;
        return false;
    };
    int value = 0;
    if (number(0, value)) {
        // Only the low byte is kept, so 256 becomes 0 and still counts as read.
        font.Charset = value & 0xFF;
        read |= 1u << 0;
    }
    if (number(1, value)) {
        font.Color = value;
        read |= 1u << 1;
    }
    if (number(2, value)) {
        // A size whose height does not fit the font (the conversion would overflow, and the
        // font would be saved back altered) is as unreadable as a word.
        const long long height = static_cast<long long>(value) * pixelsPerInch / 72;
        // Size 12 at 96 pixels per inch gives 16; size 2000000000 gives 2666666666 and is refused.
        // Leaving out INT_MIN means an accepted height can also be negated within an int.
        if (height >= -INT_MAX && height <= INT_MAX) {
            font.Size = value;
            read |= 1u << 2;
        } else {
            ok = false;
        }
    }
    if (items.size() > 3) {
        font.Name = items[3];
        read |= 1u << 3;
    } else {
        ok = false;
    }
    if (number(4, value)) {
        if (value >= 0 && value <= 2) {
            font.Pitch = value;
            read |= 1u << 4;
        } else {
            ok = false;
        }
    }
    if (items.size() > 5) {
        // Cleared first, so a style whose word is absent is switched off. The search is
        // case-sensitive and ignores order; an item without known words reads as no style.
        font.Style = 0;
        for (const TStyleWord& word : kStyleWords)
            if (items[5].find(word.Word) != std::string::npos) font.Style |= word.Bit;
        read |= 1u << 5;
    } else {
        ok = false;
    }
    if (itemsRead) *itemsRead = read;
    return ok;
}

std::string StoredRealText(double value)
{
    std::string text = FloatToStr(value);
    double back = 0.0;
    // NaN never equals itself, so it is returned before the comparison could reject it. 0.1 + 0.2
    // comes out as 0.3 with fifteen digits, fails the comparison and gets the long form
    // 0.30000000000000004.
    if (std::isnan(value) || (TryStrToFloat(text, back) && back == value)) return text;
    // Fifteen digits are not enough for this number: all seventeen, so that it reads back
    // as the same number.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17G", value);
    text = buffer;
    for (char& c : text)
        if (c == '.') c = DecimalSeparator();
    return text;
}

bool ReadStoredReal(const std::string& text, double& value) { return TryStrToFloat(text, value); }

std::string StoredIndexText(bool none, int number) { return none ? std::string("none") : IntToStr(number); }

bool ReadStoredIndex(const std::string& text, bool& none, int& number)
{
    // `none` is overwritten even when the text turns out unreadable; `number` is not touched for
    // "none".
    none = text == "none";
    return none || TryStrToInt(text, number);
}

std::string StoredScreenModeText(const TScrScreenModeRec& mode, bool depthIgnored)
{
    if (mode == TScrScreenModeRec{}) return "normal";
    std::string caption = IntToStr(mode.Width) + "x" + IntToStr(mode.Height);
    if (!depthIgnored) caption += "x" + IntToStr(mode.Bpp);
    return caption;
}

bool ReadStoredScreenMode(const std::string& text, TScrScreenModeRec& mode)
{
    if (text == "default") {
        mode = {0, 0, 0};
        return true;
    }
    // "800x600x16" splits into 800 and "600x16", then 600 and 16. "normal" holds no "x" and is
    // refused here.
    const auto firstX = text.find('x');
    if (firstX == std::string::npos) return false;
    const std::string widthText = text.substr(0, firstX);
    const std::string rest = text.substr(firstX + 1);
    const auto secondX = rest.find('x');
    const std::string heightText = secondX == std::string::npos ? rest : rest.substr(0, secondX);
    const std::string bppText = secondX == std::string::npos ? "-1" : rest.substr(secondX + 1);
    // Parsed aside, so a bad depth after a good width and height cannot leave `mode` half changed.
    TScrScreenModeRec parsed;
    if (!TryStrToInt(widthText, parsed.Width) || !TryStrToInt(heightText, parsed.Height) ||
        !TryStrToInt(bppText, parsed.Bpp))
        return false;
    mode = parsed;
    return true;
}

std::string CleanCornersText(const std::string& text)
{
    // Appending four dashes before cutting covers short and long texts alike: "YN" becomes "YN--",
    // and an empty text "----".
    std::string corners = (text + kNoCorners).substr(0, 4);
    for (char& c : corners)
        if (c != 'Y' && c != 'N') c = '-';
    return corners;
}
