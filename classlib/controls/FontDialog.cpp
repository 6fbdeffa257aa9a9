/*
 * Fills a CHOOSEFONTA structure from the component's properties, runs the system dialog and copies
 * the answer back. The dialog works on local copies, so FFont is not altered by it when the user
 * cancels. While it runs, the thread's other windows are disabled through DisableTaskWindows, and
 * OnShow and OnClose frame the run.
 */
#include "classlib/controls/FontDialog.h"

#include <windows.h>
#include <commdlg.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/SystemLibraries.h"
#include "classlib/core/ClassBuilder.h"

TClass TCommonDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TCommonDialog, TComponent>("TCommonDialog")
                                   .Property("OnClose", &TCommonDialog::OnClose)
                                   .Property("OnShow", &TCommonDialog::OnShow)
                                   .Build();
    return meta;
}

// The active window serves only if it belongs to this process and is enabled; one that another
// modal loop has disabled is passed over in favour of the application's window.
HWND TCommonDialog::OwnerWindow()
{
    HWND active = GetActiveWindow();
    DWORD process = 0;
    if (active) GetWindowThreadProcessId(active, &process);
    if (active && process == GetCurrentProcessId() && IsWindowEnabled(active)) return active;
    return Application->Handle();
}

TClass TFontDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TFontDialog, TCommonDialog>("TFontDialog")
                                   .Property("Font", &TFontDialog::Font, &TFontDialog::SetFont)
                                   .Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize)
                                   .Default(0)
                                   .Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize)
                                   .Default(0)
                                   .Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions)
                                   .Default(TFontDialogOptions{fdEffects})
                                   .Build();
    return meta;
}

// FFont belongs to the dialog for its whole life: SetFont assigns into it and never swaps the
// pointer.
TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(new TFont()) {}

TFontDialog::~TFontDialog() { FFont->Free(); }

bool TFontDialog::Execute()
{
    LOGFONTA logFont = FFont->LogFont();
    CHOOSEFONTA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = OwnerWindow();
    choice.lpLogFont = &logFont;
    choice.rgbColors = ColorToRGB(FFont->Color());
    choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    static const std::pair<TFontDialogOption, DWORD> flags[] = {
        {fdAnsiOnly, CF_SCRIPTSONLY},        {fdTrueTypeOnly, CF_TTONLY},       {fdEffects, CF_EFFECTS},
        {fdFixedPitchOnly, CF_FIXEDPITCHONLY}, {fdForceFontExist, CF_FORCEFONTEXIST}, {fdNoFaceSel, CF_NOFACESEL},
        {fdNoOEMFonts, CF_NOOEMFONTS},       {fdNoSimulations, CF_NOSIMULATIONS}, {fdNoSizeSel, CF_NOSIZESEL},
        {fdNoStyleSel, CF_NOSTYLESEL},       {fdNoVectorFonts, CF_NOVECTORFONTS}, {fdShowHelp, CF_SHOWHELP},
        {fdWysiwyg, CF_WYSIWYG},             {fdScalableOnly, CF_SCALABLEONLY},  {fdApplyButton, CF_APPLY},
    };
    for (const auto& [option, flag] : flags)
        if (FOptions.Contains(option)) choice.Flags |= flag;
    // One limit is enough to switch limiting on, and a missing maximum becomes 0x7FFF: a minimum
    // of 8 with a maximum of 0 offers 8 to 32767 points.
    if (FOptions.Contains(fdLimitSize) || FMinFontSize != 0 || FMaxFontSize != 0) {
        choice.Flags |= CF_LIMITSIZE;
        choice.nSizeMin = FMinFontSize;
        choice.nSizeMax = FMaxFontSize != 0 ? FMaxFontSize : 0x7FFF;
    }
    // The structure is already filled, so a handler that changes Options or the size limits here
    // affects the next run, not this one.
    if (OnShow) OnShow(this);
    // Modal over every window of the application, not only its owner.
    const std::vector<HWND> disabled = DisableTaskWindows(choice.hwndOwner);
    const bool confirmed = ChooseFontFromSystem(choice) != FALSE;
    EnableTaskWindows(disabled);
    if (confirmed) {
        FFont->SetLogFont(logFont);
        // A system colour stays symbolic while the user keeps it.
        if (choice.rgbColors != static_cast<COLORREF>(ColorToRGB(FFont->Color())))
            FFont->SetColor(static_cast<TColor>(choice.rgbColors));
    }
    // Runs after a cancel too; after OK, Font already has its new value.
    if (OnClose) OnClose(this);
    return confirmed;
}
