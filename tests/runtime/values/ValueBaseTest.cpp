// The frame every value kind shares: lazy loading, the registry path, update brackets, the
// pending notifications and their delivery, renaming, and load-all and save-all.

#include <gtest/gtest.h>

#include <memory>

#include "classlib/controls/Application.h"
#include "classlib/core/ClassRegistry.h"
#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

// An integer setting stands in for the other kinds, and the tests follow its state: whether it is
// loaded, how deep its update brackets are, and which notifications are pending. GetValue loads at
// the first read, and LoadFromRegistry always loads anew. SaveToRegistry loads first if nothing
// has been read yet, so an early writer's content is lost. Notifications gather in a set and go to
// the linked controllers when the outermost bracket closes, and loading uses such a bracket too.
// The later tests work on a whole module and on the class registry.
class ValueBase : public TValueFixture {
protected:
    // Naming the value leaves vnName pending from the start, while SetDef raises nothing. Tests
    // that look at the pending set have to count that name.
    TScrVInteger* MakeInteger(const std::string& name, int def = 0)
    {
        auto* value = TValueFixture::Make<TScrVInteger>(name);
        value->SetDef(def);
        return value;
    }
};

TEST_F(ValueBase, NothingIsReadUntilTheContentIsAskedFor)
{
    WriteRawDword(FKey.Path("Speed"), 5);
    TScrVInteger* speed = MakeInteger("Speed", 10);
    // Neither creating, naming nor giving a default loads the value, and asking ValueLoaded does
    // not either.
    EXPECT_FALSE(speed->ValueLoaded());
    WriteRawDword(FKey.Path("Speed"), 6);
    EXPECT_EQ(speed->GetValue(), 6) << "the stored number at the first read, not at creation";
    WriteRawDword(FKey.Path("Speed"), 7);
    EXPECT_EQ(speed->GetValue(), 6) << "loaded once";
    EXPECT_TRUE(speed->ValueLoaded());
}

TEST_F(ValueBase, TheFirstLoadRaisesNothingAndAReloadRaisesOneChange)
{
    TScrVInteger* speed = MakeInteger("Speed", 10);
    // With false the pending name is not delivered at linking, so the first load brings it along.
    Watch(speed, false);
    EXPECT_EQ(speed->GetValue(), 10);
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"name(Speed)", "notify(Speed){name}"}))
        << "only the name raised before any controller linked";
    speed->LoadFromRegistry();
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"change(Speed)", "notify(Speed){change}"}))
        << "a reload raises vnChange even when the content is the same";
}

TEST_F(ValueBase, AWriterBeforeTheFirstLoadIsReplacedByIt)
{
    WriteRawDword(FKey.Path("Speed"), 5);
    TScrVInteger* speed = MakeInteger("Speed", 10);
    // Writes to memory without marking the value as loaded, so the first read still goes to the
    // registry and 5 replaces 20.
    speed->SetValue(20);
    EXPECT_FALSE(speed->ValueLoaded());
    EXPECT_EQ(speed->GetValue(), 5);
}

TEST_F(ValueBase, TheRegistryPathExpandsTheFirstPlaceholdersInAnyCase)
{
    struct Case {
        const char* Pattern;
        std::string Expanded;
    };
    // Each placeholder is replaced once, in any case: with the name Speed, the second <name> in
    // "A\<name>\<name>" stays as text. A placeholder without its closing bracket, or with a letter
    // missing, is left alone.
    const Case cases[] = {
        {kScrDefaultRegistryPath, std::string(kProjectKey) + "\\Speed"},
        {"Software\\<PROJECT>\\<NAME>", std::string("Software\\") + kProject + "\\Speed"},
        {"A\\<name>\\<name>", "A\\Speed\\<name>"},
        {"<project>\\<Project>", std::string(kProject) + "\\<Project>"},
        {"<name>", "Speed"},
        {"Fixed\\Place", "Fixed\\Place"},
        {"<nam>\\<project", "<nam>\\<project"},
    };
    TScrVInteger* speed = MakeInteger("Speed");
    for (const Case& c : cases) {
        speed->SetRegistryPath(c.Pattern);
        EXPECT_EQ(speed->GetRegistryPath(), c.Expanded) << c.Pattern;
    }
    speed->SetDesigning(true);
    EXPECT_EQ(speed->GetRegistryPath(), "<nam>\\<project") << "at design time the pattern itself";
    // The last row of the table has no complete placeholder and reads the same expanded or not.
    // The default path has some, so this is the check that shows expansion is off.
    speed->SetRegistryPath(kScrDefaultRegistryPath);
    EXPECT_EQ(speed->GetRegistryPath(), kScrDefaultRegistryPath);
}

