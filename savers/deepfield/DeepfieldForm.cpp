#include <algorithm>

#include "Deepfield.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Bitmap.h"

namespace {

constexpr double kNear = 0.05;        // a star this close has passed the viewer
constexpr double kStepDepth = 0.006;  // depth one step covers at speed 1
constexpr double kTrailSteps = 4;     // a trail reaches back this many steps
constexpr double kFarSpread = 0.5;

}  // namespace

TClass TDeepfieldForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TDeepfieldForm, TScrForm>("TDeepfieldForm")
                                   .Method("FormPaint", &TDeepfieldForm::FormPaint)
                                   .Method("Timer1Timer", &TDeepfieldForm::Timer1Timer)
                                   .Build();
    return meta;
}

TDeepfieldForm::TDeepfieldForm(TComponent* owner) : TScrForm(owner), FFrame(new TBitmap()) {}

TDeepfieldForm::~TDeepfieldForm() { FFrame->Free(); }

TDeepfieldForm::TStar TDeepfieldForm::NewStar(bool anywhere)
{
    std::uniform_real_distribution<double> spread(-1.0, 1.0), depth(kNear, 1.0);
    return {spread(FRandom), spread(FRandom), anywhere ? depth(FRandom) : 1.0};
}

TPoint TDeepfieldForm::Project(const TStar& star, double z) const
{
    // At the far end the field fills the middle half of the screen, in the screen's shape.
    const int cx = FFrame->Width() / 2, cy = FFrame->Height() / 2;
    return {cx + static_cast<int>(star.X * cx * kFarSpread / z), cy + static_cast<int>(star.Y * cy * kFarSpread / z)};
}

void TDeepfieldForm::Step()
{
    if (FFrame->Width() != ClientWidth() || FFrame->Height() != ClientHeight())
        FFrame->SetSize(ClientWidth(), ClientHeight());
    const auto count = static_cast<size_t>(std::max(0, Settings->StarCount->GetValue()));
    while (FStars.size() < count) FStars.push_back(NewStar(true));
    FStars.resize(count);
    TCanvas* canvas = FFrame->Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect{0, 0, FFrame->Width(), FFrame->Height()});
    canvas->Brush()->SetColor(Settings->StarColor->GetValue());
    canvas->Pen()->SetColor(Settings->StarColor->GetValue());
    const double advance = Settings->Speed->GetValue() * kStepDepth;
    const bool trails = Settings->Trails->GetValue();
    const TRect screen{0, 0, FFrame->Width(), FFrame->Height()};
    for (TStar& star : FStars) {
        star.Z -= advance;
        const TPoint at = Project(star, star.Z);
        if (star.Z < kNear || !PtInRect(&screen, at)) star = NewStar(false);
        else DrawStar(canvas, star, trails, advance);
    }
}

void TDeepfieldForm::DrawStar(TCanvas* canvas, const TStar& star, bool trail, double advance)
{
    const int shape = Settings->StarShape->GetIndex();
    const TPoint at = Project(star, star.Z);
    const int size = 1 + static_cast<int>((1.0 - star.Z) * 3);  // nearer is larger: 1 to 3
    if (trail) {
        const TPoint from = Project(star, std::min(1.0, star.Z + advance * kTrailSteps));
        canvas->MoveTo(from.x, from.y);
        canvas->LineTo(at.x, at.y);
    }
    if (shape == ssDiscs) {
        canvas->Ellipse(at.x - size, at.y - size, at.x + size + 2, at.y + size + 2);  // 4 to 8 across
    } else if (shape == ssCrosses) {
        canvas->MoveTo(at.x - size - 1, at.y);
        canvas->LineTo(at.x + size + 2, at.y);
        canvas->MoveTo(at.x, at.y - size - 1);
        canvas->LineTo(at.x, at.y + size + 2);
    } else {
        canvas->FillRect(TRect{at.x, at.y, at.x + (size + 1) / 2, at.y + (size + 1) / 2});
    }
}

void TDeepfieldForm::Timer1Timer(TObject*)
{
    Step();
    Canvas()->Draw(0, 0, FFrame);
}

void TDeepfieldForm::FormPaint(TObject*)
{
    if (FFrame->Width() != ClientWidth() || FFrame->Height() != ClientHeight()) Step();
    Canvas()->Draw(0, 0, FFrame);
}
