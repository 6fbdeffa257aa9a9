#pragma once
// TScreen and its one instance, Screen: the primary screen's size and resolution, the
// cursor shown over the whole application, and the forms and data modules that exist.

#include <windows.h>

#include <map>
#include <vector>

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/Component.h"

class TCustomForm;
class TDataModule;
class TWinControl;

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    // Logical pixels per inch of the screen (96 at normal size).
    int PixelsPerInch() const;

    // A cursor other than crDefault shows over every window of the application (crHourGlass
    // while busy); crDefault gives each control its own again.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // The cursor handle of a cursor number (the standard ones, or those set with SetCursors).
    HCURSOR Cursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR cursor);

    // Forms and data modules in creation order.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const;
    int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
    TDataModule* DataModules(int index) const;

    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }

    // Kept up to date by the forms and data modules.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void AddDataModule(TDataModule* module);
    void RemoveDataModule(TDataModule* module);
    void SetActiveForm(TCustomForm* form) { FActiveForm = form; }
    void SetActiveControl(TWinControl* control) { FActiveControl = control; }

private:
    TCursor FCursor = crDefault;
    std::map<int, HCURSOR> FCustomCursors;
    std::vector<TCustomForm*> FForms;
    std::vector<TDataModule*> FDataModules;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
};

extern TScreen* Screen;