TEST_F(ValueBase, TheProjectIsTheApplicationsTitle)
{
    TProjectName none("unused");
    // With no function installed, the project name is taken from the application's title.
    ScrProjectNameProc = nullptr;
    TScrVInteger* speed = MakeInteger("Speed");
    // The application object is shared with other tests, so its title is kept here and restored
    // below.
    const std::string previous = Application->Title();
    EXPECT_EQ(speed->GetRegistryPath(), "Software\\Drowsel\\runtime_values\\Speed")
        << "an application without a title of its own: the program name";
    // The path is built at each call, so a new title moves an existing value at once.
    Application->SetTitle("Skyvane");
    EXPECT_EQ(speed->GetRegistryPath(), "Software\\Drowsel\\Skyvane\\Speed");
    Application->SetTitle(previous);
    EXPECT_EQ(ScrModuleBaseName(), "runtime_values");
}

TEST_F(ValueBase, ChangesInsideOneBracketArriveOnceWithAllMembers)
{
    TScrVInteger* speed = MakeInteger("Speed");
    // Loads before watching, so no load can add to what the bracket collects.
    speed->GetValue();
    Watch(speed);
    speed->SetUpdating(true);
    // A second level: the first SetUpdating(false) takes the depth from 2 to 1 and delivers
    // nothing.
    speed->SetUpdating(true);
    speed->SetValue(3);
    speed->GetRanges()->Add();
    // The second change adds nothing to the set, which already holds vnChange. That is why three
    // edits arrive as one range and one change.
    speed->SetValue(4);
    speed->SetUpdating(false);
    EXPECT_TRUE(FLog.Calls().empty()) << "held until the outermost bracket closes";
    EXPECT_EQ(speed->PendingNotifications(), (TValueNotifications{vnChange, vnRange}));
    speed->SetUpdating(false);
    EXPECT_EQ(FLog.Take(),
              (std::vector<std::string>{"range(Speed)", "change(Speed)", "notify(Speed){range,change}"}));
    // Delivery empties the set; otherwise the next bracket would send the same notifications
    // again.
    EXPECT_TRUE(speed->PendingNotifications().Empty());
}

TEST_F(ValueBase, NotificationsBeforeTheFirstLinkWaitForTheNextDelivery)
{
    TScrVInteger* speed = MakeInteger("Speed");  // named: vnName pending
    speed->SetValue(8);
    // The controller list comes into being with the first link. Until then notifications are kept,
    // not dropped.
    EXPECT_FALSE(speed->HasControllerList());
    EXPECT_EQ(speed->PendingNotifications(), (TValueNotifications{vnName, vnChange}));

    auto* controller = new TScrValueController(FModule);
    FLog.Attach(controller);
    controller->SetValue(speed);
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"link(Speed)", "name(Speed)", "range(Speed)",
                                                     "notify(Speed){range,name,link}"}))
        << "linking dispatches its own set; the pending one stays";
    EXPECT_EQ(speed->PendingNotifications(), (TValueNotifications{vnName, vnChange}));

    // The first load's closing bracket finds the pending set and delivers it.
    speed->GetValue();
    EXPECT_EQ(FLog.Take(),
              (std::vector<std::string>{"name(Speed)", "change(Speed)", "notify(Speed){name,change}"}));
}

TEST_F(ValueBase, AfterTheLastUnlinkNotificationsAreDiscarded)
{
    TScrVInteger* speed = MakeInteger("Speed");
    TScrValueController* controller = Watch(speed);
    controller->SetValue(nullptr);
    // The list stays after the last unlink, merely empty. That is what tells a value nobody has
    // linked yet, which keeps its notifications, from one that everybody has left, which drops
    // them.
    EXPECT_TRUE(speed->HasControllerList());
    EXPECT_EQ(speed->ControllerCount(), 0);
    speed->SetValue(12);
    EXPECT_TRUE(speed->PendingNotifications().Empty());
    controller->SetValue(speed);
    // Drops the calls of the new link, so the log can show only what the load below delivers.
    FLog.Take();
    // The load closes a bracket, which would deliver the change if it were still pending.
    speed->GetValue();
    EXPECT_TRUE(FLog.Calls().empty()) << "the change raised while unlinked is gone";
}

TEST_F(ValueBase, RenamingRaisesNameAndMovesWhereTheValueIsStored)
{
    TScrVInteger* speed = MakeInteger("Speed", 10);
    // Not loaded yet, so this number does not survive the save below. Nothing is stored under the
    // new name, the load falls back to 10, and 10 is written.
    speed->SetValue(14);
    Watch(speed);
    // The default path contains the name, so the value now reads and writes at another place.
    // Nothing is written under the old name.
    speed->SetName("Pace");
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"name(Pace)", "notify(Pace){name}"}));
    speed->SaveToRegistry();
    EXPECT_FALSE(ReadRaw(FKey.Path("Speed")));
    EXPECT_EQ(StoredDword(FKey.Path("Pace")), 10u) << "saving loads first: the content is Def";
}

