#pragma once
// TSaverForm: the slideshow window, full screen and in both kinds of preview. Fifteen
// pictures fill it one at a time, changing every ImgSpeed seconds; the greeting, rendered once
// into a transparent image of its own size, drifts diagonally over them and bounces off the
// edges. Three bare value controllers make an open preview follow the options dialog at once.
#include <string>

#include "runtime/Scrb4.h"

class TImage;
class TTimer;
class TScrValueController;

class TSaverForm : public TScrForm {
public:
    explicit TSaverForm(TComponent* owner);
    ~TSaverForm() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Handlers bound by the stored form.
    void FormCreate(TObject* sender);
    void Timer1Timer(TObject* sender);
    void Timer2Timer(TObject* sender);
    void ScrValueController1Change(TObject* sender);
    void ScrValueController2Change(TObject* sender);
    void ScrValueController3Change(TObject* sender);

    // Renders the greeting in its font into Image1, places it at random and starts it moving
    // right and down.
    void PrepareGreeting();
    void HideAllPictures();
    // Picture control k (1 to 15): Image2 to Image16.
    TImage* PictureControl(int k) const;

    int DirX() const { return FDirX; }
    int DirY() const { return FDirY; }
    const std::string& GreetingText() const { return FGreetingText; }

    // Published fields, in order.
    TTimer* Timer1 = nullptr;
    TImage* Image1 = nullptr;
    TScrValueController* ScrValueController1 = nullptr;
    TTimer* Timer2 = nullptr;
    TScrValueController* ScrValueController2 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr;
    TImage* Image7 = nullptr;
    TImage* Image8 = nullptr;
    TImage* Image9 = nullptr;
    TImage* Image10 = nullptr;
    TImage* Image11 = nullptr;
    TImage* Image12 = nullptr;
    TImage* Image13 = nullptr;
    TImage* Image14 = nullptr;
    TImage* Image15 = nullptr;
    TImage* Image16 = nullptr;
    TScrValueController* ScrValueController3 = nullptr;

protected:
    // After the stored form and the runtime's suggestions: the first greeting.
    void InitializeForm() override;

private:
    int FDirX = 1;
    int FDirY = 1;
    std::string FGreetingText;
};

// Which picture shows (1: Image2 ... 15: Image16), shared by every slideshow window of the
// process: a later preview goes on where an earlier one stopped.
extern int gPictureIndex;

// The largest bitmap the greeting is rendered into; a longer text or a larger font is cut.
inline constexpr int kMaxGreetingWidth = 4096;
inline constexpr int kMaxGreetingHeight = 1024;
// The font height of the greeting in a window lower than kSmallWindowHeight: a sixth of the
// setting's, truncated toward zero, but never 0 (which would mean the font's default size).
inline constexpr int kSmallWindowHeight = 480;
int ShrunkenFontHeight(int height);
// The greeting's halo, around the letters in the font's colour `text` (an RGB value): white
// around dark text, black around light text.
COLORREF GreetingHaloColor(COLORREF text);
// The colour the greeting's bitmap leaves transparent: never the letters' nor the halo's.
COLORREF GreetingKeyColor(COLORREF text, COLORREF halo);
// The halo's width in pixels for a font of this height: one pixel for the default 16-pixel
// font, growing with the font up to kMaxGreetingHalo.
inline constexpr int kMaxGreetingHalo = 6;
int GreetingHaloWidth(int fontHeight);
// 0 when n is 0, else a pseudo-random non-negative 31-bit number modulo n (never seeded).
int RandomBelow(int n);
