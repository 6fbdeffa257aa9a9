// The pixel frame of animated savers: what a window shows after the frame's steps are put out
// in parts is the frame itself, and a step that changes little copies little.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "classlib/graphics/Bitmap.h"
#include "runtime/Scrb4.h"

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;

// A 32-bit picture standing for the window, filled with magenta where nothing was copied.
struct Target {
    Target(int width, int height) : Picture(new TBitmap())
    {
        Picture->SetPixelFormat(pf32bit);
        Picture->SetSize(width, height);
        Fill(kMagenta);
    }
    ~Target() { Picture->Free(); }
    void Fill(std::uint32_t rgb)
    {
        for (int y = 0; y < Picture->Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(Picture->ScanLine(y));
            for (int x = 0; x < Picture->Width(); ++x) row[x] = rgb;
        }
    }
    std::uint32_t At(int x, int y) { return reinterpret_cast<std::uint32_t*>(Picture->ScanLine(y))[x] & 0xFFFFFF; }
    TBitmap* Picture;
};

std::uint32_t FrameAt(TScrPixelFrame& frame, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(frame.Bitmap()->ScanLine(y))[x] & 0xFFFFFF;
}

// Every pixel of the target equals the frame's.
int Differences(TScrPixelFrame& frame, Target& target)
{
    int differ = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) differ += FrameAt(frame, x, y) != target.At(x, y);
    return differ;
}

TEST(ScrPixelFrame, StepsPutOutInPartsShowExactlyTheFrame)
{
    // Sizes that end in part tiles; the lights wander over tile borders and the frame's edges;
    // the tiles are copied by the frame's choice and, for certain, one by one.
    for (const auto copy : {TScrPixelFrame::fcCheapest, TScrPixelFrame::fcChangedTiles})
    for (const SIZE size : {SIZE{301, 227}, SIZE{64, 64}, SIZE{1, 1}, SIZE{33, 2}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy) + ", copy " + std::to_string(copy));
        TScrPixelFrame frame;
        frame.Fit(size.cx, size.cy);
        Target target(size.cx, size.cy);
        std::uint32_t seed = 7;
        for (int step = 0; step < 12; ++step) {
            frame.Darken();
            for (int i = 0; i < 40; ++i) {
                seed = seed * 1103515245 + 12345;
                const int x = static_cast<int>(seed >> 8) % (size.cx + 20) - 10;
                const int y = static_cast<int>(seed >> 20) % (size.cy + 20) - 10;
                frame.Light(x, y, 0x102030 + static_cast<std::uint32_t>(step));  // outside: ignored
            }
            frame.Show(target.Picture->Canvas(), copy);
            ASSERT_EQ(Differences(frame, target), 0) << "step " << step;
        }
    }
}

TEST(ScrPixelFrame, AStepCopiesOnlyTheTilesItChanged)
{
    TScrPixelFrame frame;
    frame.Fit(640, 480);
    Target target(640, 480);
    frame.Show(target.Picture->Canvas());  // first, the whole frame
    EXPECT_EQ(target.At(639, 479), 0u);

    frame.Light(100, 100, 0xFFFFFF);
    target.Fill(kMagenta);
    frame.Show(target.Picture->Canvas());
    EXPECT_EQ(target.At(100, 100), 0xFFFFFFu);
    EXPECT_EQ(target.At(96, 96), 0u) << "its tile, 96 to 127, is copied";
    EXPECT_EQ(target.At(127, 127), 0u);
    EXPECT_EQ(target.At(128, 100), kMagenta) << "the next tile is not";
    EXPECT_EQ(target.At(95, 100), kMagenta);
    EXPECT_EQ(target.At(0, 0), kMagenta);

    // The next step darkens it: its tile is copied again, and nothing else.
    frame.Darken();
    target.Fill(kMagenta);
    frame.Show(target.Picture->Canvas());
    EXPECT_EQ(target.At(100, 100), 0u);
    EXPECT_EQ(target.At(300, 300), kMagenta);

    // A step that changes nothing copies nothing.
    target.Fill(kMagenta);
    frame.Show(target.Picture->Canvas());
    EXPECT_EQ(target.At(100, 100), kMagenta);
}

TEST(ScrPixelFrame, ThePictureIsCopiedWholeAfterASizeChangeOnRequestAndWhenMostOfItChanged)
{
    TScrPixelFrame frame;
    frame.Fit(320, 240);
    Target small(320, 240);
    frame.Show(small.Picture->Canvas());

    frame.Fit(320, 240);  // the same size: nothing to copy again
    small.Fill(kMagenta);
    frame.Show(small.Picture->Canvas());
    EXPECT_EQ(small.At(5, 5), kMagenta);

    frame.Show(small.Picture->Canvas(), TScrPixelFrame::fcWhole);
    EXPECT_EQ(Differences(frame, small), 0) << "asked for the whole";

    frame.Fit(200, 100);
    Target other(200, 100);
    frame.Light(3, 3, 0xABCDEF);
    frame.Show(other.Picture->Canvas());
    EXPECT_EQ(Differences(frame, other), 0) << "a new size is copied whole";

    // A light in every tile: copying the tiles one by one would cost more than the whole.
    for (int y = 0; y < 100; y += 32)
        for (int x = 0; x < 200; x += 32) frame.Light(x, y, 0x00FF00);
    other.Fill(kMagenta);
    frame.Show(other.Picture->Canvas());
    EXPECT_EQ(Differences(frame, other), 0);
}

TEST(ScrPixelFrame, AnEmptyFrameLightsAndShowsNothing)
{
    TScrPixelFrame frame;
    frame.Fit(-5, 0);
    EXPECT_EQ(frame.Width(), 0);
    frame.Light(0, 0, 0xFFFFFF);
    Target target(4, 4);
    frame.Show(target.Picture->Canvas());
    EXPECT_EQ(target.At(0, 0), kMagenta);
}

TEST(ScrPixelFrame, ColoursAreTheFramesPixels)
{
    EXPECT_EQ(TScrPixelFrame::PixelOf(clRed), 0xFF0000u);
    EXPECT_EQ(TScrPixelFrame::PixelOf(static_cast<TColor>(0x00C08040)), 0x4080C0u);
    EXPECT_EQ(TScrPixelFrame::PixelOf(clWindow), TScrPixelFrame::PixelOf(static_cast<TColor>(GetSysColor(COLOR_WINDOW))));
}

}  // namespace
