#pragma once
// Text settings, stored as a REG_SZ and read back whatever the text is.

#include <string>

#include "runtime/values/ScrValue.h"

class TScrVCustomString : public TScrValue {
public:
    explicit TScrVCustomString(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Loads first.
    std::string GetValue();
    // Raises vnChange when the text differs (case-sensitive); does not load.
    void SetValue(const std::string& value);

protected:
    void LoadContent(const std::string& value) { FValue = value; }
    // The text held now, without loading.
    const std::string& Content() const { return FValue; }

private:
    std::string FValue;
};

class TScrVString : public TScrVCustomString {
public:
    explicit TScrVString(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    const std::string& Def() const { return FDef; }
    void SetDef(const std::string& value);

private:
    std::string FDef;
};
