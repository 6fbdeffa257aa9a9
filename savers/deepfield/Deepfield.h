#pragma once
// Deepfield: a field of stars flying towards the viewer from the centre of the screen.
// TDeepfieldSettings is the settings module (named MainForm, as the runtime's shared General
// page expects) and TDeepfieldForm the saver window; both, and the options dialog (the
// runtime's TScrConfigDialog), are laid out in their form descriptions.
#include <random>
#include <vector>

#include "classlib/controls/DataModule.h"
#include "runtime/Scrb4.h"
#include "runtime/Scrb4_values.h"

class TDeepfieldSettings : public TDataModule {
public:
    explicit TDeepfieldSettings(TComponent* owner) : TDataModule(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TScrVInteger* StarCount = nullptr;
    TScrVDouble* Speed = nullptr;
    TScrVColor* StarColor = nullptr;
    TScrVBoolean* Trails = nullptr;
    TScrVIndex* StarShape = nullptr;  // a TStarShape
};
extern TDeepfieldSettings* Settings;

enum TStarShape { ssPoints, ssDiscs, ssCrosses };

class TDeepfieldForm : public TScrForm {
public:
    explicit TDeepfieldForm(TComponent* owner) : TScrForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Timer1Timer(TObject* sender);
    // Moves every star one step and draws the field on `canvas` (the window's, or a picture of
    // its size). It reads the settings at every step, so a preview follows the options dialog
    // at once.
    void Step(TCanvas* canvas);

private:
    struct TStar {
        double X, Y, Z;  // X, Y from -1 to 1 across the far end; Z from 1 (far) to kNear
    };
    TStar NewStar(bool anywhere);
    TPoint Project(const TStar& star, double z) const;

    std::vector<TStar> FStars;
    std::minstd_rand FRandom;  // never seeded: every run flies the same field
    TScrPixelFrame FFrame;
};
