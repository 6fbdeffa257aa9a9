// A dialog read from a form description in which every bound family binds every kind of
// value it accepts to a setting of a settings module (also read from a description), as the
// saver's options dialog does: each control changed by the user reaches its setting and the
// setting's stored form after a save; each setting changed reaches its controls. A picture of
// the dialog is left under the build folder.

#include <gtest/gtest.h>

#include <string>

#include "classlib/controls/DataModule.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Label.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "runtime/Scrb4_controls.h"
#include "tests/runtime/controls/ControlsTestValues.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

using namespace controls_test;

namespace {

// The settings module that the dialog below binds to, one object for each kind of value. The
// starting values are picked so that each kind of control shows something telling: Speed 10 lies
// in Medium (7 to 14), Delay 300 is 5 minutes, Fraction 0.25 lies in Low, Choice 15 lies in Two,
// and Back 12632256 is 192 in each of red, green and blue. Neighbouring Speed ranges share their
// bounds, 7 and 14, so the tests use numbers away from them. The root name FamiliesSettings is the
// first half of the references in the dialog's description.
const char* const kSettingsText = R"(object FamiliesSettings: TDataModule
  object Speed: TScrVInteger
    Def = 10
    Ranges = <
      item
        Caption = 'Slow'
        Min = 1
        Max = 7
        Def = 4
      end
      item
        Caption = 'Medium'
        Min = 7
        Max = 14
        Def = 11
      end
      item
        Caption = 'Fast'
        Min = 14
        Max = 21
        Def = 18
      end>
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Delay: TScrVInteger
    Def = 300
    Ranges = <
      item
        Caption = 'seconds'
        Min = 0
        Max = 60
        Def = 15
      end
      item
        Caption = 'minutes'
        Min = 61
        Max = 3600
        Def = 120
      end>
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Greeting: TScrVString
    Def = 'Hello'
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Fraction: TScrVDouble
    Def = 0.25
    Ranges = <
      item
        Caption = 'Low'
        Min = 0
        Max = 0.5
        Def = 0.25
      end
      item
        Caption = 'High'
        Min = 0.5
        Max = 1
        Def = 0.75
      end>
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Choice: TScrVIndex
    Def = 15
    Ranges = <
      item
        Caption = 'One'
        Min = 0
        Max = 9
        Def = 5
      end
      item
        Caption = 'Two'
        Min = 10
        Max = 19
        Def = 15
      end
      item
        Caption = 'Three'
        Min = 20
        Max = 29
        Def = 25
      end>
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Flag: TScrVBoolean
    Def = True
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Names: TScrVStringList
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Back: TScrVColor
    Def = 12632256
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
  object Mode: TScrVScreenMode
    For3dfx = True
    RegistryPath = 'Software\Drowsel\SkyvaneControlsTest\<name>'
  end
end
)";

