// The greeting's halo: a thin outline in a contrasting colour that makes the default (black)
// greeting legible on the darkest and the brightest of the pictures, with no box behind it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "AppTestSupport.h"
#include "classlib/controls/Image.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Font.h"
#include "tests/support/Screenshots.h"

namespace apptest {
namespace {

// What the window's client area shows, row by row.
struct TScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TScreenPixels Capture(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    TScreenPixels shot;
    shot.width = client.right - client.left;
    shot.height = client.bottom - client.top;
    for (std::uint32_t rgb : testsupport::ScreenPixels(client)) shot.pixels.push_back(RGB(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
    return shot;
}

double Luma(COLORREF c) { return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c); }

double MeanLuma(const TScreenPixels& shot)
{
    double sum = 0;
    for (COLORREF c : shot.pixels) sum += Luma(c);
    return sum / static_cast<double>(shot.pixels.size());
}

void ShowPicture(TSaverForm* saver, int k)
{
    saver->HideAllPictures();
    saver->PictureControl(k)->SetVisible(true);
    saver->Update();
}

// The letters' pixels are those the greeting's bitmap draws in the font's colour; their
// surroundings are the pixels next to a letter (8-neighbourhood) that are not letters.
struct TGreetingOnScreen {
    int letters = 0;
    int surroundings = 0;
    int legibleSurroundings = 0;  // differ from the letters' brightness by the threshold
    int changed = 0;              // pixels of the greeting's rectangle the greeting changes
    int changedFarFromLetters = 0;
    int area = 0;
};

// Brightness difference (0 to 255) a letter's surroundings must show against it: about a
// 4.5 : 1 contrast for black on light grey, the usual lower bound for legible text.
constexpr double kContrastThreshold = 128;

TGreetingOnScreen Measure(const TScreenPixels& with, const TScreenPixels& without, TBitmap* greeting,
                          const TRect& rect, COLORREF letterColor, int halo)
{
    TGreetingOnScreen m;
    const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
    const int right = std::min<int>(rect.right, with.width), bottom = std::min<int>(rect.bottom, with.height);
    std::vector<char> letter(static_cast<size_t>(with.width) * with.height, 0);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            letter[static_cast<size_t>(y) * with.width + x] =
                ColorToRGB(greeting->Canvas()->Pixels(x - rect.left, y - rect.top)) == letterColor;
    auto isLetter = [&](int x, int y) { return letter[static_cast<size_t>(y) * with.width + x] != 0; };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ++m.area;
            if (with.At(x, y) != without.At(x, y)) {
                ++m.changed;
                bool nearLetter = false;
                for (int dy = -halo - 1; dy <= halo + 1 && !nearLetter; ++dy)
                    for (int dx = -halo - 1; dx <= halo + 1 && !nearLetter; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        nearLetter = nx >= left && ny >= top && nx < right && ny < bottom && isLetter(nx, ny);
                    }
                if (!nearLetter) ++m.changedFarFromLetters;
            }
            if (isLetter(x, y)) {
                EXPECT_EQ(with.At(x, y), letterColor) << x << ", " << y;
                ++m.letters;
                continue;
            }
            bool nextToLetter = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= left && ny >= top && nx < right && ny < bottom && isLetter(nx, ny)) nextToLetter = true;
                }
            if (!nextToLetter) continue;
            ++m.surroundings;
            if (std::abs(Luma(with.At(x, y)) - Luma(letterColor)) >= kContrastThreshold) ++m.legibleSurroundings;
        }
    return m;
}

using GreetingHalo = AppTest;

