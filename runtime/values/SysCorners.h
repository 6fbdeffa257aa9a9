#pragma once
// The hot corners as a settings value: the corners string (see HotCorners.h) in the system's
// screen-saver key, value "Mouse Corners". Its content is always the cleaned four-character
// string once loaded, and every save tells the system agents.

#include <string>

#include "runtime/scrb4/HotCorners.h"
#include "runtime/values/StringValues.h"

class TScrVSysCorners : public TScrVCustomString {
public:
    explicit TScrVSysCorners(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The corners string made from any text: cut or filled up with "-" to four characters,
    // every character but "Y" and "N" (upper case) made "-".
    static std::string CleanString(const std::string& text);

    // Stores the cleaned text; vnChange only when it differs.
    void SetValue(const std::string& value);
    // Gives one corner an action (loads first); corners outside 0 to 3 change nothing.
    void SetCorner(TScrCorner corner, TScrCornerMode mode);
    // The action of one corner in the content held now (no loading); scmDefault for corners
    // outside 0 to 3.
    TScrCornerMode GetCorner(TScrCorner corner) const;

    void LoadFromRegistry() override;
    // Writes the corners string and tells the system agents, whether or not it changed.
    void SaveToRegistry() override;
};
