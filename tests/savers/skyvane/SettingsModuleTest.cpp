// The settings module as the program builds it from its own description: the saver control
// configured for the slideshow, the system values beside it, and the four settings with their
// defaults, ranges and registry place.
#include "AppTestSupport.h"

namespace apptest {
namespace {

using SettingsModule = AppTest;

// The table lists the components in creation order, and the loop compares name, class and object
// at each index. Adding, removing or moving a component in the module therefore needs the same
// change here.
TEST_F(SettingsModule, TheDescriptionBuildsTheControlAndEverySettingInOrder)
{
    const struct {
        const char* name;
        TClass cls;
        TComponent* field;
    } expected[] = {
        {"ScrControl", TScrControl::StaticClass(), MainForm->ScrControl},
        {"Corners", TScrVSysCorners::StaticClass(), MainForm->Corners},
        {"PasswordDelay", TScrVSysPasswordDelay::StaticClass(), MainForm->PasswordDelay},
        {"Mute", TScrVSysMute::StaticClass(), MainForm->Mute},
        {"DisableActiveConfig", TScrVSysDisableActiveConfig::StaticClass(), MainForm->DisableActiveConfig},
        {"MouseThreshold", TScrVSysMouseThreshold::StaticClass(), MainForm->MouseThreshold},
        {"Speed", TScrVInteger::StaticClass(), MainForm->Speed},
        {"Font", TScrVFont::StaticClass(), MainForm->Font},
        {"Greeting", TScrVString::StaticClass(), MainForm->Greeting},
        {"ImgSpeed", TScrVInteger::StaticClass(), MainForm->ImgSpeed},
    };
    // Must stop the test on a mismatch, because the loop below runs to ComponentCount() and would
    // read past the table if the module had more components.
    ASSERT_EQ(MainForm->ComponentCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < MainForm->ComponentCount(); ++i) {
        SCOPED_TRACE(expected[i].name);
        TComponent* component = MainForm->Components(i);
        EXPECT_EQ(component->Name(), expected[i].name);
        EXPECT_EQ(component->ClassType(), expected[i].cls);
        // Compares pointers: the field must be the very object in the list, not just another one
        // of the same class.
        EXPECT_EQ(component, expected[i].field);
    }
    EXPECT_EQ(MainForm->Name(), "MainForm");

    TScrControl* control = MainForm->ScrControl;
    EXPECT_EQ(gScrControl, control);
    EXPECT_EQ(control->FormConfig()->GetFormClassName(), "TConfigForm");
    EXPECT_EQ(control->FormFullScreen()->GetFormClassName(), "TSaverForm");
    EXPECT_EQ(control->FormPreview()->GetFormClassName(), "TSaverForm");
    EXPECT_EQ(control->FormPreview()->GetMetaClass(), TSaverForm::StaticClass());
    for (TScrFormClass* unset : {control->FormActiveConfig(), control->FormPwordChange(), control->FormPwordVerify(),
                                 control->FormAbout()})
        EXPECT_EQ(unset->GetFormClassName(), "");
    EXPECT_EQ(control->DebugLevel(), dlRelease);
    EXPECT_EQ(control->DebugLog(), "OutputDebugString");
    EXPECT_EQ(control->DebugLogLevel(), tlErr);
    EXPECT_EQ(control->Options(), kScrAllControlOptions);

    // A setting's path is the settings key, a backslash and the setting's name.
    EXPECT_EQ(MainForm->Speed->GetRegistryPath(), std::string(kSettingsKey) + "\\Speed");
    EXPECT_EQ(MainForm->ImgSpeed->GetRegistryPath(), std::string(kSettingsKey) + "\\ImgSpeed");
    EXPECT_EQ(MainForm->Greeting->GetRegistryPath(), std::string(kSettingsKey) + "\\Greeting");
    EXPECT_EQ(MainForm->Font->GetRegistryPath(), std::string(kSettingsKey) + "\\Font");
}

TEST_F(SettingsModule, AnEmptyRegistryGivesTheDefaults)
{
    EXPECT_EQ(MainForm->Speed->GetValue(), 10);
    EXPECT_EQ(MainForm->ImgSpeed->GetValue(), 2);
    EXPECT_EQ(MainForm->Greeting->GetValue(), "DefaultString");
    TFont* font = MainForm->Font->GetValue();
    EXPECT_EQ(font->Name(), "Courier New");
    // A negative height is the height of the characters themselves, here 16 pixels; a positive one
    // would be the height of the whole line cell.
    EXPECT_EQ(font->Height(), -16);
    EXPECT_EQ(font->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(font->Charset(), ANSI_CHARSET);
    EXPECT_EQ(font->Color(), clWindowText);
    // The default speed lies in "Medium" and is not that range's default.
    const int medium = MainForm->Speed->IndexFromCurrentInteger();
    // Indexes count from 0, so 1 is the second range. The test stops here if it differs, as the
    // index picks the range in the next check.
    ASSERT_EQ(medium, 1);
    EXPECT_EQ(MainForm->Speed->GetRanges()->GetItem(medium)->Caption(), "Medium");
    // The way through the index does not return the same number: 10 gives index 1, and index 1
    // gives 11. Code that stores a speed by its range index would change it.
    EXPECT_EQ(MainForm->Speed->IntegerFromIndex(medium), 11);
}

// The values sit on both sides of the points where the caption changes: 6 is still "Slow" and 7
// already "Medium", 13 is still "Medium" and 14 already "Fast".
TEST_F(SettingsModule, StoredSpeedsShowTheCaptionOfTheLastRangeHoldingThem)
{
    const struct {
        DWORD stored;
        const char* caption;
    } cases[] = {{1, "Slow"}, {6, "Slow"}, {7, "Medium"}, {13, "Medium"}, {14, "Fast"}, {21, "Fast"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreDword("Speed", c.stored);
        // The same setting object serves all six cases, so each newly stored number has to be
        // loaded explicitly to replace the one before.
        MainForm->Speed->LoadFromRegistry();
        EXPECT_EQ(MainForm->Speed->GetValue(), static_cast<int>(c.stored));
        const int index = MainForm->Speed->IndexFromCurrentInteger();
        // A negative index must not reach GetItem() below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(MainForm->Speed->GetRanges()->GetItem(index)->Caption(), c.caption);
    }
}

TEST_F(SettingsModule, SavedSettingsLandUnderTheSaversKey)
{
    // Read first, as the options dialog does: a value written before its first read is
    // loaded over when saved.
    MainForm->Speed->GetValue();
    MainForm->ImgSpeed->GetValue();
    MainForm->Greeting->GetValue();
    MainForm->Speed->SetValue(18);
    MainForm->ImgSpeed->SetValue(60);
    MainForm->Greeting->SetValue("Clear skies");
    MainForm->Speed->SaveToRegistry();
    MainForm->ImgSpeed->SaveToRegistry();
    MainForm->Greeting->SaveToRegistry();
    // The results are read straight from the registry, not through the settings, so key, name and
    // type are checked too. 18 and 60 differ from the defaults 10 and 2, so saving the defaults by
    // mistake would fail.
    EXPECT_EQ(StoredDword("Speed"), 18u);
    EXPECT_EQ(StoredDword("ImgSpeed"), 60u);
    char text[64] = {};
    // Holds the buffer's size going in; RegGetValueA replaces it with the number of bytes it
    // wrote.
    DWORD size = sizeof text;
    // RRF_RT_REG_SZ makes the call fail for a value of another type, so this also checks that the
    // greeting is stored as a string.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, "Greeting", RRF_RT_REG_SZ, nullptr, text, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "Clear skies");
}

}  // namespace
}  // namespace apptest
