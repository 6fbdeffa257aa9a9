// Deepfield's drawing, step by step in a window of the test's own: stars appear in the star
// colour, fly outward from the centre, follow the star count and are drawn in the chosen
// shape, with trails behind them when asked.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Deepfield.h"
#include "classlib/graphics/Bitmap.h"
#include "runtime/Scrb4.h"
#include "tests/savers/SaverTestSupport.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The frame's pixels as 0x00RRGGBB, row by row from the top.
std::vector<std::uint32_t> PixelsOf(TBitmap* frame)
{
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<size_t>(frame->Width()) * frame->Height());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame->Width();
    info.bmiHeader.biHeight = -frame->Height();  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, frame->Handle(), 0, frame->Height(), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (auto& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// One star as drawn: a group of lit pixels touching each other (sideways or diagonally).
struct Blob {
    int Pixels = 0, Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    std::vector<POINT> Points;
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    bool Has(int x, int y) const
    {
        for (const POINT& p : Points)
            if (p.x == x && p.y == y) return true;
        return false;
    }
};

std::vector<Blob> BlobsOf(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    std::vector<bool> seen(pixels.size());
    std::vector<Blob> blobs;
    for (int start = 0; start < static_cast<int>(pixels.size()); ++start) {
        if (!pixels[start] || seen[start]) continue;
        Blob blob;
        std::vector<int> todo{start};
        seen[start] = true;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            const int x = at % width, y = at / width;
            blob.Points.push_back({x, y});
            ++blob.Pixels;
            blob.Left = std::min(blob.Left, x), blob.Right = std::max(blob.Right, x);
            blob.Top = std::min(blob.Top, y), blob.Bottom = std::max(blob.Bottom, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy, next = ny * width + nx;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[next] || !pixels[next]) continue;
                    seen[next] = true;
                    todo.push_back(next);
                }
        }
        blobs.push_back(blob);
    }
    return blobs;
}

int LitCount(const std::vector<std::uint32_t>& pixels)
{
    int lit = 0;
    for (std::uint32_t p : pixels) lit += p != 0;
    return lit;
}

class DeepfieldDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drowsel\\Deepfield");
        savertest::CreateSettings(Settings);
        ASSERT_NE(Settings, nullptr);
        // Loaded now, as the options dialog loads them: a value set before its first read
        // would give way to the stored one.
        Settings->StarCount->GetValue();
        Settings->Speed->GetValue();
        Settings->StarColor->GetValue();
        Settings->Trails->GetValue();
        Settings->StarShape->GetIndex();
    }
    void TearDown() override
    {
        for (TDeepfieldForm* form : forms) form->Free();
        for (TBitmap* frame : frames) frame->Free();
        Settings->Free();
        Settings = nullptr;
        gScrControl = nullptr;
        gScrMode = smNone;
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drowsel\\Deepfield");
    }
    // A fresh field (every form starts from the same one) after `steps` steps, drawn on a
    // picture of the window's size as the window shows it.
    TBitmap* Flown(int steps)
    {
        forms.push_back(savertest::NewSaverWindow<TDeepfieldForm>(kWidth, kHeight));
        frames.push_back(new TBitmap());
        frames.back()->SetPixelFormat(pf32bit);
        frames.back()->SetSize(kWidth, kHeight);  // black
        for (int i = 0; i < steps; ++i) StepOn();
        return frames.back();
    }
    // One more step of the last field.
    void StepOn() { forms.back()->Step(frames.back()->Canvas()); }
    std::vector<Blob> Stars(int steps) { return BlobsOf(PixelsOf(Flown(steps)), kWidth, kHeight); }

    std::vector<TDeepfieldForm*> forms;
    std::vector<TBitmap*> frames;
};

TEST_F(DeepfieldDrawing, StarsAppearInTheStarColourOnBlack)
{
    for (TColor color : {clWhite, clRed, static_cast<TColor>(0x00C08040)}) {
        SCOPED_TRACE(color);
        Settings->StarColor->SetValue(color);
        const std::vector<std::uint32_t> pixels = PixelsOf(Flown(1));
        ASSERT_GT(LitCount(pixels), 200) << "400 stars by default";
        const std::uint32_t expected = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
        int otherColour = 0;
        for (std::uint32_t p : pixels) otherColour += p != 0 && p != expected;
        EXPECT_EQ(otherColour, 0) << "lit pixels of another colour";
    }
}

