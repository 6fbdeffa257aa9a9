// A settings module described in text, as the application's is: its values, ranges and
// defaults are built exactly from the description, and loading and saving it against the
// registry gives the stored forms other savers and the system read.

#include <gtest/gtest.h>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/core/FormReader.h"
#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

// A stand-in for the application's data module: a root with a handler to bind events to.
class TValuesTestModule : public TComponent {
public:
    explicit TValuesTestModule(TComponent* owner) : TComponent(owner) {}
    // The reader can bind an event only by a name the class publishes, so this class carries its
    // own metadata instead of its base's.
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void SpeedChanged(TObject* sender) { SpeedChanges.push_back(sender); }
    // One entry for each call, in order, holding the sender; an empty list proves that no change
    // was raised.
    std::vector<TObject*> SpeedChanges;
};

// Built once on the first call and shared afterwards. The published name must match the text after
// "OnChange =" in ShippedModuleText, since the binding is made by that string.
TClass TValuesTestModule::StaticClass()
{
    static const TClass meta = TClassBuilder<TValuesTestModule, TComponent>("TValuesTestModule")
                                   .Method("SpeedChanged", &TValuesTestModule::SpeedChanged)
                                   .Build();
    return meta;
}

// The settings module the program ships, under a root of this test: without its saver control
// (which starts a run, not a setting) and with a watcher of the speed bound by name.
std::string ShippedModuleText()
{
    // The shipped description is edited as text, so the tests depend on its exact wording and
    // indentation; each edit that finds nothing to work on fails an expectation.
    std::string text;
    EXPECT_TRUE(FindFormDescription("TMainForm", text)) << "the shipped MainForm.form";
    // Changes the first occurrence only. Text that isn't found records a failure and leaves the
    // description as it was.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("object MainForm: TMainForm", "object MainForm: TValuesTestModule");
    const size_t control = text.find("  object ScrControl: TScrControl");
    // The two-space indent picks the end of a direct child of the root; the ends of objects nested
    // deeper are indented further and don't match. If the control itself was not found, this
    // search starts at npos and finds nothing either.
    const size_t controlEnd = text.find("\n  end\n", control);
    EXPECT_NE(controlEnd, std::string::npos);
    // The 7 is the length of the closing text: a newline, two spaces, "end" and a newline. The
    // erased part runs from the control's first line through its last newline, so the following
    // sibling starts cleanly on its own line.
    if (controlEnd != std::string::npos) text.erase(control, controlEnd + 7 - control);
    // The last "end" closes the root, so the watcher goes in as the root's last child, after the
    // Speed value it refers to.
    const size_t last = text.rfind("end");
    text.insert(last, "  object SpeedWatcher: TScrValueController\n"
                      "    Value = Speed\n"
                      "    OnChange = SpeedChanged\n"
                      "  end\n");
    return text;
}

const std::string kAppKey = "Software\\Drowsel\\Skyvane";
std::string SaverPath(const char* name)
{
    return std::string(kScrScreenSaversKey) + "\\" + name;
}

class SettingsModule : public ::testing::Test {
protected:
    // These three are set up before SetUp and undone after TearDown, so the module is created and
    // freed while the project name and the scratch registry are in place.
    TProjectName FProject{"Skyvane"};
    TScratchKey FKey{kAppKey};
    TSystemValuesScratch FSystem;
    TValuesTestModule* FModule = nullptr;

    void SetUp() override
    {
        RegisterClasses({TValuesTestModule::StaticClass()});
        // Done before each test and again after its module is freed, so no lookup made in one test
        // carries over to the next.
        ResetSysValueLookups();
        FModule = new TValuesTestModule(nullptr);
        ReadComponentFromText(FModule, ShippedModuleText());
    }
    void TearDown() override
    {
        FModule->Free();
        ResetSysValueLookups();
    }
    // Checks both the name and the type: a component that is absent or isn't a V fails the
    // expectation and gives null.
    template <class V>
    V* Find(const char* name)
    {
        auto* value = dynamic_cast<V*>(FModule->FindComponent(name));
        EXPECT_NE(value, nullptr) << name;
        return value;
    }
};