// The dialog's description, read after the settings because each Value names a component of that
// other root. Most controllers are written inside their control as Controller1, a name that can
// repeat since each has its own control as owner. DelayMagnitude and DelayUnits stand on the form
// instead, because the units controller must refer to the magnitude one. They come last, so
// DelayEdit and DelayUnitsCombo name them before they are read. Several settings are bound to more
// than one control, which lets a test change one control and look at the others.
const char* const kDialogText = R"(object FamiliesDialog: TForm
  Caption = 'Every family on every kind'
  ClientWidth = 640
  ClientHeight = 420
  object EditsLabel: TLabel
    Left = 8
    Top = 8
    Caption = 'Edits'
  end
  object GreetingEdit: TScrEdit
    Left = 8
    Top = 28
    Width = 130
    object Controller1: TScrEditStringController
      Value = FamiliesSettings.Greeting
    end
  end
  object SpeedEdit: TScrEdit
    Left = 8
    Top = 56
    Width = 60
    object Controller1: TScrEditIntegerController
      Value = FamiliesSettings.Speed
    end
  end
  object SpeedUpDown: TScrUpDown
    Left = 68
    Top = 56
    Width = 17
    Height = 21
    Associate = SpeedEdit
  end
  object FractionEdit: TScrEdit
    Left = 96
    Top = 56
    Width = 60
    object Controller1: TScrEditDoubleController
      Value = FamiliesSettings.Fraction
    end
  end
  object RedEdit: TScrEdit
    Left = 8
    Top = 84
    Width = 40
    object Controller1: TScrEditColorController
      Value = FamiliesSettings.Back
      ColorName = 'Red'
    end
  end
  object GreenEdit: TScrEdit
    Left = 52
    Top = 84
    Width = 40
    object Controller1: TScrEditColorController
      Value = FamiliesSettings.Back
      BitShift = 8
      ColorName = 'Green'
    end
  end
  object BlueEdit: TScrEdit
    Left = 96
    Top = 84
    Width = 40
    object Controller1: TScrEditColorController
      Value = FamiliesSettings.Back
      BitShift = 16
      ColorName = 'Blue'
    end
  end
  object DelayEdit: TScrEdit
    Left = 8
    Top = 112
    Width = 44
    Controller = DelayMagnitude
  end
  object DelayUpDown: TScrUpDown
    Left = 52
    Top = 112
    Width = 17
    Height = 21
    Associate = DelayEdit
  end
  object DelayUnitsCombo: TScrComboBox
    Left = 76
    Top = 112
    Width = 80
    Controller = DelayUnits
  end
  object BarsLabel: TLabel
    Left = 176
    Top = 8
    Caption = 'Track bars'
  end
  object SpeedBar: TScrTrackBar
    Left = 176
    Top = 28
    Width = 200
    Height = 28
    object Controller1: TScrTrackBarIntegerController
      Value = FamiliesSettings.Speed
    end
  end
  object FractionBar: TScrTrackBar
    Left = 176
    Top = 60
    Width = 200
    Height = 28
    object Controller1: TScrTrackBarDoubleController
      Value = FamiliesSettings.Fraction
    end
  end
  object ChoiceBar: TScrTrackBar
    Left = 176
    Top = 92
    Width = 200
    Height = 28
    object Controller1: TScrTrackBarIndexController
      Value = FamiliesSettings.Choice
    end
  end
  object ModeBar: TScrTrackBar
    Left = 176
    Top = 124
    Width = 200
    Height = 28
    object Controller1: TScrTrackBarScreenModeController
      Value = FamiliesSettings.Mode
    end
  end
  object BlueBar: TScrTrackBar
    Left = 176
    Top = 156
    Width = 200
    Height = 28
    object Controller1: TScrTrackBarColorController
      Value = FamiliesSettings.Back
      BitShift = 16
      ColorName = 'Blue'
    end
  end
  object ListsLabel: TLabel
    Left = 8
    Top = 196
    Caption = 'List and combo boxes'
  end
  object SpeedList: TScrListBox
    Left = 8
    Top = 216
    Width = 90
    Height = 60
    object Controller1: TScrListBoxIntegerController
      Value = FamiliesSettings.Speed
    end
  end
  object NamesList: TScrListBox
    Left = 104
    Top = 216
    Width = 90
    Height = 60
    object Controller1: TScrListBoxStringsController
      Value = FamiliesSettings.Names
    end
  end
  object BackList: TScrListBox
    Left = 200
    Top = 216
    Width = 90
    Height = 100
    object Controller1: TScrListBoxRGBColorController
      Value = FamiliesSettings.Back
    end
  end
  object FractionCombo: TScrComboBox
    Left = 300
    Top = 216
    Width = 90
    object Controller1: TScrListBoxDoubleController
      Value = FamiliesSettings.Fraction
    end
  end
  object FlagCombo: TScrComboBox
    Left = 300
    Top = 244
    Width = 90
    object Controller1: TScrListBoxBooleanController
      Value = FamiliesSettings.Flag
    end
  end
  object ChoiceCombo: TScrComboBox
    Left = 300
    Top = 272
    Width = 90
    object Controller1: TScrListBoxIndexController
      Value = FamiliesSettings.Choice
    end
  end
  object ModeCombo: TScrComboBox
    Left = 300
    Top = 300
    Width = 90
    object Controller1: TScrListBoxScreenModeController
      Value = FamiliesSettings.Mode
    end
  end
  object ChecksLabel: TLabel
    Left = 400
    Top = 8
    Caption = 'Check boxes and radio buttons'
  end
  object FlagCheck: TScrCheckBox
    Left = 400
    Top = 28
    Width = 120
    Caption = 'Flag'
    object Controller1: TScrCheckBoxBooleanController
      Value = FamiliesSettings.Flag
    end
  end
  object FlagYes: TScrRadioButton
    Left = 400
    Top = 52
    Caption = 'Flag on'
    object Controller1: TScrRadioButtonBooleanController
      Value = FamiliesSettings.Flag
    end
  end
  object FlagNo: TScrRadioButton
    Left = 400
    Top = 72
    Caption = 'Flag off'
    object Controller1: TScrRadioButtonBooleanController
      Value = FamiliesSettings.Flag
      ForTruth = False
    end
  end
  object ChoiceOne: TScrRadioButton
    Left = 400
    Top = 100
    Caption = 'One'
    object Controller1: TScrRadioButtonIndexController
      Value = FamiliesSettings.Choice
      Index = 0
    end
  end
  object ChoiceTwo: TScrRadioButton
    Left = 400
    Top = 120
    Caption = 'Two'
    object Controller1: TScrRadioButtonIndexController
      Value = FamiliesSettings.Choice
      Index = 1
    end
  end
  object ChoiceThree: TScrRadioButton
    Left = 400
    Top = 140
    Caption = 'Three'
    object Controller1: TScrRadioButtonIndexController
      Value = FamiliesSettings.Choice
      Index = 2
    end
  end
  object DelayMagnitude: TScrEditIntegerMagnitudeController
    Value = FamiliesSettings.Delay
  end
  object DelayUnits: TScrListBoxTwoUnitsController
    MagnitudeController = DelayMagnitude
    Units1 = 'seconds'
    Units10 = 'minutes'
    Units10Value = 60
  end