TEST_F(GreetingHalo, TheDefaultGreetingReadsOnTheDarkestAndTheBrightestPicture)
{
    TSaverForm* saver = NewSaver(640, 480);
    saver->Show();
    saver->Image1->SetVisible(false);
    // The darkest and the brightest picture, as the window shows them.
    int darkest = 1, brightest = 1;
    double darkLuma = 1e9, brightLuma = -1;
    for (int k = 1; k <= 15; ++k) {
        ShowPicture(saver, k);
        const double luma = MeanLuma(Capture(saver->Handle()));
        if (luma < darkLuma) darkLuma = luma, darkest = k;
        if (luma > brightLuma) brightLuma = luma, brightest = k;
    }
    ASSERT_NE(darkest, brightest);

    const COLORREF letterColor = ColorToRGB(MainForm->Font->GetValue()->Color());
    const int halo = GreetingHaloWidth(saver->Image1->Canvas()->Font()->Height());
    auto* greeting = dynamic_cast<TBitmap*>(saver->Image1->Picture()->Graphic());
    ASSERT_NE(greeting, nullptr);
    saver->Image1->SetLeft(40);
    saver->Image1->SetTop(200);
    for (int k : {darkest, brightest}) {
        SCOPED_TRACE(testing::Message() << "picture " << k);
        saver->Image1->SetVisible(false);
        ShowPicture(saver, k);
        const TScreenPixels without = Capture(saver->Handle());
        saver->Image1->SetVisible(true);
        saver->Update();
        const TScreenPixels with = Capture(saver->Handle());
        const TGreetingOnScreen m = Measure(with, without, greeting, saver->Image1->BoundsRect(), letterColor, halo);
        EXPECT_GT(m.letters, 100) << "the letters in the font's colour";
        ASSERT_GT(m.surroundings, 0);
        EXPECT_GE(m.legibleSurroundings, m.surroundings * 98 / 100)
            << m.legibleSurroundings << " of " << m.surroundings << " pixels around the letters contrast with them";
        EXPECT_EQ(m.changedFarFromLetters, 0) << "no box behind the text";
        EXPECT_LT(m.changed, m.area * 2 / 3) << "the picture shows between the letters";
    }
}

TEST_F(GreetingHalo, TheHaloContrastsWithTheLettersAndNeverTakesTheKeyColour)
{
    const struct {
        TColor font;
        COLORREF halo;
    } cases[] = {{clBlack, RGB(255, 255, 255)}, {clWindowText, RGB(255, 255, 255)}, {clNavy, RGB(255, 255, 255)},
                 {clWhite, RGB(0, 0, 0)},       {clYellow, RGB(0, 0, 0)},           {clFuchsia, RGB(255, 255, 255)},
                 {clLime, RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.font);
        const COLORREF text = ColorToRGB(c.font);
        EXPECT_EQ(GreetingHaloColor(text), c.halo);
        TFont* font = new TFont;
        font->Assign(MainForm->Font->GetValue());
        font->SetColor(c.font);
        MainForm->Font->SetValue(font);
        font->Free();
        TSaverForm* saver = NewSaver(640, 480);
        auto* bitmap = dynamic_cast<TBitmap*>(saver->Image1->Picture()->Graphic());
        ASSERT_NE(bitmap, nullptr);
        const COLORREF key = ColorToRGB(bitmap->TransparentColor());
        EXPECT_NE(key, text);
        EXPECT_NE(key, c.halo);
        int letters = 0, halo = 0, other = 0;
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) {
                const COLORREF p = ColorToRGB(bitmap->Canvas()->Pixels(x, y));
                if (p == text) ++letters;
                else if (p == c.halo) ++halo;
                else if (p != key) ++other;
            }
        EXPECT_GT(letters, 20) << "the letters in the font's colour";
        EXPECT_GT(halo, letters / 2) << "the halo around them";
        EXPECT_EQ(other, 0) << "only letters, halo and the transparent key";
        // The border of the bitmap stays transparent: the halo fits inside it.
        for (int x = 0; x < bitmap->Width(); ++x) {
            EXPECT_EQ(ColorToRGB(bitmap->Canvas()->Pixels(x, 0)), key);
            EXPECT_EQ(ColorToRGB(bitmap->Canvas()->Pixels(x, bitmap->Height() - 1)), key);
        }
        saver->Free();
    }
}

