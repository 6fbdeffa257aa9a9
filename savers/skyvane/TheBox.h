#pragma once
// TAboutBox: the slideshow's about box, created hidden at program start and shown modally
// from the options dialog. Its OK button appears 800 ms after the box is activated; when the
// box closes, its picture shrinks to a point and is then put back for the next showing.
#include "classlib/controls/Form.h"

class TBevel;
class TBitBtn;
class TImage;
class TLabel;
class TMemo;
class TShape;
class TTimer;

class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* owner);
    ~TAboutBox() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Handlers bound by the stored form.
    void FormActivate(TObject* sender);
    void Timer1Timer(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

    // Published fields, in order.
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* Label2 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label3 = nullptr;
    TBitBtn* AboutOK = nullptr;
    TShape* Shape1 = nullptr;
    TShape* Shape2 = nullptr;
    TBevel* Bevel3 = nullptr;
    TLabel* Label1 = nullptr;
    TTimer* Timer1 = nullptr;
    TMemo* Memo1 = nullptr;
};

// The one about box, set when the program's entry creates it.
extern TAboutBox* AboutBox;

// The closing animation: the picture's side goes from kAboutShrinkStart down to
// kAboutShrinkStep in steps of kAboutShrinkStep, kAboutShrinkPauseMs apart (pixels at the
// box's designed DPI, scaled to the screen's).
inline constexpr int kAboutShrinkStart = 112;
inline constexpr int kAboutShrinkStep = 2;
inline constexpr unsigned kAboutShrinkPauseMs = 10;
inline constexpr int kDesignedPixelsPerInch = 96;
