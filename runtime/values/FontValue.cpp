/*
 * Keeps a font setting as a live font object and converts it to and from one line of registry
 * text. Both directions pass through a TStoredFont, a plain record of the attributes. The live
 * font reports its changes to FontChanged, which turns them into vnChange once the setting is
 * loaded; the default is a plain font that reports nothing here. Loading edits the live font in
 * place, so pointers from GetValue stay valid across a reload.
 */
#include "runtime/values/FontValue.h"

#include <climits>
#include <vector>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/Strings.h"
#include "runtime/values/Registry.h"
#include "runtime/values/StoredForms.h"

namespace {

struct TStyleBit {
    TFontStyle Style;
    unsigned Bit;
};
// Both directions walk this table, so a style without a row would be neither stored nor restored.
const TStyleBit kStyleBits[] = {{fsBold, TStoredFont::Bold},
                                {fsItalic, TStoredFont::Italic},
                                {fsUnderline, TStoredFont::Underline},
                                {fsStrikeOut, TStoredFont::StrikeOut}};

TStoredFont StoredFontOf(const TFont& font)
{
    TStoredFont stored;
    stored.Charset = static_cast<int>(font.Charset());
    stored.Color = static_cast<int>(font.Color());
    stored.Size = font.Size();
    stored.Name = font.Name();
    stored.Pitch = static_cast<int>(font.Pitch());
    for (const TStyleBit& bit : kStyleBits)
        if (font.Style().Contains(bit.Style)) stored.Style |= bit.Bit;
    return stored;
}

}  // namespace

std::string FontToStoredText(const TFont& font) { return StoredFontText(StoredFontOf(font)); }

bool ApplyStoredFontText(const std::string& text, TFont& font)
{
    // Bit n of `read` stands for item n: a `read` of 9 (bits 0 and 3) sets only the charset and
    // the name. Items marked as read are applied even when the result is false, so a caller must
    // expect a partly changed font.
    TStoredFont stored = StoredFontOf(font);
    unsigned read = 0;
    const bool ok = ReadStoredFontText(text, font.PixelsPerInch(), stored, &read);
    // Each attribute that was read is set, in the order of the items.
    if (read & (1u << 0)) font.SetCharset(static_cast<TFontCharset>(stored.Charset));
    if (read & (1u << 1)) font.SetColor(static_cast<TColor>(stored.Color));
    if (read & (1u << 2)) font.SetSize(stored.Size);
    if (read & (1u << 3)) font.SetName(stored.Name);
    if (read & (1u << 4)) font.SetPitch(static_cast<TFontPitch>(stored.Pitch));
    if (read & (1u << 5)) {
        // Built from empty, so a style whose bit is clear is switched off rather than kept.
        TFontStyles style;
        for (const TStyleBit& bit : kStyleBits)
            if (stored.Style & bit.Bit) style.Include(bit.Style);
        font.SetStyle(style);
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
    // Hands out the object itself, not a copy: the caller's edits reach FontChanged, and the
    // object stays owned here.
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
    // A null font changes nothing here either, since SetValue tests for it again.
    if (IsDesigning()) SetValue(font);
}

void TScrVFont::FontChanged(TObject*)
{
    // Quiet until the first load is complete, so filling the font then does not count as a change.
    if (ValueLoaded()) Changed(vnChange);
}

void TScrVFont::LoadFromRegistry()
{
    // No vnChange of its own: the font object reports what really changed, and that counts
    // only on a reload.
    SetUpdating(true);
    std::string text;
    // A failed conversion may already have set some attributes; assigning the whole default
    // overwrites them, so no mixture remains.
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
