#pragma once
// Colour settings: a TColor (RGB, or a system colour with 0x80 in the top byte), stored as a
// REG_DWORD and read back whatever the number is.

#include "classlib/graphics/Colors.h"
#include "runtime/values/ScrValue.h"

class TScrVColor : public TScrValue {
public:
    explicit TScrVColor(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    // Loads first.
    TColor GetValue();
    // Raises vnChange when the colour differs; does not load.
    void SetValue(TColor value);

    TColor Def() const { return FDef; }
    void SetDef(TColor value);

private:
    TColor FValue = clBlack;
    TColor FDef = clBlack;
};
