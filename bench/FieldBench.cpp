// One step of a star field in the runtime's pixel frame: the last step's stars darkened, the
// stars lit at their next places, and the frame put out to a full-screen window, whole or as
// the tiles that changed, then back through the message loop (where Wine hands the window's
// pixels on to the X server). What the frame chooses for itself is timed beside both, so that
// its choice can be checked against them at every screen size.
#include "bench/Benchmarks.h"

#include <cstdint>
#include <string>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "runtime/Scrb4.h"

namespace {

// Stars as small crosses at random places, a new place at every step.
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
        for (int i = 0; i < stars; ++i) {
            const int x = static_cast<int>(Next() % static_cast<std::uint32_t>(FFrame.Width()));
            const int y = static_cast<int>(Next() % static_cast<std::uint32_t>(FFrame.Height()));
            for (int d = -2; d <= 2; ++d) FFrame.Light(x + d, y, 0xFFFFFF), FFrame.Light(x, y + d, 0xFFFFFF);
        }
        FFrame.Show(FWindow->Canvas(), copy);
    }

private:
    std::uint32_t Next() { return FSeed = FSeed * 1664525u + 1013904223u, FSeed >> 8; }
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
