// Characters beyond the keyboard's code page, typed through the system's input queue, reach
// the standard controls that type them: an edit and the edit of a combo box.
#include "StdControlsTestSupport.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Edit.h"
#include "tests/support/Keyboard.h"

namespace {

using TUnicodeTypingTest = TStdControlsTest;

TEST_F(TUnicodeTypingTest, GreekCyrillicAndJapaneseReachEditsAndComboBoxes)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 200, 21);
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(csDropDown);
    combo->SetBounds(10, 40, 200, 21);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    for (const std::string text : {"Καλή νύχτα", "Спокойной ночи", "おやすみ"}) {
        for (TWinControl* control : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(combo)}) {
            SCOPED_TRACE(testing::Message() << text << (control == edit ? " in the edit" : " in the combo box"));
            control->SetText("");
            control->SetFocus();
            testsupport::TypeUnicode(text);
            Pump();
            EXPECT_EQ(control->Text(), text);
        }
    }
}

}  // namespace