TEST_F(SettingsModule, TheDescriptionBuildsEveryValueWithItsRangesAndDefaults)
{
    // Nine values and the added watcher; the saver control was cut from the text.
    EXPECT_EQ(FModule->ComponentCount(), 10);
    Find<TScrVSysCorners>("Corners");
    auto* speed = Find<TScrVInteger>("Speed");
    auto* imgSpeed = Find<TScrVInteger>("ImgSpeed");
    auto* font = Find<TScrVFont>("Font");
    auto* greeting = Find<TScrVString>("Greeting");
    Find<TScrVSysPasswordDelay>("PasswordDelay");
    Find<TScrVSysMute>("Mute");
    Find<TScrVSysDisableActiveConfig>("DisableActiveConfig");
    Find<TScrVSysMouseThreshold>("MouseThreshold");

    EXPECT_EQ(speed->Def(), 10);
    ASSERT_EQ(speed->GetRanges()->Count(), 3);
    // Neighbouring ranges share their border: 7 ends Slow and starts Medium, 14 ends Medium and
    // starts Fast.
    const struct {
        const char* Caption;
        int Min, Max, Def;
    } expected[] = {{"Slow", 1, 7, 4}, {"Medium", 7, 14, 11}, {"Fast", 14, 21, 18}};
    for (int i = 0; i < 3; ++i) {
        TScrVIntegerRange* range = speed->GetRanges()->GetItem(i);
        EXPECT_EQ(range->Caption(), expected[i].Caption);
        EXPECT_EQ(range->Min(), expected[i].Min);
        EXPECT_EQ(range->Max(), expected[i].Max);
        EXPECT_EQ(range->Def(), expected[i].Def);
    }
    EXPECT_EQ(imgSpeed->Def(), 2);
    ASSERT_EQ(imgSpeed->GetRanges()->Count(), 1);
    EXPECT_EQ(imgSpeed->GetRanges()->GetItem(0)->Caption(), "Range0");
    EXPECT_EQ(greeting->Def(), "DefaultString");
    EXPECT_EQ(font->Def()->Name(), "Courier New");
    EXPECT_EQ(font->Def()->Height(), -16);
    EXPECT_EQ(font->Def()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(font->Def()->Charset(), ANSI_CHARSET);
    EXPECT_EQ(font->Def()->Color(), clWindowText);
    // The pattern stays as it was declared; only GetRegistryPath puts in the project and the
    // value's name.
    EXPECT_EQ(speed->RegistryPathPattern(), kScrDefaultRegistryPath);
    EXPECT_EQ(speed->GetRegistryPath(), kAppKey + "\\Speed");

    auto* watcher = Find<TScrValueController>("SpeedWatcher");
    EXPECT_EQ(watcher->Value(), speed);
    EXPECT_TRUE(watcher->OnChange.IsSet());
}

TEST_F(SettingsModule, ReadingLoadsNothingAndLeavesNameAndRangesPending)
{
    // The watcher is a component too but not a TScrValue, so the cast passes over it.
    for (int i = 0; i < FModule->ComponentCount(); ++i)
        if (auto* value = dynamic_cast<TScrValue*>(FModule->Components(i))) {
            EXPECT_FALSE(value->ValueLoaded()) << value->Name();
            EXPECT_TRUE(value->PendingNotifications().Contains(vnName)) << value->Name();
        }
    auto* speed = Find<TScrVInteger>("Speed");
    // Speed declares ranges, so it owes a range notice besides the name notice.
    EXPECT_EQ(speed->PendingNotifications(), (TValueNotifications{vnName, vnRange}));
    EXPECT_FALSE(KeyExists(kAppKey));

    // Def did not become the content: writing 10 before the first load is a change.
    speed->SetValue(10);
    ASSERT_EQ(FModule->SpeedChanges.size(), 1u);
    EXPECT_EQ(FModule->SpeedChanges[0], speed) << "the event's sender is the value";
}

TEST_F(SettingsModule, ReadAtDesignTimeTheDefaultsBecomeTheContent)
{
    auto* designed = new TValuesTestModule(nullptr);
    // Must come before the reading, because the values act on the design state while they are
    // being read.
    designed->SetDesigning(true);
    ReadComponentFromText(designed, ShippedModuleText());
    auto* speed = dynamic_cast<TScrVInteger*>(designed->FindComponent("Speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->IsDesigning());
    EXPECT_EQ(speed->GetRegistryPath(), kScrDefaultRegistryPath) << "the pattern, to be stored as it is";
    // The same call raises one change in the test above, where the default had not yet become the
    // content.
    speed->SetValue(10);
    EXPECT_TRUE(designed->SpeedChanges.empty()) << "the content already is the default";
    EXPECT_FALSE(speed->ValueLoaded());
    designed->Free();
}

TEST_F(SettingsModule, AnEmptyRegistryGivesTheDefaultsAndSavesTheirStoredForms)
{
    // The stored font size below depends on this resolution: a height of -16 at 96 pixels per inch
    // is 16 * 72 / 96 = 12 points.
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    LoadValuesFromRegistry(FModule);
    EXPECT_TRUE(FModule->SpeedChanges.empty()) << "a first load raises no change";
    EXPECT_EQ(Find<TScrVInteger>("Speed")->GetValue(), 10);
    EXPECT_EQ(Find<TScrVInteger>("ImgSpeed")->GetValue(), 2);
    EXPECT_EQ(Find<TScrVString>("Greeting")->GetValue(), "DefaultString");
    TFont* font = Find<TScrVFont>("Font")->GetValue();
    EXPECT_EQ(font->Name(), "Courier New");
    EXPECT_EQ(font->Height(), -16);
    EXPECT_EQ(font->Style(), (TFontStyles{fsBold, fsItalic}));

    SaveValuesToRegistry(FModule);
    EXPECT_EQ(StoredDword(kAppKey + "\\Speed"), 10u);
    EXPECT_EQ(StoredDword(kAppKey + "\\ImgSpeed"), 2u);
    EXPECT_EQ(StoredString(kAppKey + "\\Greeting"), "DefaultString");
    // The colour is clWindowText, 0x80000008, written as a signed number: -2147483648 + 8 =
    // -2147483640.
    EXPECT_EQ(StoredString(kAppKey + "\\Font"), "0,-2147483640,12,\"Courier New\",0,\"style Bold Italic \"");
    EXPECT_EQ(StoredDword(SaverPath("Password Delay")), 15u);
    EXPECT_EQ(StoredDword(SaverPath("Password Delay Index")), 0u);
    EXPECT_EQ(StoredDword(SaverPath("Mouse Threshold")), 0u);
    EXPECT_EQ(StoredDword(SaverPath("Mouse Threshold Index")), 0u);
    EXPECT_EQ(StoredDword(SaverPath("Mute")), 1u);
    // The component is called DisableActiveConfig, but its stored entry is "Active Config".
    EXPECT_EQ(StoredDword(SaverPath("Active Config")), 1u);
    EXPECT_FALSE(ReadRaw("Control Panel\\Desktop\\ScreenSaveUsePassword"))
        << "the module declares no such value";
}

TEST_F(SettingsModule, StoredSettingsReadBackThroughTheRanges)
{
    // Written before anything has loaded, so the first question put to each value below reads it
    // from the registry. 7 lies in both Slow and Medium, and the later range wins.
    WriteRawDword(kAppKey + "\\Speed", 7);
    WriteRawDword(kAppKey + "\\ImgSpeed", 60);
    WriteRawDword(SaverPath("Active Config"), 0);
    auto* speed = Find<TScrVInteger>("Speed");
    EXPECT_EQ(speed->GetRanges()->GetItem(speed->IndexFromCurrentInteger())->Caption(), "Medium");
    EXPECT_EQ(Find<TScrVInteger>("ImgSpeed")->GetValue(), 60);
    WriteRawDword(kAppKey + "\\Speed", 14);
    // Speed is already loaded and keeps its content, so the new number is seen only after an
    // explicit load. 14 is again a shared border and gives Fast.
    speed->LoadFromRegistry();
    EXPECT_EQ(speed->GetRanges()->GetItem(speed->IndexFromCurrentInteger())->Caption(), "Fast");

    // The runtime's questions are answered from the module's system values.
    std::int32_t answer = -1;
    // The 0 was stored above; the password delay was not stored, so its answer is the default of
    // 15.
    EXPECT_TRUE(GetSysValueProc(svActiveConfig, FModule, answer));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(GetSysValueProc(svPasswordDelay, FModule, answer));
    EXPECT_EQ(answer, 15);
    // The module has no component for this question, so it goes unanswered.
    EXPECT_FALSE(GetSysValueProc(svUsePassword, FModule, answer));
}

TEST_F(SettingsModule, ASecondLoadAllChangesEveryValueButAnUnchangedFont)
{
    TEventLog log;
    std::vector<TScrValueController*> controllers;
    for (int i = 0; i < FModule->ComponentCount(); ++i)
        if (auto* value = dynamic_cast<TScrValue*>(FModule->Components(i))) {
            // Created without an owner, so the module's component count doesn't grow during the
            // loop; the test must free them itself.
            auto* controller = new TScrValueController(nullptr);
            log.Attach(controller);
            controller->SetValue(value);
            controllers.push_back(controller);
        }
    LoadValuesFromRegistry(FModule);
    // Taking the log empties it, so what is read later comes from the second load alone.
    log.Take();  // the pending names and ranges
    LoadValuesFromRegistry(FModule);
    std::vector<std::string> changes;
    for (const std::string& call : log.Take())
        if (call.rfind("change", 0) == 0) changes.push_back(call);
    // Nothing in the registry differs between the loads, yet eight of the nine values report a
    // change; Font is the one left out. The comparison checks the order as well.
    EXPECT_EQ(changes, (std::vector<std::string>{"change(Corners)", "change(PasswordDelay)", "change(Mute)",
                                                 "change(DisableActiveConfig)", "change(MouseThreshold)",
                                                 "change(Speed)", "change(Greeting)", "change(ImgSpeed)"}));
    for (TScrValueController* controller : controllers)
        controller->Free();
}

}  // namespace