end
)";

// Builds the settings and the dialog anew for each test, so the changes of one test don't reach
// the next. The helpers find components by the names used in the two descriptions, and a misspelt
// name shows up as a failed expectation carrying that name.
class FamiliesDialogTest : public ::testing::Test {
protected:
    // Brings up the application, a clean registry key, the settings and then the dialog, in that
    // order, and leaves the dialog shown and in front, ready for keys and clicks.
    void SetUp() override
    {
        StartTestApplication();
        // A run that was broken off may have left values under the key. They are removed before
        // the settings exist, so that the checks of stored values see what this test saved.
        DeleteTestKey();
        Settings = new TDataModule(nullptr, 0);
        // Must come before the dialog is read: its references, such as FamiliesSettings.Speed, are
        // looked up by name and need the module to be there.
        TReader(kSettingsText).ReadRootComponent(Settings);
        Dialog = new TForm(Application, 0);
        Dialog->SetBounds(40, 40, 660, 460);
        TReader(kDialogText).ReadRootComponent(Dialog);
        Dialog->Show();
        // Keystrokes go to the window in front, so the dialog has to be there before a test types
        // anything.
        SetForegroundWindow(Dialog->Handle());
        // Lets the messages of showing and activating run before the test body starts.
        Pump();
    }
    // Takes things down against the order of SetUp: the dialog's controllers point at the
    // settings' values, so the dialog goes first. Dialog is whichever form the test left there,
    // which matters for the test that replaces it.
    void TearDown() override
    {
        Dialog->Free();
        Settings->Free();
        Pump();
        // Comes last, so that nothing saved by the test stays in the registry of the machine.
        DeleteTestKey();
    }

