// Each control class publishes only the text properties it really has: a caption for the
// controls that show one, a text for the controls the user types into, neither for the rest.
// Tools that look for a control's text by name (the text controllers) rely on it.

#include <gtest/gtest.h>

#include "classlib/controls/Bevel.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/GroupBox.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/ListBox.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/PageControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/TrackBar.h"
#include "classlib/controls/UpDown.h"
#include "classlib/core/PropertyAccess.h"

namespace {

// One expectation per control class: whether a property named Caption and one named Text can be
// found in its type information.
struct TextProps {
    TClass cls;
    bool caption;
    bool text;
};

TEST(PublishedText, CaptionAndTextArePublishedWhereTheControlHasThem)
{
    // Seven classes with a caption, three with a text and seven with neither; no row expects both.
    // A new control class is covered only once it has a row here.
    const TextProps cases[] = {
        {TLabel::StaticClass(), true, false},     {TButton::StaticClass(), true, false},
        {TCheckBox::StaticClass(), true, false},  {TPanel::StaticClass(), true, false},
        {TGroupBox::StaticClass(), true, false},  {TForm::StaticClass(), true, false},
        {TTabSheet::StaticClass(), true, false},  {TEdit::StaticClass(), false, true},
        {TMemo::StaticClass(), false, true},      {TComboBox::StaticClass(), false, true},
        {TListBox::StaticClass(), false, false},  {TTrackBar::StaticClass(), false, false},
        {TUpDown::StaticClass(), false, false},   {TPageControl::StaticClass(), false, false},
        {TImage::StaticClass(), false, false},    {TShape::StaticClass(), false, false},
        {TBevel::StaticClass(), false, false},
    };
    for (const TextProps& c : cases) {
        // The lookup gives a null pointer for a name the class does not publish, so comparing with
        // nullptr tests absence as well as presence.
        const TPropInfo* caption = GetPropInfo(c.cls, "Caption");
        const TPropInfo* text = GetPropInfo(c.cls, "Text");
        EXPECT_EQ(caption != nullptr, c.caption) << c.cls->ClassName();
        EXPECT_EQ(text != nullptr, c.text) << c.cls->ClassName();
        // The kind can be asked only of a property that was found. The expectations above do not
        // stop the loop, so this guard also protects a row that has just failed.
        if (caption) {
            EXPECT_EQ(caption->Kind(), tkString) << c.cls->ClassName();
        }
        if (text) {
            EXPECT_EQ(text->Kind(), tkString) << c.cls->ClassName();
        }
    }
}

TEST(PublishedText, APublishedCaptionWritesTheControlsText)
{
    // Made without an owner or a parent, so the test must free it, and no window is needed for the
    // text to be kept.
    auto* panel = new TPanel(nullptr);
    // Written by name and read back through the ordinary getter, which shows that both reach the
    // same text.
    SetStrProp(panel, "Caption", "A panel");
    EXPECT_EQ(panel->Caption(), "A panel");
    panel->Free();
    auto* edit = new TEdit(nullptr);
    SetStrProp(edit, "Text", "typed");
    EXPECT_EQ(edit->Text(), "typed");
    // An edit has a text but publishes no caption, so the write by name must raise an error and
    // not fall through to Text.
    EXPECT_THROW(SetStrProp(edit, "Caption", "none"), EPropertyError);
    edit->Free();
}

}  // namespace
