// Creating and freeing a form with a picture, a timer and a few controls, again and again,
// leaves no window and no GDI object behind.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/Picture.h"

namespace {

// A graphic control that shows a picture (a stand-in for the image control of a later layer).
class TPictureBlock : public TGraphicControl {
public:
    // The picture belongs to this control and is freed in its destructor. Drawing on the bitmap at
    // once makes each instance really use GDI objects, which the leak counts can then see.
    explicit TPictureBlock(TComponent* owner) : TGraphicControl(owner), FPicture(new TPicture())
    {
        SetBounds(0, 0, 32, 32);
        FPicture->Bitmap()->SetSize(16, 16);
        FPicture->Bitmap()->Canvas()->Brush()->SetColor(clYellow);
        FPicture->Bitmap()->Canvas()->FillRect(Rect(0, 0, 16, 16));
    }
    ~TPictureBlock() override { FPicture->Free(); }
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    // Stretches the 16 by 16 bitmap over the control, which is 32 by 32 unless its bounds are
    // changed.
    void Paint() override { Canvas()->StretchDraw(Rect(0, 0, Width(), Height()), FPicture->Graphic()); }

private:
    TPicture* FPicture;
};

TClass TPictureBlock::StaticClass()
{
    // A function-local static is built on the first call and returned by each later one, so the
    // class is described once.
    static const TClass meta = TClassBuilder<TPictureBlock, TGraphicControl>("TPictureBlock").Build();
    return meta;
}

// The form under test. Its counter shows that the timer in its description has really fired, which
// Cycle waits for when asked.
class TLeakForm : public TForm {
public:
    explicit TLeakForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    int Ticks = 0;
    void Tick(TObject*) { ++Ticks; }
};

TClass TLeakForm::StaticClass()
{
    // Publishing the method under the name "Tick" is what lets the description below connect it
    // with "OnTimer = Tick". The two spellings have to stay the same.
    static const TClass meta =
        TClassBuilder<TLeakForm, TForm>("TLeakForm").Method("Tick", &TLeakForm::Tick).Build();
    return meta;
}

// The initialiser of this constant does the registering while the program starts, before a test
// can create the form. Its value has no other use.
const bool gRegistered = [] {
    RegisterClasses({TPictureBlock::StaticClass(), TLeakForm::StaticClass()});
    RegisterFormDescription("TLeakForm",
                            "object LeakForm: TLeakForm\n"
                            "  Left = 40\n"
                            "  Top = 40\n"
                            "  Width = 240\n"
                            "  Height = 160\n"
                            "  Caption = 'Leak check'\n"
                            "  Font.Name = 'Arial'\n"
                            "  object Panel: TRecorder\n"
                            "    Left = 8\n"
                            "    Top = 8\n"
                            "    Width = 120\n"
                            "    Height = 80\n"
                            "    object Ok: TTestButton\n"
                            "      Caption = 'OK'\n"
                            "      Default = True\n"
                            "    end\n"
                            "    object Picture: TPictureBlock\n"
                            "      Left = 80\n"
                            "      Top = 40\n"
                            "    end\n"
                            "  end\n"
                            "  object Block: TBlock\n"
                            "    Left = 140\n"
                            "    Top = 8\n"
                            "    Width = 40\n"
                            "    Height = 40\n"
                            "    Color = clRed\n"
                            "  end\n"
                            "  object Timer1: TTimer\n"
                            "    Interval = 1\n"
                            "    OnTimer = Tick\n"
                            "  end\n"
                            "end\n");
    return true;
}();

// One snapshot of everything a form could leave behind: windows, control windows, forms on the
// screen, components owned by the application and GDI objects by kind.
struct TCounts {
    int ThreadWindows;
    int ControlWindows;
    int Forms;
    int Owned;
    TGdiHandleCounts Gdi;
};

// The values are matched to the fields of TCounts by position, so the order here has to follow the
// declaration.
TCounts Now()
{
    return {CountThreadWindows(), LiveControlWindowCount(), Screen->FormCount(), Application->ComponentCount(),
            GdiHandleCounts()};
}

// One full life of the form: created from its description, shown, painted, pumped and freed.
// Waiting for a tick is optional because it makes a round slower.
void Cycle(bool waitForTick)
{
    TLeakForm* form = nullptr;
    Application->CreateForm(TLeakForm::StaticClass(), form);
    form->Show();
    form->Update();
    form->FindComponent("Block")->Free();  // a control freed on its own, before its form
    if (waitForTick) PumpUntil([&] { return form->Ticks > 0; });
    // Messages posted so far are handled while the form is still alive.
    PumpMessages();
    form->Free();
}

}  // namespace

TEST(Leaks, TwoHundredFormsWithTimerPictureAndControlsLeaveNothingBehind)
{
    Cycle(true);  // window classes registered, caches filled
    // Taken after one whole round, so things made once and kept are part of the baseline and don't
    // look like leaks.
    const TCounts before = Now();
    // Rounds 0, 20, 40 and so on up to 180 wait for the timer, ten of 200. The others don't wait,
    // so a form may also be freed before its timer has fired.
    for (int i = 0; i < 200; ++i) Cycle(i % 20 == 0);
    // The last round frees its form after its own pumping, so whatever that left in the queue is
    // handled before counting.
    PumpMessages();
    const TCounts after = Now();
    EXPECT_EQ(after.ThreadWindows, before.ThreadWindows);
    EXPECT_EQ(after.ControlWindows, before.ControlWindows);
    EXPECT_EQ(after.Forms, before.Forms);
    EXPECT_EQ(after.Owned, before.Owned);
    EXPECT_EQ(after.Gdi, before.Gdi) << "fonts " << after.Gdi.Fonts - before.Gdi.Fonts << ", brushes "
                                     << after.Gdi.Brushes - before.Gdi.Brushes << ", bitmaps "
                                     << after.Gdi.Bitmaps - before.Gdi.Bitmaps << ", DCs "
                                     << after.Gdi.DCs - before.Gdi.DCs;
}

// Drawing on a graphic control outside a paint takes a window DC that stays held after the call.
// The test checks that it is held, then that idling gives it back.
TEST(Leaks, ADCTakenToDrawOutsidePaintingIsGivenBackWhenTheQueueRunsEmpty)
{
    TForm* form = NewShownForm();
    auto* shape = new TShape(form);
    shape->SetParent(form);
    shape->SetBounds(10, 10, 40, 40);
    Application->ProcessMessages();
    // The messages from showing the form are handled first, so the count starts without pending
    // work from painting.
    const int before = GdiHandleCounts().DCs;
    shape->Canvas()->FillRect(TRect(0, 0, 10, 10));  // draws on the parent's window DC
    EXPECT_EQ(GdiHandleCounts().DCs, before + 1);

    // A timer wakes the wait that follows the queue running empty.
    for (int tries = 0; tries < 20 && GdiHandleCounts().DCs != before; ++tries) {
        Application->ProcessMessages();
        // HandleMessage may wait when there is nothing to do. The 20 ms timer makes sure that a
        // message arrives, so a round ends even on an idle desktop, and the loop gives up after 20
        // rounds.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
        Application->HandleMessage();
        // Each round stops its own timer, so none is left ticking in the thread.
        KillTimer(nullptr, timer);
    }
    EXPECT_EQ(GdiHandleCounts().DCs, before);
    form->Free();
}