    // Finds a control of the dialog by its name and checks its class through the cast. A missing
    // name and a wrong class both give null and are reported with the name. EXPECT is used because
    // gtest's ASSERT macros need a function that returns void. The lookup is done afresh at each
    // call, so it follows Dialog when a test puts another form there.
    template <class T>
    T* Control(const char* name)
    {
        auto* control = dynamic_cast<T*>(Dialog->FindComponent(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The same lookup in the settings module. It takes the value's class, so a test also checks
    // that the description created the kind of setting it means to use.
    template <class V>
    V* Setting(const char* name)
    {
        auto* value = dynamic_cast<V*>(Settings->FindComponent(name));
        EXPECT_NE(value, nullptr) << name;
        return value;
    }
    // Reads a setting's stored form straight from the registry, under the test key and the
    // setting's own name, without going through the setting. This is how a test tells a saved
    // value from one that is merely held in memory. It expects a string entry; StoredNumber is the
    // one for settings kept as integers.
    static std::string StoredText(const char* name)
    {
        std::string text;
        EXPECT_TRUE(ReadRegistryString(std::string(kTestKey) + "\\" + name, text)) << name;
        return text;
    }
    static int StoredNumber(const char* name)
    {
        int number = 0;
        EXPECT_TRUE(ReadRegistryInteger(std::string(kTestKey) + "\\" + name, number)) << name;
        return number;
    }
    // Presses one key in a control. The focus is moved and its messages are served first, since
    // the key goes to whatever has the focus when it arrives; the second pump lets the control
    // handle it.
    static void Key(TWinControl* control, WORD vk)
    {
        control->SetFocus();
        Pump();
        SendKey(vk);
        Pump();
    }
    // Clicks at a point given in the control's own client coordinates, so the callers don't depend
    // on where the dialog stands on the screen.
    static void Click(TWinControl* control, int x, int y)
    {
        ClickAt(control->Handle(), x, y);
        Pump();
    }

    TDataModule* Settings = nullptr;
    // Freed by TearDown, so a test that frees it must put another form in its place.
    TForm* Dialog = nullptr;
};

// Checks the state right after reading, before any input: what each control shows must follow from
// the Def of its setting, as no stored values were there to replace it.
TEST_F(FamiliesDialogTest, ShowsEverySettingWhenRead)
{
    EXPECT_EQ(Control<TScrEdit>("GreetingEdit")->Text(), "Hello");
    EXPECT_EQ(Control<TScrEdit>("SpeedEdit")->Text(), "10");
    // The up-down has no bounds in the description. They come through the associated edit's
    // controller, and 21 is the Max of the last Speed range.
    EXPECT_EQ(Control<TScrUpDown>("SpeedUpDown")->Max(), 21);
    // Written with FloatToStr rather than as a literal because the decimal separator depends on
    // the system's settings.
    EXPECT_EQ(Control<TScrEdit>("FractionEdit")->Text(), FloatToStr(0.25));
    // The lowest byte of the colour, as RedEdit has no BitShift: 12632256 is 0xC0C0C0, and 0xC0 is
    // 192.
    EXPECT_EQ(Control<TScrEdit>("RedEdit")->Text(), "192");
    // 300 seconds lie in the range from 61 to 3600, so the pair shows minutes: 300 / 60 = 5.
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Text(), "5");
    // The bound is counted in the unit shown, not in seconds: 3600 / 60 = 60.
    EXPECT_EQ(Control<TScrUpDown>("DelayUpDown")->Max(), 60);
    EXPECT_EQ(Control<TScrComboBox>("DelayUnitsCombo")->Text(), "minutes");
    EXPECT_EQ(Control<TScrTrackBar>("SpeedBar")->Position(), 10);
    // The bar has whole positions, so the fraction is scaled to hundredths: 0.25 becomes 25.
    EXPECT_EQ(Control<TScrTrackBar>("FractionBar")->Position(), 25);
    // For an index value the positions are the numbers of the ranges, 0 to 2 for three ranges. The
    // value 15 lies in the second range, which gives position 1.
    EXPECT_EQ(Control<TScrTrackBar>("ChoiceBar")->Max(), 2);
    EXPECT_EQ(Control<TScrTrackBar>("ChoiceBar")->Position(), 1);
    // Four screen modes, numbered 0 to 3; ModeCombo below lists the same four.
    EXPECT_EQ(Control<TScrTrackBar>("ModeBar")->Max(), 3);
    EXPECT_EQ(Control<TScrTrackBar>("BlueBar")->Position(), 192);
    // An integer setting in a list box is shown by the range that holds it: 10 lies in Medium, the
    // entry with index 1.
    EXPECT_EQ(Control<TScrListBox>("SpeedList")->ItemIndex(), 1);
    EXPECT_EQ(Control<TScrListBox>("BackList")->ItemIndex(), 15);
    EXPECT_EQ(Control<TScrComboBox>("FractionCombo")->Text(), "Low");
    EXPECT_EQ(Control<TScrComboBox>("FlagCombo")->Text(), "true");
    EXPECT_EQ(Control<TScrComboBox>("ChoiceCombo")->Text(), "Two");
    EXPECT_EQ(Control<TScrComboBox>("ModeCombo")->Items()->Count(), 4);
    EXPECT_TRUE(Control<TScrCheckBox>("FlagCheck")->Checked());
    EXPECT_TRUE(Control<TScrRadioButton>("FlagYes")->Checked());
    EXPECT_FALSE(Control<TScrRadioButton>("FlagNo")->Checked());
    EXPECT_TRUE(Control<TScrRadioButton>("ChoiceTwo")->Checked());

    // The embedded controllers are the controls' own; the free-standing ones the form's.
    EXPECT_EQ(Control<TScrEdit>("SpeedEdit")->Controller()->Owner(), Dialog->FindComponent("SpeedEdit"));
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Controller(), Dialog->FindComponent("DelayMagnitude"));

    // Serves the waiting paint messages, so that the picture shows finished controls.
    Pump();
    const std::string picture = ScreenshotPath("families-dialog.bmp");
    EXPECT_TRUE(SaveWindowImage(Dialog->Handle(), picture)) << picture;
}

// Goes through the controls in one long run on the same dialog. The steps build on each other: a
// later one often starts from the number, colour or selection an earlier one left, so moving or
// removing a step changes what the following ones should expect. The save at the end checks the
// last state of each setting.
TEST_F(FamiliesDialogTest, EveryControlChangedByTheUserReachesItsSettingAndItsStoredForm)
{
    TypeText(Control<TScrEdit>("GreetingEdit"), "Hi there");
    // The keys are handled through the message queue, so the test waits for the setting to change
    // instead of reading it at once. Once the setting has the new value, its other controls are
    // checked without a further wait.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVString>("Greeting")->GetValue() == "Hi there"; }));

    TypeText(Control<TScrEdit>("SpeedEdit"), "3");
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVInteger>("Speed")->GetValue() == 3; }));
    // Every other control of the setting follows.
    EXPECT_EQ(Control<TScrTrackBar>("SpeedBar")->Position(), 3);
    // 3 lies in Slow, from 1 to 7, so the selection moves from the second entry to the first.
    EXPECT_EQ(Control<TScrListBox>("SpeedList")->ItemIndex(), 0);

    // The edit reads numbers with the system's decimal separator, so the typed text has to be put
    // together with it.
    const std::string sep(1, DecimalSeparator());
    TypeText(Control<TScrEdit>("FractionEdit"), "0" + sep + "6");
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVDouble>("Fraction")->GetValue() == 0.6; }));
    // 0.6 in hundredths is 60, and it lies in High, which begins at 0.5.
    EXPECT_EQ(Control<TScrTrackBar>("FractionBar")->Position(), 60);
    EXPECT_EQ(Control<TScrComboBox>("FractionCombo")->Text(), "High");

    TypeText(Control<TScrEdit>("GreenEdit"), "10");
    // Each colour edit replaces its own byte and leaves the other two alone: green goes from 192
    // to 10 while red and blue stay 192.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVColor>("Back")->GetValue() == RGBColor(192, 10, 192); }));
    // The list holds fixed colours and this mixture is not one of them, so nothing is selected.
    EXPECT_EQ(Control<TScrListBox>("BackList")->ItemIndex(), -1);

    TypeText(Control<TScrEdit>("DelayEdit"), "2");
    // The unit is still minutes, so the typed 2 means 2 * 60 = 120 seconds.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVInteger>("Delay")->GetValue() == 120; }));

    // One step to the right from position 1, the middle range, to position 2.
    Key(Control<TScrTrackBar>("ChoiceBar"), VK_RIGHT);
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVIndex>("Choice")->GetIndex() == 2; }));
    EXPECT_TRUE(Control<TScrRadioButton>("ChoiceThree")->Checked());
    EXPECT_FALSE(Control<TScrRadioButton>("ChoiceTwo")->Checked());

    Key(Control<TScrTrackBar>("ModeBar"), VK_HOME);
    // Home takes the bar to its lowest position, which stands for the first mode in the list.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVScreenMode>("Mode")->GetIndex() == 0; }));
    EXPECT_EQ(Control<TScrComboBox>("ModeCombo")->Text(), "512x384");

    Key(Control<TScrTrackBar>("BlueBar"), VK_HOME);
    // The lowest position of BlueBar is 0. Red 192 and the green 10 typed above are kept, which
    // shows that the bar too writes its own byte alone.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVColor>("Back")->GetValue() == RGBColor(192, 10, 0); }));
    EXPECT_EQ(Control<TScrEdit>("BlueEdit")->Text(), "0");

    // In this box the entry for false stands above the one for true, so one step up turns the flag
    // off.
    Key(Control<TScrComboBox>("FlagCombo"), VK_UP);
    EXPECT_TRUE(WaitFor([&] { return !Setting<TScrVBoolean>("Flag")->GetValue(); }));
    EXPECT_FALSE(Control<TScrCheckBox>("FlagCheck")->Checked());
    EXPECT_TRUE(Control<TScrRadioButton>("FlagNo")->Checked());

    // A point near the left edge, on the box itself. The flag is false after the step before, so
    // the click turns it on.
    Click(Control<TScrCheckBox>("FlagCheck"), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVBoolean>("Flag")->GetValue(); }));
    // This button has ForTruth = False: choosing it writes false, not true.
    Click(Control<TScrRadioButton>("FlagNo"), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return !Setting<TScrVBoolean>("Flag")->GetValue(); }));
    EXPECT_EQ(Control<TScrComboBox>("FlagCombo")->Text(), "false");

    Click(Control<TScrRadioButton>("ChoiceOne"), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVIndex>("Choice")->GetIndex() == 0; }));
    EXPECT_EQ(Control<TScrComboBox>("ChoiceCombo")->Text(), "One");

    auto* speedList = Control<TScrListBox>("SpeedList");
    // Asks the list where its third entry lies, so the click doesn't depend on the font or the
    // height of an entry.
    const TRect fast = speedList->ItemRect(2);
    Click(speedList, fast.left + 5, fast.top + 3);
    // Choosing a range writes that range's Def: Fast covers 14 to 21 and gives 18.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVInteger>("Speed")->GetValue() == 18; }));
    EXPECT_EQ(Control<TScrEdit>("SpeedEdit")->Text(), "18");

    Key(Control<TScrComboBox>("FractionCombo"), VK_UP);
    // One step up goes from High to Low. The setting takes Low's Def, 0.25, and the 0.6 typed
    // earlier is gone.
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVDouble>("Fraction")->GetValue() == 0.25; }));

    auto* backList = Control<TScrListBox>("BackList");
    // The list is too low to show its whole table, so entry 9, the red one, is scrolled to the top
    // before its place is asked for and clicked.
    backList->SetTopIndex(9);
    Pump();
    const TRect red = backList->ItemRect(9);
    Click(backList, red.left + 5, red.top + 3);
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVColor>("Back")->GetValue() == clRed; }));
    // The edits of the colour follow a choice in the list: red is now 255.
    EXPECT_EQ(Control<TScrEdit>("RedEdit")->Text(), "255");

    // There is no key or click for adding an entry, so the program adds it. The call reaches the
    // setting directly, which is why no wait follows.
    Control<TScrListBox>("NamesList")->Items()->Add("first");
    EXPECT_EQ(Setting<TScrVStringList>("Names")->GetItems()->ToVector(), std::vector<std::string>{"first"});

    Key(Control<TScrComboBox>("DelayUnitsCombo"), VK_UP);  // seconds: the number stays 2
    EXPECT_TRUE(WaitFor([&] { return Setting<TScrVInteger>("Delay")->GetValue() == 2; }));
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Text(), "2");

    // Until here the changes were checked in memory. One call saves the whole module, and the
    // lines below read the registry.
    DoSaveValuesToRegistry(Settings);
    EXPECT_EQ(StoredText("Greeting"), "Hi there");
    // The 18 from the list, which came after the typed 3: what is stored is the last value.
    EXPECT_EQ(StoredNumber("Speed"), 18);
    EXPECT_EQ(StoredText("Fraction"), FloatToStr(0.25));
    // Stored as a plain number in the same byte order as the colour itself, so red is 255.
    EXPECT_EQ(StoredNumber("Back"), clRed);
    EXPECT_EQ(StoredNumber("Delay"), 2);
    EXPECT_EQ(StoredText("Choice"), "5");  // the chosen range's Def
    EXPECT_EQ(StoredNumber("Flag"), 0);
    EXPECT_EQ(StoredText("Names"), "first");
    // A screen mode is stored by its caption, not by its index.
    EXPECT_EQ(StoredText("Mode"), Setting<TScrVScreenMode>("Mode")->GetCaption());
}

