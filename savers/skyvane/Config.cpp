/*
 * Connects the options dialog's fields and its two click handlers to the names its stored form
 * uses, and carries out the two actions the controllers do not cover. The font button takes the
 * greeting's font from the settings module through the font dialog and back; the other button
 * opens the about box. Both handlers work through globals that the entry point fills, so the
 * settings module must exist before the font button is used.
 */
#include "savers/skyvane/Config.h"

#include "savers/skyvane/Main.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/FontDialog.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/PageControl.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/Scrb4.h"
#include "runtime/Scrb4_controls.h"
#include "runtime/scrb4/ScrMonitor.h"
#include "runtime/scrb4/ScrPreview.h"

// Each string is the name by which the stored form refers to a member, so a renamed field or
// handler needs the same change there. The table is built on the first call, which the
// registration at the end of the file makes before WinMain.
TClass TConfigForm::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TConfigForm, TScrDialog>("TConfigForm")
            .Property("btnOk", &TConfigForm::btnOk)
            .Property("btnCancel", &TConfigForm::btnCancel)
            .Property("PageControl", &TConfigForm::PageControl)
            .Property("tsGeneral", &TConfigForm::tsGeneral)
            .Property("tsOptions", &TConfigForm::tsOptions)
            .Property("cbMute", &TConfigForm::cbMute)
            .Property("cbDisableActiveConfig", &TConfigForm::cbDisableActiveConfig)
            .Property("tHotsInfo", &TConfigForm::tHotsInfo)
            .Property("monCorners", &TConfigForm::monCorners)
            .Property("corCorners", &TConfigForm::corCorners)
            .Property("conHotsInfo", &TConfigForm::conHotsInfo)
            .Property("conPasswordDelayMagnitude", &TConfigForm::conPasswordDelayMagnitude)
            .Property("conPasswordDelayUnits", &TConfigForm::conPasswordDelayUnits)
            .Property("tDismissOptions", &TConfigForm::tDismissOptions)
            .Property("tMouseSensitivity", &TConfigForm::tMouseSensitivity)
            .Property("tPasswordDelay1", &TConfigForm::tPasswordDelay1)
            .Property("tPasswordDelay2", &TConfigForm::tPasswordDelay2)
            .Property("ePasswordDelay", &TConfigForm::ePasswordDelay)
            .Property("udPasswordDelay", &TConfigForm::udPasswordDelay)
            .Property("cbPasswordDelay", &TConfigForm::cbPasswordDelay)
            .Property("cbMouseSensitivity", &TConfigForm::cbMouseSensitivity)
            .Property("ScrMonitor", &TConfigForm::ScrMonitor)
            .Property("ScrPreview", &TConfigForm::ScrPreview)
            .Property("ScrTrackBar1", &TConfigForm::ScrTrackBar1)
            .Property("Label1", &TConfigForm::Label1)
            .Property("Label2", &TConfigForm::Label2)
            .Property("ScrTextIntegerRangeController1", &TConfigForm::ScrTextIntegerRangeController1)
            .Property("Button1", &TConfigForm::Button1)
            .Property("FontDialog1", &TConfigForm::FontDialog1)
            .Property("Label3", &TConfigForm::Label3)
            .Property("ScrEdit1", &TConfigForm::ScrEdit1)
            .Property("BitBtn1", &TConfigForm::BitBtn1)
            .Property("ScrTrackBar2", &TConfigForm::ScrTrackBar2)
            .Property("Label5", &TConfigForm::Label5)
            .Property("Label6", &TConfigForm::Label6)
            .Property("ScrTextIntegerController1", &TConfigForm::ScrTextIntegerController1)
            .Property("Label7", &TConfigForm::Label7)
            .Method("Button1Click", &TConfigForm::Button1Click)
            .Method("BitBtn1Click", &TConfigForm::BitBtn1Click)
            .Build();
    return meta;
}

// The members' null initialisers run after the base constructor, so the control pointers are null
// here. Code that needs a control has to wait until the stored form has been read.
TConfigForm::TConfigForm(TComponent* owner) : TScrDialog(owner) {}

void TConfigForm::Button1Click(TObject*)
{
    // Loaded afresh on each click, so the dialog opens with the current setting and not with a
    // font left from an earlier use.
    FontDialog1->Font()->Assign(MainForm->Font->GetValue());
    // After Cancel the dialog still holds the setting's own font, so writing it back changes
    // nothing; after OK the preview re-renders the greeting at once. The registry sees the
    // font only when the options dialog closes with OK.
    FontDialog1->Execute();
    MainForm->Font->SetValue(FontDialog1->Font());
}

void TConfigForm::BitBtn1Click(TObject*)
{
    // Modal, so the options dialog waits until the about box closes; without an about box the
    // click does nothing.
    if (AboutBox) AboutBox->ShowModal();
}

namespace {

// The lambda runs while the program's globals are initialised; its result only gives the constant
// something to hold.
const bool gRegistered = [] {
    RegisterClasses({TConfigForm::StaticClass()});
    return true;
}();

}  // namespace
