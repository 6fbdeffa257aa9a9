// At program start the notifying controls become known by name, so that dialogs described in
// text can hold them, and the runtime's dialogs learn to ask the notifying edits before they
// accept an OK.

#include "classlib/core/ClassRegistry.h"
#include "runtime/Scrb4_controls.h"

namespace {

struct TNotifyControlsStart {
    TNotifyControlsStart()
    {
        RegisterClasses({TNotifyEdit::StaticClass(), TNotifyListBox::StaticClass(), TNotifyComboBox::StaticClass(),
                         TNotifyTrackBar::StaticClass(), TNotifyRadioButton::StaticClass(),
                         TNotifyCorners::StaticClass()});
        NotifyEditIsDialogOkayProc = NotifyEditIsDialogOkayImplementation;
    }
} gNotifyControlsStart;

}  // namespace