// The opposite direction. The program changes a setting and the controls are checked on the very
// next line, without pumping messages or waiting: a setting tells its controllers before the
// setter returns.
TEST_F(FamiliesDialogTest, EverySettingChangedReachesItsControls)
{
    Setting<TScrVString>("Greeting")->SetValue("Good night");
    EXPECT_EQ(Control<TScrEdit>("GreetingEdit")->Text(), "Good night");

    Setting<TScrVInteger>("Speed")->SetValue(20);
    EXPECT_EQ(Control<TScrEdit>("SpeedEdit")->Text(), "20");
    EXPECT_EQ(Control<TScrTrackBar>("SpeedBar")->Position(), 20);
    // 20 lies in Fast, from 14 to 21, so the third entry is selected.
    EXPECT_EQ(Control<TScrListBox>("SpeedList")->ItemIndex(), 2);

    Setting<TScrVDouble>("Fraction")->SetValue(1.0);
    // A whole number is shown without a decimal part, so this text is the same with any separator.
    EXPECT_EQ(Control<TScrEdit>("FractionEdit")->Text(), "1");
    // 1.0 is the upper end of the last range and stands at the bar's last position, 100.
    EXPECT_EQ(Control<TScrTrackBar>("FractionBar")->Position(), 100);
    EXPECT_EQ(Control<TScrComboBox>("FractionCombo")->Text(), "High");

    Setting<TScrVColor>("Back")->SetValue(RGBColor(128, 128, 128));
    EXPECT_EQ(Control<TScrEdit>("RedEdit")->Text(), "128");
    EXPECT_EQ(Control<TScrEdit>("GreenEdit")->Text(), "128");
    EXPECT_EQ(Control<TScrTrackBar>("BlueBar")->Position(), 128);
    // This grey has an entry of its own in the colour table, just after the lighter one at 15.
    EXPECT_EQ(Control<TScrListBox>("BackList")->ItemIndex(), 16);

    Setting<TScrVInteger>("Delay")->SetValue(59);  // the unit chosen stays minutes
    // 59 would fit the seconds range, yet the pair goes on showing minutes, and 59 / 60 cut to a
    // whole number is 0.
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Text(), "0");
    EXPECT_EQ(Control<TScrComboBox>("DelayUnitsCombo")->Text(), "minutes");

    Setting<TScrVIndex>("Choice")->SetIndex(0);
    EXPECT_EQ(Control<TScrTrackBar>("ChoiceBar")->Position(), 0);
    EXPECT_EQ(Control<TScrComboBox>("ChoiceCombo")->Text(), "One");
    EXPECT_TRUE(Control<TScrRadioButton>("ChoiceOne")->Checked());
    EXPECT_FALSE(Control<TScrRadioButton>("ChoiceTwo")->Checked());

    Setting<TScrVBoolean>("Flag")->SetValue(false);
    EXPECT_FALSE(Control<TScrCheckBox>("FlagCheck")->Checked());
    EXPECT_TRUE(Control<TScrRadioButton>("FlagNo")->Checked());
    EXPECT_FALSE(Control<TScrRadioButton>("FlagYes")->Checked());
    EXPECT_EQ(Control<TScrComboBox>("FlagCombo")->Text(), "false");

    Setting<TScrVStringList>("Names")->GetItems()->AddStrings(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(Control<TScrListBox>("NamesList")->Items()->ToVector(), (std::vector<std::string>{"a", "b"}));

    // Going through index 0 first makes the step to 3 a real change, whatever mode the setting
    // started with.
    Setting<TScrVScreenMode>("Mode")->SetIndex(0);
    Setting<TScrVScreenMode>("Mode")->SetIndex(3);
    EXPECT_EQ(Control<TScrTrackBar>("ModeBar")->Position(), 3);
    EXPECT_EQ(Control<TScrComboBox>("ModeCombo")->Text(), "1024x768");

}

