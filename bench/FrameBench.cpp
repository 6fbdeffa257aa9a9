// One animation step of the saver: the picture under the greeting restored in the back
// buffer, the greeting drawn at its next place in a large TrueType font, and the result
// copied to the full-screen window, then back through the message loop (where Wine hands the
// window's pixels on to the X server). The step has a budget of 25 ms.
#include "bench/Benchmarks.h"

#include <algorithm>
#include <string>

#include "bench/SyntheticJpeg.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JPEG.h"

namespace {

constexpr double kBudgetMs = 25;
constexpr const char* kGreeting = "Clear skies!";

// The greeting drifting diagonally, bouncing off the edges of the screen.
class TDrift {
public:
    TDrift(TSize area, TSize text) : FLimit(std::max(0L, area.cx - text.cx), std::max(0L, area.cy - text.cy)) {}
    TPoint Next()
    {
        Step(FAt.x, FStep.x, FLimit.x);
        Step(FAt.y, FStep.y, FLimit.y);
        return FAt;
    }

private:
    static void Step(LONG& at, LONG& step, LONG limit)
    {
        at += step;
        if (at < 0 || at > limit) {
            step = -step;
            at = std::clamp(at, 0L, limit);
        }
    }
    TPoint FLimit, FAt{0, 0}, FStep{3, 2};
};

// The saver's window, its picture and its back buffer.
class TFrameScene {
public:
    TFrameScene() : FWidth(ScreenWidth()), FHeight(ScreenHeight())
    {
        FWindow = new TForm(Application, 0);
        FWindow->SetBorderStyle(bsNone);
        FWindow->SetBounds(0, 0, FWidth, FHeight);
        FWindow->Show();
        PumpMessages();

        auto* jpeg = new TJPEGImage();
        jpeg->LoadFromBytes(SyntheticSkyJpeg(1024, 768));
        FPicture = NewScreenBitmap();
        FPicture->Canvas()->StretchDraw(Rect(0, 0, FWidth, FHeight), jpeg);
        jpeg->Free();
        FBuffer = NewScreenBitmap();
        FBuffer->Canvas()->Draw(0, 0, FPicture);

        TCanvas* canvas = FBuffer->Canvas();
        canvas->Font()->SetName("Tahoma");
        canvas->Font()->SetSize(72);
        canvas->Font()->SetStyle({fsBold});
        canvas->Font()->SetColor(clYellow);
        canvas->Brush()->SetStyle(bsClear);
        FText = canvas->TextExtent(kGreeting);
    }
    ~TFrameScene()
    {
        FBuffer->Free();
        FPicture->Free();
        FWindow->Free();
        PumpMessages();
    }

    // Whether the last step reached the screen (a blit to a hidden window costs nothing).
    bool ScreenShowsBuffer() const
    {
        HDC screen = GetDC(nullptr);
        bool same = true;
        for (int x = FWidth / 8; x < FWidth; x += FWidth / 4)
            for (int y = FHeight / 8; y < FHeight; y += FHeight / 4)
                same = same && GetPixel(screen, x, y) == ColorToRGB(FBuffer->Canvas()->Pixels(x, y));
        ReleaseDC(nullptr, screen);
        return same;
    }
    TSize Text() const { return FText; }
    TSize Area() const { return TSize(FWidth, FHeight); }

    // The whole screen restored, written and copied.
    void FullStep(TPoint at)
    {
        FBuffer->Canvas()->Draw(0, 0, FPicture);
        FBuffer->Canvas()->TextOut(at.x, at.y, kGreeting);
        FWindow->Canvas()->Draw(0, 0, FBuffer);
        GdiFlush();
    }

    // Only the rectangle the greeting left and the one it takes now.
    void DirtyStep(TPoint from, TPoint at)
    {
        const TRect dirty(std::min(from.x, at.x), std::min(from.y, at.y), std::max(from.x, at.x) + FText.cx,
                          std::max(from.y, at.y) + FText.cy);
        FBuffer->Canvas()->CopyRect(dirty, FPicture->Canvas(), dirty);
        FBuffer->Canvas()->TextOut(at.x, at.y, kGreeting);
        FWindow->Canvas()->CopyRect(dirty, FBuffer->Canvas(), dirty);
        GdiFlush();
    }

private:
    TBitmap* NewScreenBitmap() const
    {
        auto* bitmap = new TBitmap();
        bitmap->SetPixelFormat(pfDevice);
        bitmap->SetSize(FWidth, FHeight);
        return bitmap;
    }

    int FWidth, FHeight;
    TForm* FWindow = nullptr;
    TBitmap* FPicture = nullptr;
    TBitmap* FBuffer = nullptr;
    TSize FText;
};

std::string BudgetNote(const TBenchResult& result)
{
    return std::string(result.MedianMs <= kBudgetMs ? "within" : "OVER") + " the 25 ms budget";
}

}  // namespace

std::vector<TBenchResult> FrameBenchmarks()
{
    TFrameScene scene;
    std::vector<TBenchResult> results;

    TDrift drift(scene.Area(), scene.Text());
    TBenchResult full = Measure("frame: greeting, whole screen blitted", {10, 200}, [&](TStopwatch& watch) {
        const TPoint at = drift.Next();
        watch.Start();
        scene.FullStep(at);
        PumpMessages();
        watch.Stop();
    });
    full.Note = BudgetNote(full);
    if (!scene.ScreenShowsBuffer()) full.Error = "the window does not show the back buffer";
    results.push_back(full);

    TDrift dirtyDrift(scene.Area(), scene.Text());
    TPoint from = dirtyDrift.Next();
    TBenchResult dirty = Measure("frame: greeting, its rectangle only", {10, 200}, [&](TStopwatch& watch) {
        const TPoint at = dirtyDrift.Next();
        watch.Start();
        scene.DirtyStep(from, at);
        PumpMessages();
        watch.Stop();
        from = at;
    });
    dirty.Note = BudgetNote(dirty);
    results.push_back(dirty);
    return results;
}
