#pragma once
// TCommonDialog and TFontDialog: the system's font dialog, run modally over the application's
// windows (they are disabled meanwhile). Execute puts Font into the dialog, and takes the
// user's choice back into Font only when the dialog ends with OK.

#include <cstdint>

#include "classlib/core/Component.h"
#include "classlib/core/Set.h"
#include "classlib/graphics/Font.h"

class TCommonDialog : public TComponent {
public:
    explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Runs the dialog; true when the user confirmed it.
    virtual bool Execute() = 0;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // The window the dialog belongs to: the active window of the application, else the
    // application's own window.
    static HWND OwnerWindow();
};

enum TFontDialogOption {
    fdAnsiOnly,         // only fonts of the Windows character set
    fdTrueTypeOnly,
    fdEffects,          // strike-out, underline and colour
    fdFixedPitchOnly,
    fdForceFontExist,   // a typed name must be a font
    fdNoFaceSel,        // no name selected at first
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,        // no size selected at first
    fdNoStyleSel,       // no style selected at first
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,        // sizes limited to MinFontSize..MaxFontSize
    fdScalableOnly,
    fdApplyButton,
};
using TFontDialogOptions = TSet<TFontDialogOption>;
template <>
struct TTypeInfoOf<TFontDialogOption> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TFontDialogOption>(
            "TFontDialogOption",
            {"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist", "fdNoFaceSel",
             "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp",
             "fdWysiwyg", "fdLimitSize", "fdScalableOnly", "fdApplyButton"});
    }
};

class TFontDialog : public TCommonDialog {
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    // Sizes in points the dialog offers; 0 and 0: no limits. Either one set limits the sizes.
    int MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int value) { FMinFontSize = value; }
    int MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int value) { FMaxFontSize = value; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions value) { FOptions = value; }

    bool Execute() override;

private:
    TFont* FFont;
    int FMinFontSize = 0;
    int FMaxFontSize = 0;
    TFontDialogOptions FOptions{fdEffects};
};
