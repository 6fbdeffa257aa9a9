#pragma once
// TConfigForm: the slideshow's options dialog. Every control is bound by its controller to
// one setting of the settings module, so the dialog shows and edits the settings and the
// runtime saves them all when it closes with OK. Two buttons have code of their own: the
// greeting's font dialog and the about box. A live preview of the slideshow follows each
// change at once.
#include "runtime/scrb4/ScrDialog.h"

class TBitBtn;
class TButton;
class TFontDialog;
class TGroupBox;
class TLabel;
class TPageControl;
class TScrCheckBox;
class TScrComboBox;
class TScrCorners;
class TScrEdit;
class TScrEditIntegerMagnitudeController;
class TScrListBoxTwoUnitsController;
class TScrMonitor;
class TScrPreview;
class TScrTextHotServicesController;
class TScrTextIntegerController;
class TScrTextIntegerRangeController;
class TScrTrackBar;
class TScrUpDown;
class TTabSheet;

class TConfigForm : public TScrDialog {
public:
    explicit TConfigForm(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Handlers bound by the stored form.
    void Button1Click(TObject* sender);  // the greeting's font
    void BitBtn1Click(TObject* sender);  // the about box

    // Published fields, in order.
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;
    TPageControl* PageControl = nullptr;
    TTabSheet* tsGeneral = nullptr;
    TTabSheet* tsOptions = nullptr;
    TScrCheckBox* cbMute = nullptr;
    TScrCheckBox* cbDisableActiveConfig = nullptr;
    TLabel* tHotsInfo = nullptr;
    TScrMonitor* monCorners = nullptr;
    TScrCorners* corCorners = nullptr;
    TScrTextHotServicesController* conHotsInfo = nullptr;
    TScrEditIntegerMagnitudeController* conPasswordDelayMagnitude = nullptr;
    TScrListBoxTwoUnitsController* conPasswordDelayUnits = nullptr;
    TGroupBox* tDismissOptions = nullptr;
    TLabel* tMouseSensitivity = nullptr;
    TLabel* tPasswordDelay1 = nullptr;
    TLabel* tPasswordDelay2 = nullptr;
    TScrEdit* ePasswordDelay = nullptr;
    TScrUpDown* udPasswordDelay = nullptr;
    TScrComboBox* cbPasswordDelay = nullptr;
    TScrComboBox* cbMouseSensitivity = nullptr;
    TScrMonitor* ScrMonitor = nullptr;
    TScrPreview* ScrPreview = nullptr;
    TScrTrackBar* ScrTrackBar1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TScrTextIntegerRangeController* ScrTextIntegerRangeController1 = nullptr;
    TButton* Button1 = nullptr;
    TFontDialog* FontDialog1 = nullptr;
    TLabel* Label3 = nullptr;
    TScrEdit* ScrEdit1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TScrTrackBar* ScrTrackBar2 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TScrTextIntegerController* ScrTextIntegerController1 = nullptr;
    TLabel* Label7 = nullptr;
};
