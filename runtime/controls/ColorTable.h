#pragma once
// Named colours for the colour list boxes: a table kept in insertion order, and the sixteen
// VGA colours with the two grey aliases that the RGB colour list offers.

#include <string>
#include <vector>

#include "classlib/graphics/Colors.h"

struct TScrNamedColor {
    TColor Color;
    std::string Name;
};

class TScrColorTable {
public:
    void Add(TColor color, const std::string& name) { FEntries.push_back({color, name}); }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // Entry `index`; false (and nothing written) for an index outside the table.
    bool Entry(int index, TScrNamedColor& entry) const;
    // The name of entry `index`; "" outside the table.
    std::string Name(int index) const;
    // The last entry, counting from 0 upwards, whose colour is `color`; -1 when none is.
    // Where two names share a colour, the later one is the one chosen.
    int LastIndexOf(TColor color) const;

private:
    std::vector<TScrNamedColor> FEntries;
};

// "Black", "Maroon", ... "White": the VGA palette in its usual order, then "LtGray" (the
// colour of "Silver") and "DkGray" (that of "Gray") before "White".
const std::vector<TScrNamedColor>& VgaColors();