TEST_F(ValueBase, LoadAllAndSaveAllVisitTheDirectValuesThroughTheHooks)
{
    // The module-wide calls go through these hooks, so the test stops here if they are not
    // installed.
    ASSERT_EQ(LoadValuesFromRegistryProc, &DoLoadValuesFromRegistry);
    ASSERT_EQ(SaveValuesToRegistryProc, &DoSaveValuesToRegistry);
    ASSERT_EQ(GetSysValueProc, &DoGetSysValue);

    TScrVInteger* speed = MakeInteger("Speed", 10);
    new TComponent(FModule);  // not a value: skipped
    auto* greeting = new TScrVString(FModule);
    greeting->SetName("Greeting");
    greeting->SetDef("Hi");
    auto* nested = new TComponent(FModule);
    // Owned by the nested component and not by the module, which puts it one level too deep to be
    // visited.
    auto* deeper = new TScrVInteger(nested);
    deeper->SetName("Deeper");
    // A log of its own keeps the text value's calls apart from those of the integer.
    TEventLog greetingLog;
    auto* watcher = new TScrValueController(FModule);
    greetingLog.Attach(watcher);
    watcher->SetValue(greeting);
    Watch(speed, false);
    // Removes the calls of linking from the log. The name is still pending and arrives with the
    // first load.
    greetingLog.Take();

    WriteRawDword(FKey.Path("Speed"), 3);
    EXPECT_EQ(LoadValuesFromRegistry(FModule), 0);
    EXPECT_TRUE(speed->ValueLoaded());
    EXPECT_TRUE(greeting->ValueLoaded());
    EXPECT_FALSE(deeper->ValueLoaded()) << "values further down are not visited";
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"name(Speed)", "notify(Speed){name}"}))
        << "a first load raises no change";
    EXPECT_EQ(greetingLog.Take(), (std::vector<std::string>{"name(Greeting)", "notify(Greeting){name}"}));

    // Both values are loaded by now, so this is a reload and raises a change for each.
    LoadValuesFromRegistry(FModule);
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"change(Speed)", "notify(Speed){change}"}));
    EXPECT_EQ(greetingLog.Take(), (std::vector<std::string>{"change(Greeting)", "notify(Greeting){change}"}));

    speed->SetValue(21);
    SaveValuesToRegistry(FModule);
    EXPECT_EQ(StoredDword(FKey.Path("Speed")), 21u);
    // Nothing was stored for this value before, so saving writes its default out.
    EXPECT_EQ(StoredString(FKey.Path("Greeting")), "Hi");
    EXPECT_FALSE(ReadRaw(FKey.Path("Deeper")));
    EXPECT_TRUE(FLog.Take().size() == 2) << "only the SetValue notified; saving raises nothing";

    // A null module is accepted and gives 0, like a normal run.
    EXPECT_EQ(DoLoadValuesFromRegistry(nullptr), 0);
    EXPECT_EQ(DoSaveValuesToRegistry(nullptr), 0);
}

TEST_F(ValueBase, EveryKindIsRegisteredByName)
{
    for (const char* name : {"TScrValue",
                             "TScrValueController",
                             "TScrVRange",
                             "TScrVIntegerRange",
                             "TScrVDoubleRange",
                             "TScrVRanges",
                             "TScrVIntegerRanges",
                             "TScrVIndexRanges",
                             "TScrVDoubleRanges",
                             "TScrVCustomInteger",
                             "TScrVInteger",
                             "TScrVCustomDouble",
                             "TScrVDouble",
                             "TScrVCustomIndex",
                             "TScrVIndex",
                             "TScrVCustomBoolean",
                             "TScrVBoolean",
                             "TScrVCustomString",
                             "TScrVString",
                             "TScrVStrings",
                             "TScrVStringList",
                             "TScrVFileList",
                             "TScrVSysPasswordDelay",
                             "TScrVSysMouseThreshold",
                             "TScrVSysMute",
                             "TScrVSysDisableActiveConfig",
                             "TScrVSysUsePassword",
                             "TScrVScreenMode"}) {
        TClass cls = GetClass(name);
        // Stops the test for an unknown name, because the next line uses the class.
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->ClassName(), name);
    }
    // The class found by name creates the object, and the module passed in becomes its owner, so
    // it is not freed here.
    TComponent* created = GetClass("TScrVInteger")->CreateComponent(FModule);
    EXPECT_NE(dynamic_cast<TScrVInteger*>(created), nullptr);
}

}  // namespace
