#pragma once
// TFont: a font description (face name, height, style, character set, colour, pitch) and the
// GDI font made from it on demand.
//
// Height is in pixels (negative: the character height without internal leading, as GDI
// takes it); Size is in points and goes through PixelsPerInch, the screen's by default:
// Size = -Height * 72 / PixelsPerInch, rounded. A font with the library's defaults is
// "MS Sans Serif", height -11, no style, DEFAULT_CHARSET, clWindowText, fpDefault, fqDefault.

#include <cstdint>
#include <string>

#include "classlib/core/Set.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/GraphicsObject.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

template <>
struct TTypeInfoOf<TFontStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    }
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };

template <>
struct TTypeInfoOf<TFontPitch> {
    static const TTypeInfo* Get() { return EnumerationType<TFontPitch>("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}); }
};

// How glyphs are rendered; fqNonAntialiased keeps text drawn over a plain background free of
// blended edge pixels (text bitmaps drawn transparently over pictures).
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };

template <>
struct TTypeInfoOf<TFontQuality> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TFontQuality>(
            "TFontQuality", {"fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased", "fqClearType"});
    }
};

// A Win32 character set number (ANSI_CHARSET, DEFAULT_CHARSET, ...).
using TFontCharset = std::uint8_t;

// The type of the published Charset property: a character set by its Win32 name.
enum TFontCharsetValue : std::uint8_t {};

template <>
struct TTypeInfoOf<TFontCharsetValue> {
    static const TTypeInfo* Get();
};

// The pixels per inch of the screen (LOGPIXELSY), asked once.
int ScreenPixelsPerInch();

class TFont : public TGraphicsObject {
public:
    static constexpr int MaxNameLength = LF_FACESIZE - 1;  // 31

    TFont();

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Copies every attribute of another font (not its PixelsPerInch); reports one change when
    // anything differed and none otherwise.
    void Assign(TPersistent* source) override;
    bool SameAs(const TFont& other) const;

    // The GDI font; made on first use and again after a change. The font keeps it.
    HFONT Handle();
    // Takes the attributes of an existing GDI font (which stays its owner's).
    void SetHandle(HFONT font);
    LOGFONTA LogFont() const;
    // Takes face name, height, style, character set and pitch (one change report).
    void SetLogFont(const LOGFONTA& font);

    const std::string& Name() const { return FName; }
    // Keeps at most the first 31 characters.
    void SetName(const std::string& name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality quality);
    // The resolution Size is converted with; changing it keeps Height.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch);

protected:
    HGDIOBJ CreateHandleObject() override;

private:
    struct TAttributes {
        std::string Name;
        int Height;
        TFontStyles Style;
        TFontCharset Charset;
        TColor Color;
        TFontPitch Pitch;
        TFontQuality Quality;
        bool operator==(const TAttributes&) const = default;
    };
    void SetAttributes(const TAttributes& attributes);
    // One attribute changed, the others kept; every property setter goes through here.
    template <typename T, typename V>
    void SetAttribute(T TAttributes::*attribute, const V& value)
    {
        TAttributes wanted = Attributes();
        wanted.*attribute = value;
        SetAttributes(wanted);
    }
    TAttributes Attributes() const { return {FName, FHeight, FStyle, FCharset, FColor, FPitch, FQuality}; }

    // The published Charset goes by name in descriptions (Charset = DEFAULT_CHARSET).
    TFontCharsetValue CharsetValue() const { return static_cast<TFontCharsetValue>(FCharset); }
    void SetCharsetValue(TFontCharsetValue value) { SetCharset(value); }

    std::string FName;
    int FHeight;
    TFontStyles FStyle;
    TFontCharset FCharset;
    TColor FColor;
    TFontPitch FPitch;
    TFontQuality FQuality = fqDefault;
    int FPixelsPerInch;
};

// Character set names, ignoring case ("ANSI_CHARSET"); false when unknown.
bool IdentToCharset(std::string_view ident, std::int64_t& charset);
bool CharsetToIdent(std::int64_t charset, std::string& ident);
