#pragma once
// TScrMonitor: the picture of a monitor in the options dialog, with an inner panel over its
// screen on which other controls sit (the live preview, the corners picker). The picture is
// drawn through its mask, so the dialog shows around the monitor; the panel follows the
// screen when the control is resized. Controls stored inside the monitor in a form
// description are the panel's controls: they are read back into the panel and written from
// there.
#include <windows.h>

#include "classlib/controls/CustomControl.h"

class TBitmap;
class TPanel;
class TPicture;

// The built-in picture: a bitmap resource of the program, twice as wide as the monitor (the
// image on the left, its mask on the right).
inline constexpr const char* kScrMonitorResource = "SCRMONITOR";
inline constexpr int kScrMonitorWidth = 184;
inline constexpr int kScrMonitorHeight = 170;
// The screen inside the built-in picture: distances from its left, top, right and bottom.
inline constexpr int kScrMonitorInsideLeft = 16;
inline constexpr int kScrMonitorInsideTop = 17;
inline constexpr int kScrMonitorInsideRight = 15;
inline constexpr int kScrMonitorInsideBottom = 40;

class TScrMonitor : public TCustomControl {
public:
    explicit TScrMonitor(TComponent* owner);
    ~TScrMonitor() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The screen's edges in pixels of the reference picture; each change places the panel.
    int InsideLeft() const { return FInsideLeft; }
    void SetInsideLeft(int value);
    int InsideTop() const { return FInsideTop; }
    void SetInsideTop(int value);
    int InsideRight() const { return FInsideRight; }
    void SetInsideRight(int value);
    int InsideBottom() const { return FInsideBottom; }
    void SetInsideBottom(int value);
    // The inner panel's colour.
    TColor InsideColor() const;
    void SetInsideColor(TColor value);
    // A replacement for the built-in picture, in its layout; empty: the built-in one. Only a
    // bitmap is drawn.
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value);
    TPanel* InsidePanel() const { return FInsidePanel; }

    // The size of the monitor in the picture: half its width by its height, or 184 x 170
    // for the built-in picture (and for a picture too small to have a size).
    SIZE ReferenceSize() const;
    // Places the inner panel over the screen, scaled from the reference picture.
    void AdjustInsides();
    // The control at the reference size, where it is.
    void RestoreSize();
    // Takes `picture` (null: the built-in one), its size and the built-in screen edges.
    void RestoreMonitor(TPicture* picture);
    HPALETTE GetPalette() const;

    void SetBounds(int left, int top, int width, int height) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    TComponent* GetChildOwner() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    void PictureChanged(TObject* sender);
    // The bitmap to draw: the Picture's when it holds one, else the built-in one (loaded at
    // the first need); null when neither has pixels.
    TBitmap* SourceBitmap();

    TBitmap* FDefaultBitmap = nullptr;
    TPanel* FInsidePanel = nullptr;
    int FInsideLeft = kScrMonitorInsideLeft;
    int FInsideTop = kScrMonitorInsideTop;
    int FInsideRight = kScrMonitorInsideRight;
    int FInsideBottom = kScrMonitorInsideBottom;
    TPicture* FPicture = nullptr;
};
