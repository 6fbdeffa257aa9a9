#include "runtime/values/FontValue.h"

#include <climits>
#include <vector>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/Strings.h"
#include "runtime/values/Registry.h"

namespace {

struct TStyleWord {
    TFontStyle Style;
    const char* Word;
};
const TStyleWord kStyleWords[] = {
    {fsBold, "Bold"}, {fsItalic, "Italic"}, {fsUnderline, "Underline"}, {fsStrikeOut, "StrikeOut"}};

}  // namespace

std::string FontToStoredText(const TFont& font)
{
    std::string style = "style ";
    for (const TStyleWord& word : kStyleWords)
        if (font.Style().Contains(word.Style)) style += std::string(word.Word) + " ";
    return TStrings::JoinCommaText({
        IntToStr(static_cast<int>(font.Charset())),
        IntToStr(static_cast<int>(font.Color())),
        IntToStr(font.Size()),
        font.Name(),
        IntToStr(static_cast<int>(font.Pitch())),
        style,
    });
}

bool ApplyStoredFontText(const std::string& text, TFont& font)
{
    const std::vector<std::string> items = TStrings::SplitCommaText(text);
    bool ok = true;
    // Each position is set at once; one that is missing or does not convert is a failure, and
    // the next one is still tried.
    auto number = [&](size_t position, int& value) {
        if (position < items.size() && TryStrToInt(items[position], value)) return true;
        ok = false;
        return false;
    };
    int value = 0;
    if (number(0, value)) font.SetCharset(static_cast<TFontCharset>(value & 0xFF));
    if (number(1, value)) font.SetColor(static_cast<TColor>(value));
    if (number(2, value)) {
        // A size whose height does not fit the font (the conversion would overflow, and the
        // font would be saved back altered) is as unreadable as a word.
        const long long height = static_cast<long long>(value) * font.PixelsPerInch() / 72;
        if (height >= -INT_MAX && height <= INT_MAX)
            font.SetSize(value);
        else
            ok = false;
    }
    if (items.size() > 3)
        font.SetName(items[3]);
    else
        ok = false;
    if (number(4, value)) {
        // Only the three pitches exist; any other number is as unreadable as a word.
        if (value >= fpDefault && value <= fpFixed)
            font.SetPitch(static_cast<TFontPitch>(value));
        else
            ok = false;
    }
    if (items.size() > 5) {
        TFontStyles style;
        for (const TStyleWord& word : kStyleWords)
            if (items[5].find(word.Word) != std::string::npos) style.Include(word.Style);
        font.SetStyle(style);
    } else {
        ok = false;
    }
    return ok;
}

// ------------------------------------------------------------------------- TScrShieldedFont

TClass TScrShieldedFont::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrShieldedFont, TFont>("TScrShieldedFont").Build();
    return meta;
}

TScrShieldedFont::TScrShieldedFont(TNotifyEvent onChange) : FOnChange(onChange) {}

void TScrShieldedFont::Changed()
{
    if (FOnChange) FOnChange(this);
}

// -------------------------------------------------------------------------------- TScrVFont

TClass TScrVFont::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVFont, TScrValue>("TScrVFont")
            .Property("Def", &TScrVFont::Def, &TScrVFont::SetDef)
            .Property("RegistryPath", &TScrVFont::GetRegistryPath, &TScrVFont::SetRegistryPath)
            .Build();
    return meta;
}

TScrVFont::TScrVFont(TComponent* owner)
    : TScrValue(owner),
      FFont(new TScrShieldedFont(TNotifyEvent(this, &TScrVFont::FontChanged))),
      FDef(new TFont)
{
}

void TScrVFont::BeforeDestruction()
{
    TScrValue::BeforeDestruction();
    FreeAndNil(FFont);
    FreeAndNil(FDef);
}

TFont* TScrVFont::GetValue()
{
    ValueNeeded();
    return FFont;
}

void TScrVFont::SetValue(TFont* font)
{
    if (font) FFont->Assign(font);
}

void TScrVFont::SetDef(TFont* font)
{
    if (font) FDef->Assign(font);
    if (IsDesigning()) SetValue(font);
}

void TScrVFont::FontChanged(TObject*)
{
    if (ValueLoaded()) Changed(vnChange);
}

void TScrVFont::LoadFromRegistry()
{
    // No vnChange of its own: the font object reports what really changed, and that counts
    // only on a reload.
    SetUpdating(true);
    std::string text;
    if (!ReadRegistryString(GetRegistryPath(), text) || !ApplyStoredFontText(text, *FFont))
        FFont->Assign(FDef);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVFont::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryString(GetRegistryPath(), FontToStoredText(*FFont));
}
