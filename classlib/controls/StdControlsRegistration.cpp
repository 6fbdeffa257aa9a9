// The standard controls, menus and dialogs are known by name from program start, so that
// form descriptions can create them.
#include "classlib/controls/Bevel.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/FontDialog.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/ListBox.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/PageControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/TrackBar.h"
#include "classlib/controls/UpDown.h"
#include "classlib/core/ClassRegistry.h"

namespace {

// Internal linkage keeps this constant out of reach of other code; it exists so that its
// initializer, a lambda called on the spot, runs as part of the program's static initialization,
// before main in an ordinary build.
const bool gRegistered = [] {
    // Asking for a class through StaticClass() rather than a global object means its description
    // is at hand whatever order the files are initialized in. Parts are listed beside their
    // containers, as TTabSheet is beside TPageControl. A new control needs its own entry here.
    RegisterClasses({TLabel::StaticClass(),       TShape::StaticClass(),      TBevel::StaticClass(),
                     TImage::StaticClass(),       TPanel::StaticClass(),      TGroupBox::StaticClass(),
                     TButton::StaticClass(),      TBitBtn::StaticClass(),     TCheckBox::StaticClass(),
                     TEdit::StaticClass(),        TMemo::StaticClass(),       TListBox::StaticClass(),
                     TComboBox::StaticClass(),    TTrackBar::StaticClass(),   TUpDown::StaticClass(),
                     TPageControl::StaticClass(), TTabSheet::StaticClass(),   TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass(),    TFontDialog::StaticClass()});
    return true;
}();

}  // namespace
