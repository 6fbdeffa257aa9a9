#pragma once
// Font settings. The value's font object reports every change of an attribute to the value
// alone (TScrShieldedFont); the font is stored as the comma text of six items: character set,
// colour, size in points, face name, pitch, and "style " followed by the style words, for
// example 0,-2147483640,12,"Courier New",0,"style Bold Italic ".

#include <string>

#include "classlib/core/Event.h"
#include "classlib/graphics/Font.h"
#include "runtime/values/ScrValue.h"

// A font whose change reports go to the handler given at construction, never to OnChange.
class TScrShieldedFont : public TFont {
public:
    explicit TScrShieldedFont(TNotifyEvent onChange = {});

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    void Changed() override;

private:
    TNotifyEvent FOnChange;
};

class TScrVFont : public TScrValue {
public:
    explicit TScrVFont(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    // Loads first, then gives the font object itself: callers may change it in place, and
    // once loaded every reported change raises vnChange.
    TFont* GetValue();
    // Copies the font into the font object.
    void SetValue(TFont* font);
    TFont* Def() const { return FDef; }
    void SetDef(TFont* font);
    void FontChanged(TObject* sender);

    void BeforeDestruction() override;

private:
    TScrShieldedFont* FFont;
    TFont* FDef;
};

// The six comma-text items of a stored font, and back. Applying sets each item on the font in
// order and tells whether every one converted.
std::string FontToStoredText(const TFont& font);
bool ApplyStoredFontText(const std::string& text, TFont& font);
