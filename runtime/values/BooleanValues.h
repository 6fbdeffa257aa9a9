#pragma once
// Boolean settings, stored as a REG_DWORD 1 or 0; any other stored number reads as the default.

#include "runtime/values/ScrValue.h"

class TScrVCustomBoolean : public TScrValue {
public:
    explicit TScrVCustomBoolean(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Loads first.
    bool GetValue();
    // Raises vnChange when it differs; does not load.
    void SetValue(bool value);

protected:
    void LoadContent(bool value) { FValue = value; }

private:
    bool FValue = false;
};

class TScrVBoolean : public TScrVCustomBoolean {
public:
    explicit TScrVBoolean(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    bool Def() const { return FDef; }
    void SetDef(bool value);

private:
    bool FDef = true;
};
