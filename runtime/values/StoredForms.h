#pragma once
// The texts in which settings values store themselves in the registry, read and written
// without the registry or the values' components, so that the host build can fuzz them.
// Each reader takes any text: what it cannot read it reports, and it never throws.

#include <string>

#include "runtime/values/DisplayModes.h"

// A font as its six comma-separated items: character set, colour, size in points, face
// name, pitch and the style words ("style Bold Italic "), for example
//   0,-2147483640,12,"Courier New",0,"style Bold Italic "
struct TStoredFont {
    enum TStyleBit : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
    int Charset = 1;  // 0 to 255
    int Color = 0;
    int Size = 0;
    std::string Name;
    int Pitch = 0;  // 0 default, 1 variable, 2 fixed
    unsigned Style = 0;
    bool operator==(const TStoredFont&) const = default;
};

std::string StoredFontText(const TStoredFont& font);
// Each item that reads replaces its field of `font`; one that is missing or does not read
// leaves the field and makes the result false, and the next items are still read. A size
// whose height at `pixelsPerInch` would not fit 32 bits is unreadable, and so is a pitch
// other than the three. `itemsRead`, when given, gets bit n set for each item n that was read.
bool ReadStoredFontText(const std::string& text, int pixelsPerInch, TStoredFont& font,
                        unsigned* itemsRead = nullptr);

// A real number: FloatToStr's text, or all seventeen digits when fifteen do not read back as
// the same number.
std::string StoredRealText(double value);
bool ReadStoredReal(const std::string& text, double& value);

// An index value: "none" for no position, else the decimal integer of its position's range.
std::string StoredIndexText(bool none, int number);
// False when the text is neither; `none` tells which one it was.
bool ReadStoredIndex(const std::string& text, bool& none, int& number);

// A screen mode: "normal" for (-1, -1, -1), else width "x" height and, unless the depth is
// ignored, "x" depth (640x480, 800x600x16).
std::string StoredScreenModeText(const TScrScreenModeRec& mode, bool depthIgnored);
// "default" gives (0, 0, 0); "WxH" and "WxHxB" give their numbers (B -1 when missing); any
// other text (among them "normal") is false and leaves `mode` alone.
bool ReadStoredScreenMode(const std::string& text, TScrScreenModeRec& mode);

// The corners string made from any text: cut or filled up with "-" to four characters,
// every character but "Y" and "N" (upper case) made "-".
std::string CleanCornersText(const std::string& text);
