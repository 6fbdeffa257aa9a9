/*
 * Keeps a font as a set of plain attributes, from which CreateHandleObject builds the GDI font by
 * way of LogFont(). Assign, SetLogFont and SetHandle end in SetAttributes, which shortens an
 * overlong name, ignores a set equal to the present one and tells a mere colour change from a
 * change of the font itself. The height is what is stored; the size in points is worked out from
 * it with FPixelsPerInch.
 */
#include "classlib/graphics/Font.h"

#include <cstring>
#include <iterator>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Utf8.h"
#include "classlib/graphics/GraphicsExceptions.h"

namespace {

// Both directions of the charset conversion read this table, so an entry added here serves names
// and numbers alike.
const TIdentMapEntry kCharsetNames[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

constexpr const char* kDefaultFontName = "MS Sans Serif";
// Negative, as in LOGFONT: the height of the characters without internal leading. At 96 pixels per
// inch it comes to 8 points (11 * 72 / 96 = 8.25).
constexpr int kDefaultFontHeight = -11;

}  // namespace

bool IdentToCharset(std::string_view ident, std::int64_t& charset)
{
    return IdentToIntFromMap(kCharsetNames, ident, charset);
}

bool CharsetToIdent(std::int64_t charset, std::string& ident)
{
    return IntToIdentFromMap(kCharsetNames, charset, ident);
}

const TTypeInfo* TTypeInfoOf<TFontCharsetValue>::Get()
{
    return IntegerType<TFontCharsetValue>("TFontCharset", IdentToCharset, CharsetToIdent);
}

int ScreenPixelsPerInch()
{
    // Measured once, at the first call, and kept from then on. 96 is used when there is no screen
    // DC or it reports no positive value.
    static const int pixelsPerInch = [] {
        HDC screen = GetDC(nullptr);
        int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return pixelsPerInch;
}

TClass TFont::StaticClass()
{
    // The Charset, Color, Height, Name and Pitch defaults repeat what the constructor sets; change
    // them together.
    static const TClass meta = TClassBuilder<TFont, TGraphicsObject>("TFont")
        .Property("Charset", &TFont::CharsetValue, &TFont::SetCharsetValue).Default(DEFAULT_CHARSET)
        .Property("Color", &TFont::Color, &TFont::SetColor).Default(clWindowText)
        .Property("Height", &TFont::Height, &TFont::SetHeight).Default(kDefaultFontHeight)
        .Property("Name", &TFont::Name, &TFont::SetName).Default(kDefaultFontName)
        .Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault)
        .Property("Quality", &TFont::Quality, &TFont::SetQuality).Default(fqDefault)
        // Height carries the size in descriptions.
        .Property("Size", &TFont::Size, &TFont::SetSize).Stored(false)
        .Property("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{})
        .Build();
    return meta;
}

TFont::TFont()
    : TGraphicsObject(ghFont),
      FName(kDefaultFontName),
      FHeight(kDefaultFontHeight),
      FCharset(DEFAULT_CHARSET),
      FColor(clWindowText),
      FPitch(fpDefault),
      FPixelsPerInch(ScreenPixelsPerInch())
{
}

void TFont::Assign(TPersistent* source)
{
    // FPixelsPerInch is not taken over, so two fonts of equal height can still report different
    // sizes. A null source or one that is not a font goes to the base class.
    if (auto* font = dynamic_cast<TFont*>(source)) {
        SetAttributes(font->Attributes());
        return;
    }
    TGraphicsObject::Assign(source);
}

bool TFont::SameAs(const TFont& other) const { return Attributes() == other.Attributes(); }

void TFont::SetAttributes(const TAttributes& attributes)
{
    TAttributes wanted = attributes;
    // Cut between characters: half a character would name no font at all.
    if (wanted.Name.size() > MaxNameLength) wanted.Name = std::string(Utf8PrefixBytes(wanted.Name, MaxNameLength));
    const TAttributes old = Attributes();
    // Compared after the cut, so setting the same overlong name twice is no change the second
    // time.
    if (wanted == old) return;
    FName = wanted.Name;
    FHeight = wanted.Height;
    FStyle = wanted.Style;
    FCharset = wanted.Charset;
    FColor = wanted.Color;
    FPitch = wanted.Pitch;
    FQuality = wanted.Quality;
    // The colour is the canvas's text colour, not part of the GDI font.
    TAttributes shape = old;
    // The old attributes with the new colour equal the wanted ones only when nothing but the
    // colour differs. Black to red calls Changed(); adding bold, with or without a new colour,
    // calls Modified().
    shape.Color = wanted.Color;
    if (shape == wanted) Changed();
    else Modified();
}

HFONT TFont::Handle() { return static_cast<HFONT>(GetHandleObject()); }

HGDIOBJ TFont::CreateHandleObject() { return CreateCountedFont(LogFont(), "TFont.Handle"); }

LOGFONTA TFont::LogFont() const
{
    LOGFONTA font{};
    font.lfHeight = FHeight;
    font.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = FStyle.Contains(fsItalic);
    font.lfUnderline = FStyle.Contains(fsUnderline);
    font.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    font.lfCharSet = FCharset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Indexed by the value of FQuality, so the order here has to follow the TFontQuality enum.
    static const BYTE qualities[] = {DEFAULT_QUALITY,        DRAFT_QUALITY,      PROOF_QUALITY,
                                     NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY};
    font.lfQuality = qualities[FQuality];
    font.lfPitchAndFamily = FPitch == fpVariable ? VARIABLE_PITCH : FPitch == fpFixed ? FIXED_PITCH : DEFAULT_PITCH;
    std::memcpy(font.lfFaceName, FName.c_str(), FName.size() + 1);  // at most 31 characters
    return font;
}

void TFont::SetLogFont(const LOGFONTA& font)
{
    // Starts from the present attributes because LOGFONTA has no colour and its quality is not
    // read; both stay as they were.
    TAttributes wanted = Attributes();
    // The length is bounded because a name filling the whole array would have no terminator.
    wanted.Name.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    wanted.Height = font.lfHeight;
    wanted.Style = {};
    // The weight is reduced to bold or not: 700 and above is bold, 600 is not, and LogFont() later
    // gives back 700 or 400.
    if (font.lfWeight >= FW_BOLD) wanted.Style.Include(fsBold);
    if (font.lfItalic) wanted.Style.Include(fsItalic);
    if (font.lfUnderline) wanted.Style.Include(fsUnderline);
    if (font.lfStrikeOut) wanted.Style.Include(fsStrikeOut);
    wanted.Charset = font.lfCharSet;
    // The low two bits hold the pitch; the bits above them hold the family, which is not kept.
    switch (font.lfPitchAndFamily & 0x03) {
    case VARIABLE_PITCH: wanted.Pitch = fpVariable; break;
    case FIXED_PITCH: wanted.Pitch = fpFixed; break;
    default: wanted.Pitch = fpDefault; break;
    }
    SetAttributes(wanted);
}

void TFont::SetHandle(HFONT font)
{
    // Only the description is copied; the handle itself is not kept and remains the caller's to
    // delete.
    LOGFONTA description{};
    if (!font || GetObjectA(font, sizeof description, &description) == 0)
        throw EInvalidGraphicOperation("TFont.Handle: not a font");
    SetLogFont(description);
}

void TFont::SetName(const std::string& name) { SetAttribute(&TAttributes::Name, name); }

void TFont::SetHeight(int height) { SetAttribute(&TAttributes::Height, height); }

// The sign is turned because heights are normally negative: -11 at 96 pixels per inch gives 8. A
// positive height gives a negative size, 16 giving -12.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// MulDiv rounds to the nearest pixel: at 96 per inch, 8 points is 10.67 and is stored as -11, 10
// points is 13.33 and is stored as -13.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles style) { SetAttribute(&TAttributes::Style, style); }

void TFont::SetCharset(TFontCharset charset) { SetAttribute(&TAttributes::Charset, charset); }

void TFont::SetColor(TColor color) { SetAttribute(&TAttributes::Color, color); }

void TFont::SetPitch(TFontPitch pitch) { SetAttribute(&TAttributes::Pitch, pitch); }

void TFont::SetQuality(TFontQuality quality) { SetAttribute(&TAttributes::Quality, quality); }

void TFont::SetPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        throw EInvalidGraphicOperation("TFont.PixelsPerInch must be positive, not " + std::to_string(pixelsPerInch));
    // Changes the conversion only: FHeight stays and no change is reported here. A height of -11
    // reads as 8 points at 96 and as 7 at 120.
    FPixelsPerInch = pixelsPerInch;
}
