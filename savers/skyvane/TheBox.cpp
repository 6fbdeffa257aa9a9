/*
 * Runs the about box through three handlers bound by name: activation starts the timer, the tick
 * reveals the button and stops the timer, and closing plays a blocking animation on the picture.
 * The same box is shown again later, so closing also undoes what the tick and the animation
 * changed.
 */
#include "savers/skyvane/TheBox.h"

#include <windows.h>

#include "classlib/controls/Bevel.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

TAboutBox* AboutBox = nullptr;

TClass TAboutBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TAboutBox, TForm>("TAboutBox")
                                   .Property("Bevel2", &TAboutBox::Bevel2)
                                   .Property("Bevel1", &TAboutBox::Bevel1)
                                   .Property("Label2", &TAboutBox::Label2)
                                   .Property("Image1", &TAboutBox::Image1)
                                   .Property("Label3", &TAboutBox::Label3)
                                   .Property("AboutOK", &TAboutBox::AboutOK)
                                   .Property("Shape1", &TAboutBox::Shape1)
                                   .Property("Shape2", &TAboutBox::Shape2)
                                   .Property("Bevel3", &TAboutBox::Bevel3)
                                   .Property("Label1", &TAboutBox::Label1)
                                   .Property("Timer1", &TAboutBox::Timer1)
                                   .Property("Memo1", &TAboutBox::Memo1)
                                   .Method("FormActivate", &TAboutBox::FormActivate)
                                   .Method("Timer1Timer", &TAboutBox::Timer1Timer)
                                   .Method("FormClose", &TAboutBox::FormClose)
                                   .Build();
    return meta;
}

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {}

TAboutBox::~TAboutBox()
{
    // Another instance's destruction leaves the global pointer alone.
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::FormActivate(TObject*) { Timer1->SetEnabled(true); }

void TAboutBox::Timer1Timer(TObject*)
{
    AboutOK->SetVisible(true);
    // A box hidden or disabled meanwhile cannot take the focus; the button still shows next time.
    if (AboutOK->CanFocus()) AboutOK->SetFocus();
    // One tick is enough; a running timer would keep pulling the focus back to the button.
    Timer1->SetEnabled(false);
}

void TAboutBox::FormClose(TObject*, TCloseAction&)
{
    // The box can close before the tick has come, and a late tick would show the button on a
    // closed box.
    Timer1->SetEnabled(false);
    const int height = Image1->Height();
    const int width = Image1->Width();
    const int left = Image1->Left();
    const int top = Image1->Top();
    // The picture shrinks toward a point 56 pixels right of and below its corner, in pixels of
    // the DPI the box was designed at, scaled like the box.
    const auto scaled = [this](int designed) { return MulDiv(designed, PixelsPerInch(), kDesignedPixelsPerInch); };
    // Half the starting side: 112 / 2 = 56 designed pixels, which is 84 at 144 DPI.
    const int middle = scaled(kAboutShrinkStart / 2);
    // The sides run 112, 110 and so on down to 2. That is 56 steps of 10 ms, so closing holds the
    // thread for roughly 560 ms or more.
    for (int step = kAboutShrinkStart; step > 0; step -= kAboutShrinkStep) {
        const int side = scaled(step);
        Image1->SetWidth(side);
        Image1->SetLeft(left + middle - side / 2);
        Image1->SetHeight(side + scaled(8));
        Image1->SetTop(top + middle - side / 2);
        Sleep(kAboutShrinkPauseMs);
        // The loop handles no messages, so each step must be painted here to be seen.
        Update();
    }
    // Hidden again so that the next activation starts with the wait for the timer.
    AboutOK->SetVisible(false);
    Image1->SetHeight(height);
    Image1->SetWidth(width);
    Image1->SetLeft(left);
    Image1->SetTop(top);
}

namespace {

// Registered before the program starts, so that the saver control finds the class by name.
const bool gRegistered = [] {
    RegisterClasses({TAboutBox::StaticClass()});
    return true;
}();

}  // namespace
