// One step of a star field in the runtime's pixel frame: the last step's stars darkened, the
// stars lit at their next places, and the frame put out to a full-screen window, whole or as
// the tiles that changed, then back through the message loop (where Wine hands the window's
// pixels on to the X server). What the frame chooses for itself is timed beside both, so that
// its choice can be checked against them at every screen size.
#include "bench/Benchmarks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "runtime/Scrb4.h"

namespace {

// Stars as small crosses flying out of the centre, faster the farther out they are (as in a
// field seen in depth), born again at a random place in the middle half when they leave.
class TFieldScene {
public:
    TFieldScene()
    {
        FWindow = new TForm(Application, 0);
        FWindow->SetBorderStyle(bsNone);
        FWindow->SetColor(clBlack);
        FWindow->SetBounds(0, 0, ScreenWidth(), ScreenHeight());
        FWindow->Show();
        PumpMessages();
        FFrame.Fit(ScreenWidth(), ScreenHeight());
        FFrame.Show(FWindow->Canvas());
    }
    ~TFieldScene()
    {
        FWindow->Free();
        PumpMessages();
    }
    void Step(int stars, TScrPixelFrame::TCopy copy)
    {
        FFrame.Darken();
        const double cx = FFrame.Width() / 2.0, cy = FFrame.Height() / 2.0;
        while (FStars.size() < static_cast<size_t>(stars))
            FStars.push_back({static_cast<double>(Next() % static_cast<std::uint32_t>(FFrame.Width())),
                              static_cast<double>(Next() % static_cast<std::uint32_t>(FFrame.Height()))});
        FStars.resize(static_cast<size_t>(stars));
        for (TPlace& star : FStars) {
            star.X += (star.X - cx) * 0.03 + 0.5;
            star.Y += (star.Y - cy) * 0.03 + 0.5;
            if (star.X < 0 || star.Y < 0 || star.X >= FFrame.Width() || star.Y >= FFrame.Height()) {
                star.X = cx / 2 + Next() % static_cast<std::uint32_t>(cx);
                star.Y = cy / 2 + Next() % static_cast<std::uint32_t>(cy);
            }
            const int x = static_cast<int>(star.X), y = static_cast<int>(star.Y);
            for (int d = -2; d <= 2; ++d) FFrame.Light(x + d, y, 0xFFFFFF), FFrame.Light(x, y + d, 0xFFFFFF);
        }
        FFrame.Show(FWindow->Canvas(), copy);
    }

private:
    std::uint32_t Next() { return FSeed = FSeed * 1664525u + 1013904223u, FSeed >> 8; }
    struct TPlace {
        double X, Y;
    };
    std::vector<TPlace> FStars;
    TForm* FWindow = nullptr;
    TScrPixelFrame FFrame;
    std::uint32_t FSeed = 1;
};

}  // namespace

std::vector<TBenchResult> FieldBenchmarks()
{
    TFieldScene scene;
    std::vector<TBenchResult> results;
    const std::string size = std::to_string(ScreenWidth()) + " x " + std::to_string(ScreenHeight());
    for (int stars : {100, 400, 2000}) {
        const struct {
            TScrPixelFrame::TCopy Copy;
            const char* Name;
        } ways[] = {{TScrPixelFrame::fcWhole, "whole"},
                    {TScrPixelFrame::fcChangedTiles, "changed tiles"},
                    {TScrPixelFrame::fcCheapest, "the frame's choice"}};
        for (const auto& way : ways) {
            results.push_back(Measure("field: " + std::to_string(stars) + " stars, " + way.Name, {10, 200},
                                      [&](TStopwatch& watch) {
                                          watch.Start();
                                          scene.Step(stars, way.Copy);
                                          PumpMessages();
                                          watch.Stop();
                                      }));
            results.back().Note = size;
        }
    }
    return results;
}
