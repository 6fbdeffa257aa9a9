#include <algorithm>
#include <cstdlib>

#include "Deepfield.h"
#include "classlib/core/ClassBuilder.h"

namespace {

constexpr double kNear = 0.05;        // a star this close has passed the viewer
constexpr double kStepDepth = 0.006;  // depth one step covers at speed 1
constexpr double kTrailSteps = 4;     // a trail reaches back this many steps
constexpr double kFarSpread = 0.5;    // at the far end the field fills the middle half

}  // namespace

TClass TDeepfieldForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TDeepfieldForm, TScrForm>("TDeepfieldForm")
                                   .Method("Timer1Timer", &TDeepfieldForm::Timer1Timer)
                                   .Build();
    return meta;
}

TDeepfieldForm::TStar TDeepfieldForm::NewStar(bool anywhere)
{
    std::uniform_real_distribution<double> spread(-1.0, 1.0), depth(kNear, 1.0);
    return {spread(FRandom), spread(FRandom), anywhere ? depth(FRandom) : 1.0};
}

TPoint TDeepfieldForm::Project(const TStar& star, double z) const
{
    const int cx = FFrame.Width() / 2, cy = FFrame.Height() / 2;
    return {cx + static_cast<int>(star.X * cx * kFarSpread / z), cy + static_cast<int>(star.Y * cy * kFarSpread / z)};
}

// The stars are lit pixel by pixel in the frame, which darkens them at the next step and puts
// out only the tiles that changed: a step costs what the stars cover.
void TDeepfieldForm::Step(TCanvas* canvas)
{
    FFrame.Fit(ClientWidth(), ClientHeight());
    const int w = FFrame.Width(), h = FFrame.Height();
    if (w < 2 || h < 2) return;
    const auto count = static_cast<size_t>(std::max(0, Settings->StarCount->GetValue()));
    while (FStars.size() < count) FStars.push_back(NewStar(true));
    FStars.resize(count);
    FFrame.Darken();
    const std::uint32_t color = TScrPixelFrame::PixelOf(Settings->StarColor->GetValue());
    const auto plot = [&](int x, int y) { FFrame.Light(x, y, color); };
    const double advance = Settings->Speed->GetValue() * kStepDepth;
    const int shape = Settings->StarShape->GetIndex();
    const bool trails = Settings->Trails->GetValue();
    for (TStar& star : FStars) {
        star.Z -= advance;
        const TPoint at = Project(star, star.Z);
        if (star.Z < kNear || at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) {
            star = NewStar(false);
            continue;
        }
        const int size = 1 + static_cast<int>((1.0 - star.Z) * 3);  // nearer is larger: 1 to 3
        if (trails) {
            const TPoint from = Project(star, std::min(1.0, star.Z + advance * kTrailSteps));
            const long steps = std::max({std::abs(at.x - from.x), std::abs(at.y - from.y), 1L});
            for (long i = 0; i < steps; ++i)
                plot(from.x + (at.x - from.x) * i / steps, from.y + (at.y - from.y) * i / steps);
        }
        if (shape == ssCrosses) {
            for (int i = -size - 1; i <= size + 1; ++i) plot(at.x + i, at.y), plot(at.x, at.y + i);
        } else {
            // A disc 2 * size + 2 across, or a square point of 1 or 2 pixels.
            const int from = shape == ssDiscs ? -size : 0, to = shape == ssDiscs ? size + 1 : (size - 1) / 2;
            const int round = (2 * size + 1) * (2 * size + 1) + 2;
            for (int dy = from; dy <= to; ++dy)
                for (int dx = from; dx <= to; ++dx)
                    if (shape != ssDiscs || (2 * dx - 1) * (2 * dx - 1) + (2 * dy - 1) * (2 * dy - 1) <= round)
                        plot(at.x + dx, at.y + dy);
        }
    }
    FFrame.Show(canvas);
}

// Every 40 ms (25 frames a second); until the first, the window shows its black.
void TDeepfieldForm::Timer1Timer(TObject*) { Step(Canvas()); }
