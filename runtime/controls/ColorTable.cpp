/*
 * Looks up named colours by position or by colour, answering a bad index or an unknown colour with
 * a plain result instead of an exception.
 */
#include "runtime/controls/ColorTable.h"

bool TScrColorTable::Entry(int index, TScrNamedColor& entry) const
{
    if (index < 0 || index >= Count()) return false;
    entry = FEntries[static_cast<size_t>(index)];
    return true;
}

std::string TScrColorTable::Name(int index) const
{
    if (index < 0 || index >= Count()) return "";
    return FEntries[static_cast<size_t>(index)].Name;
}

int TScrColorTable::LastIndexOf(TColor color) const
{
    // Searching from the end makes the later of two equal colours win. In a table filled from
    // VgaColors in order, the colour of "Silver" (8) is found as "LtGray" (15).
    for (int i = Count() - 1; i >= 0; --i)
        if (FEntries[static_cast<size_t>(i)].Color == color) return i;
    return -1;
}

const std::vector<TScrNamedColor>& VgaColors()
{
    // Built on the first call; the returned reference stays valid until the program ends. The
    // order counts, because LastIndexOf depends on it for the repeated greys.
    static const std::vector<TScrNamedColor> colors = {
        {RGBColor(0, 0, 0), "Black"},         {RGBColor(128, 0, 0), "Maroon"},
        {RGBColor(0, 128, 0), "Green"},       {RGBColor(128, 128, 0), "Olive"},
        {RGBColor(0, 0, 128), "Navy"},        {RGBColor(128, 0, 128), "Purple"},
        {RGBColor(0, 128, 128), "Teal"},      {RGBColor(128, 128, 128), "Gray"},
        {RGBColor(192, 192, 192), "Silver"},  {RGBColor(255, 0, 0), "Red"},
        {RGBColor(0, 255, 0), "Lime"},        {RGBColor(255, 255, 0), "Yellow"},
        {RGBColor(0, 0, 255), "Blue"},        {RGBColor(255, 0, 255), "Fuchsia"},
        {RGBColor(0, 255, 255), "Aqua"},      {RGBColor(192, 192, 192), "LtGray"},
        {RGBColor(128, 128, 128), "DkGray"},  {RGBColor(255, 255, 255), "White"},
    };
    return colors;
}
