// The standard controls are known by name from program start, so that form descriptions can
// create them.
#include "classlib/controls/Button.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/ListBox.h"
#include "classlib/controls/Memo.h"
#include "classlib/core/ClassRegistry.h"

namespace {

const bool gRegistered = [] {
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                     TListBox::StaticClass(), TComboBox::StaticClass()});
    return true;
}();

}  // namespace