// Writes the dialog out, reads the text into a new form and compares. The controllers' settings,
// their owners and the links between components must all survive, for the embedded controllers as
// well as for the free-standing pair.
TEST_F(FamiliesDialogTest, StoresEachControllerWithItsControlAndReadsItBack)
{
    const std::string text = TWriter(Dialog).WriteRootComponent();
    // An embedded controller is written as an object inside its control.
    EXPECT_NE(text.find("object Controller1: TScrEditColorController"), std::string::npos) << text;
    // A controller owned by the form is written as a reference from the control.
    EXPECT_NE(text.find("Controller = DelayMagnitude"), std::string::npos) << text;
    // An embedded controller must not appear as a reference too, since its place inside the
    // control already says whose it is.
    EXPECT_EQ(text.find("Controller = SpeedEdit.Controller1"), std::string::npos) << text;

    Dialog->Free();
    // Assigned to the same member, so that Control looks in the new form and TearDown frees it.
    // The form is not shown, as nothing below needs a window.
    Dialog = new TForm(Application, 0);
    TReader(text).ReadRootComponent(Dialog);
    auto* blue = dynamic_cast<TScrEditColorController*>(Control<TScrEdit>("BlueEdit")->Controller());
    ASSERT_NE(blue, nullptr);
    // Read back, the controller must again belong to its control; with the form as owner it would
    // be written in another place next time.
    EXPECT_EQ(blue->Owner(), Dialog->FindComponent("BlueEdit"));
    EXPECT_EQ(blue->BitShift(), 16);
    EXPECT_EQ(blue->ColorName(), "Blue");
    // The reference across roots leads to the same living value of the settings module, not to a
    // copy of it.
    EXPECT_EQ(blue->Value(), Settings->FindComponent("Back"));
    auto* three = dynamic_cast<TScrRadioButtonIndexController*>(Control<TScrRadioButton>("ChoiceThree")->Controller());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Index(), 2);
    auto* no = dynamic_cast<TScrRadioButtonBooleanController*>(Control<TScrRadioButton>("FlagNo")->Controller());
    ASSERT_NE(no, nullptr);
    // False is what the description gave this one button, while FlagYes goes without the line, so
    // losing the property would make both buttons stand for true.
    EXPECT_FALSE(no->ForTruth());
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Controller(), Dialog->FindComponent("DelayMagnitude"));
    // The settings were not changed, so the pair must work out 300 seconds as 5 minutes again from
    // the restored links.
    EXPECT_EQ(Control<TScrEdit>("DelayEdit")->Text(), "5");
    EXPECT_EQ(Control<TScrComboBox>("DelayUnitsCombo")->Text(), "minutes");
    // Writing what was read must give the same text, which also covers the properties not checked
    // one by one above.
    EXPECT_EQ(TWriter(Dialog).WriteRootComponent(), text);
}

}  // namespace