TEST_F(GreetingHalo, TheHaloGrowsWithTheFontAndFollowsTheShrunkenPreview)
{
    const int widths[][2] = {{-16, 1}, {-2, 1}, {0, 1}, {-24, 2}, {16, 1}, {-40, 3}, {-400, kMaxGreetingHalo}};
    for (const auto& w : widths) EXPECT_EQ(GreetingHaloWidth(w[0]), w[1]) << w[0];

    TFont* big = new TFont;
    big->Assign(MainForm->Font->GetValue());
    big->SetHeight(-48);
    MainForm->Font->SetValue(big);
    big->Free();
    for (int height : {480, 112}) {
        SCOPED_TRACE(height);
        TSaverForm* saver = NewSaver(640, height);
        TCanvas* canvas = saver->Image1->Canvas();
        const int halo = GreetingHaloWidth(canvas->Font()->Height());
        EXPECT_EQ(halo, height == 480 ? 3 : 1) << "the preview's halo is that of its smaller font";
        const TSize text = canvas->TextExtent(saver->GreetingText());
        EXPECT_EQ(saver->Image1->Width(), text.cx + 2 * halo);
        EXPECT_EQ(saver->Image1->Height(), text.cy + 2 * halo);
        saver->Free();
    }
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The greeting's bitmap as rows of colours.
std::vector<COLORREF> GreetingPixels(TSaverForm* saver)
{
    auto* bitmap = dynamic_cast<TBitmap*>(saver->Image1->Picture()->Graphic());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) pixels.push_back(ColorToRGB(bitmap->Canvas()->Pixels(x, y)));
    return pixels;
}

using GreetingScripts = AppTest;

// Each greeting is drawn with its own letters: not as question marks (the text squeezed
// through a code page without them) and not as the same missing-glyph box for every letter.
TEST_F(GreetingScripts, GreekCyrillicAndJapaneseGreetingsAreDrawnWithTheirOwnLetters)
{
    // The default font has Greek and Cyrillic letters; a Japanese greeting takes a font with
    // Japanese ones, as its writer would choose in the font dialog.
    const struct {
        const char* text;
        const char* sameLetterRepeated;
        const char* questionMarks;
        const char* fontName;
        int cells;  // the text's width in the monospaced font's narrow letters
    } cases[] = {{"Καλή νύχτα", "ΚΚΚΚ ΚΚΚΚΚ", "???? ?????", "Courier New", 10},
                 {"Спокойной ночи", "СССССССС СССС", "???????? ????", "Courier New", 14},
                 {"おやすみ", "おおおお", "????", "VL Gothic", 8}};
    TSaverForm* saver = NewSaver(640, 480);
    const COLORREF letterColor = ColorToRGB(MainForm->Font->GetValue()->Color());
    auto render = [&](const std::string& text) {
        MainForm->Greeting->SetValue(text);
        return GreetingPixels(saver);
    };
    MainForm->Greeting->GetValue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TFont* font = new TFont;
        font->Assign(MainForm->Font->GetValue());
        font->SetName(c.fontName);
        MainForm->Font->SetValue(font);
        font->Free();
        const std::vector<COLORREF> drawn = render(c.text);
        EXPECT_EQ(saver->GreetingText(), c.text);
        TCanvas* canvas = saver->Image1->Canvas();
        // Within 15 %: the Japanese font's kana are about two narrow letters wide.
        const int cellsWide = canvas->TextExtent(std::string(c.cells, 'x')).cx;
        EXPECT_NEAR(canvas->TextExtent(c.text).cx, cellsWide, cellsWide * 0.15) << "one glyph per character, not per byte";
        EXPECT_GT(std::count(drawn.begin(), drawn.end(), letterColor), 30) << "letters in the font's colour";
        EXPECT_NE(drawn, render(c.questionMarks));
        EXPECT_NE(drawn, render(c.sameLetterRepeated)) << "each letter has its own glyph";
    }
    MainForm->Greeting->SetValue("おやすみ");
    TFont* font = new TFont;
    font->Assign(MainForm->Font->GetValue());
    font->SetHeight(-48);
    MainForm->Font->SetValue(font);
    font->Free();
    saver->Image1->SetLeft(180);
    saver->Image1->SetTop(200);
    saver->Show();
    saver->Update();
    testsupport::SaveWindowImage(saver->Handle(), testsupport::ScreenshotPath("greeting-japanese.bmp"));
}

}  // namespace
}  // namespace apptest