TEST_F(DeepfieldDrawing, EachStarFliesAwayFromTheCentre)
{
    // Between two steps every star still on the screen is farther from the centre; follow
    // the stars of one step to their nearest blob of the next.
    Settings->StarCount->SetValue(50);
    Settings->Speed->SetValue(2.0);
    TBitmap* frame = Flown(5);
    const auto centre = [](const Blob& b) { return std::hypot((b.Left + b.Right) / 2.0 - kWidth / 2, (b.Top + b.Bottom) / 2.0 - kHeight / 2); };
    std::vector<Blob> before = BlobsOf(PixelsOf(frame), kWidth, kHeight);
    int outward = 0, inward = 0;
    for (int step = 0; step < 10; ++step) {
        StepOn();
        const std::vector<Blob> after = BlobsOf(PixelsOf(frame), kWidth, kHeight);
        for (const Blob& b : after) {
            // Its predecessor: the star of the last step nearest to it.
            const Blob* nearest = nullptr;
            double best = 1e9;
            for (const Blob& a : before) {
                const double d = std::hypot(a.Left - b.Left, a.Top - b.Top);
                if (d < best) best = d, nearest = &a;
            }
            if (!nearest || best > 12) continue;  // a new star far out of the centre
            if (centre(b) > centre(*nearest)) {
                ++outward;
            } else if (centre(b) < centre(*nearest) - 1) {
                ++inward;
            }
        }
        before = after;
    }
    EXPECT_GT(outward, 300);
    EXPECT_LT(inward, outward / 20) << "only where two stars pass each other";
}

TEST_F(DeepfieldDrawing, TheFieldFollowsTheStarCount)
{
    for (int count : {50, 400, 2000}) {
        SCOPED_TRACE(count);
        Settings->StarCount->SetValue(count);
        const int stars = static_cast<int>(Stars(3).size());
        // A star that has just left the screen is drawn anew at the next step, and a few overlap.
        EXPECT_LE(stars, count);
        EXPECT_GE(stars, count * 8 / 10);
    }
}

TEST_F(DeepfieldDrawing, StarsAreDrawnInTheChosenShape)
{
    // Points are squares of at most 2 pixels; discs of 4 pixels across or more fill their box
    // more than a plus would;
    // crosses are a plus of at least 5 pixels with empty corners.
    const auto point = [](const Blob& b) { return b.Width() <= 2 && b.Height() <= 2 && b.Pixels == b.Width() * b.Height(); };
    const auto cross = [](const Blob& b) {
        return b.Width() == b.Height() && b.Width() >= 5 && b.Pixels == 2 * b.Width() - 1 && !b.Has(b.Left, b.Top) &&
               b.Has(b.Left + b.Width() / 2, b.Top);
    };
    const auto disc = [](const Blob& b) {
        return b.Width() == b.Height() && b.Width() >= 4 && b.Pixels > 2 * b.Width() - 1 && b.Has(b.Left + 1, b.Top + 1);
    };
    const struct {
        TStarShape Shape;
        std::function<bool(const Blob&)> Drawn;
    } cases[] = {{ssPoints, point}, {ssDiscs, disc}, {ssCrosses, cross}};
    Settings->StarCount->SetValue(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shape);
        Settings->StarShape->SetIndex(c.Shape);
        const std::vector<Blob> stars = Stars(3);
        ASSERT_GT(stars.size(), 80u);
        int matching = 0;
        for (const Blob& b : stars) matching += c.Drawn(b);
        EXPECT_GE(matching, static_cast<int>(stars.size()) * 9 / 10) << "the rest overlap another star";
        for (const auto& other : cases)
            if (other.Shape != c.Shape) {
                int looksOther = 0;
                for (const Blob& b : stars) looksOther += other.Drawn(b);
                EXPECT_LT(looksOther, static_cast<int>(stars.size()) / 10) << "like shape " << other.Shape;
            }
    }
}

TEST_F(DeepfieldDrawing, TrailsStreakBehindTheStars)
{
    Settings->Speed->SetValue(3.0);
    const int plain = LitCount(PixelsOf(Flown(20)));
    Settings->Trails->SetValue(true);
    const std::vector<std::uint32_t> trailed = PixelsOf(Flown(20));  // the same field
    EXPECT_GT(LitCount(trailed), plain * 3 / 2);
    // A trail runs from the star back towards the centre: stars grow longer, not fatter.
    int longer = 0, stars = 0;
    for (const Blob& b : BlobsOf(trailed, kWidth, kHeight)) {
        ++stars;
        longer += std::max(b.Width(), b.Height()) >= 3;
    }
    EXPECT_GT(longer, stars / 2);
}

}  // namespace
