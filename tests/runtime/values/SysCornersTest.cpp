// The hot corners setting: the corners string cleaned on every load and write, its fixed
// place among the system's screen-saver values, the two numberings of an action, and the
// system agents told of every save.

#include <gtest/gtest.h>

#include "classlib/core/ClassRegistry.h"
#include "tests/runtime/values/ValuesTestSupport.h"
#include "tests/support/SystemAgents.h"

using namespace values_test;

namespace {

using Calls = std::vector<std::string>;
const std::string kCornersPath = std::string(kScrScreenSaversKey) + "\\Mouse Corners";

class SysCorners : public TValueFixture {
protected:
    // FSaved is a member and so is built before this body runs: the user's own corners are
    // recorded first and deleted after. Moving the deletion ahead of the snapshot would lose them.
    SysCorners() { DeleteRaw(kCornersPath); }

    TSavedValues FSaved{kScrScreenSaversKey, {"Mouse Corners"}};
    testsupport::SystemAgents FAgents;
};

// Upper-case Y and N keep their place and other characters turn into a dash, so positions never
// shift. In "yNx-Y" the y and x become dashes and the fifth character is cut, giving "-N--".
TEST_F(SysCorners, CleanStringMakesFourCornersOfAnyText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "----"}, {"YN", "YN--"}, {"yNx-Y", "-N--"}, {"YYYYYY", "YYYY"}, {"NNNN", "NNNN"}, {"-Y\tN", "-Y-N"},
    };
    for (auto [text, corners] : cases) EXPECT_EQ(TScrVSysCorners::CleanString(text), corners) << text;
}

TEST_F(SysCorners, LoadsTheCleanedStringOrNoCorners)
{
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        const char* loaded;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "----"},
        {"too long", "YYYYYY", "YYYY"},
        {"too short, lower case", "yN", "-N--"},
        {"as the agent writes it", "Y-N-", "Y-N-"},
    };
    for (const Case& c : cases) {
        // Removed in each round, or the text of the previous case would still be there for one
        // that stores nothing.
        DeleteRaw(kCornersPath);
        if (c.stored) WriteRawString(kCornersPath, *c.stored);
        auto* corners = Make<TScrVSysCorners>("Corners");
        Watch(corners);
        EXPECT_EQ(corners->GetValue(), c.loaded) << c.what;
        EXPECT_TRUE(FLog.Take().empty()) << "the first load raises nothing: " << c.what;
        // An explicit load reports a change even though the text is the same as before; the silent
        // first load is the exception.
        corners->LoadFromRegistry();
        EXPECT_EQ(FLog.Take(), (Calls{"change(Corners)", "notify(Corners){change}"})) << "a reload: " << c.what;
        // Freed inside the loop so that FModule never owns two values named Corners at once.
        corners->Free();
    }
}

TEST_F(SysCorners, SetCornerChangesOneCornerAndNotifiesOnlyRealChanges)
{
    WriteRawString(kCornersPath, "Y---");
    auto* corners = Make<TScrVSysCorners>();
    Watch(corners);
    // The Y stored for the first corner survives, so one corner is changed within the loaded text
    // and the rest is kept.
    corners->SetCorner(scTopRight, scmNever);
    EXPECT_EQ(corners->GetValue(), "YN--");
    EXPECT_EQ(FLog.Take(), (Calls{"change(Setting)", "notify(Setting){change}"}));
    // Three calls that must stay silent: the mode the corner already has, and corner numbers just
    // past either end of the range 0 to 3.
    corners->SetCorner(scTopRight, scmNever);
    corners->SetCorner(static_cast<TScrCorner>(4), scmNow);
    corners->SetCorner(static_cast<TScrCorner>(-1), scmNow);
    EXPECT_TRUE(FLog.Take().empty());
    EXPECT_EQ(corners->GetValue(), "YN--");
    // The places run top left, top right, bottom right, bottom left. From "YN--" this call clears
    // place 0 and the next sets place 3, giving "-N-Y".
    corners->SetCorner(scTopLeft, static_cast<TScrCornerMode>(7));  // any other mode: no action
    corners->SetCorner(scBotLeft, scmNow);
    EXPECT_EQ(corners->GetValue(), "-N-Y");

    // The value numbers "start at once" 1 (the picker 2): saved, it is the "Y" the agent
    // acts on, at the bottom-left corner's place.
    EXPECT_EQ(corners->GetCorner(scBotLeft), scmNow);
    EXPECT_EQ(static_cast<int>(corners->GetCorner(scBotLeft)), 1);
    EXPECT_EQ(corners->GetCorner(scTopRight), scmNever);
    EXPECT_EQ(corners->GetCorner(scTopLeft), scmDefault);
    EXPECT_EQ(corners->GetCorner(static_cast<TScrCorner>(4)), scmDefault);
    // Installed before the save, because CornersSeen reports what an agent found when it was
    // called.
    ASSERT_TRUE(FAgents.Install("ScrHots.dll"));
    corners->SaveToRegistry();
    EXPECT_EQ(testsupport::SystemAgents::CornersSeen(), "-N-Y");
}

TEST_F(SysCorners, GetCornerReadsWhatIsHeldWithoutLoading)
{
    WriteRawString(kCornersPath, "YYYY");
    auto* corners = Make<TScrVSysCorners>();
    // Before a load there is no text to look at, so the answer is scmDefault whatever the registry
    // holds. Code that needs the stored corner has to call GetValue first.
    EXPECT_EQ(corners->GetCorner(scTopLeft), scmDefault);
    EXPECT_FALSE(corners->ValueLoaded());
    corners->GetValue();
    EXPECT_EQ(corners->GetCorner(scTopLeft), scmNow);
}

TEST_F(SysCorners, AnyTextStoredThroughTheStringInterfaceStaysSafeAndIsSavedClean)
{
    // A string controller may store any text through the base class.
    auto* corners = Make<TScrVSysCorners>();
    corners->GetValue();
    // The writer is chosen by the pointer's type: through the base class the text is held exactly
    // as given, while SetValue on the value's own class cleans it at once.
    TScrVCustomString* text = corners;
    text->SetValue("N");
    EXPECT_EQ(corners->GetCorner(scTopLeft), scmNever);
    EXPECT_EQ(corners->GetCorner(scBotLeft), scmDefault) << "past the end of the text held";
    // The one-character text is filled up to four before place 3 is set: "N" becomes "N---", then
    // "N--Y".
    corners->SetCorner(scBotLeft, scmNow);
    EXPECT_EQ(corners->GetValue(), "N--Y");

    text->SetValue("yes, never");
    // Cleaning happens again on the way out. The first four characters, "yes,", hold no upper-case
    // Y or N, so four dashes and the terminating zero are stored.
    corners->SaveToRegistry();
    const auto stored = ReadRaw(kCornersPath);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored->Data, (std::vector<unsigned char>{'-', '-', '-', '-', 0}));

    corners->SetValue("NY");
    EXPECT_EQ(corners->GetValue(), "NY--") << "the value's own writer cleans";
}

TEST_F(SysCorners, EverySaveWritesFiveBytesAndTellsTheAgents)
{
    ASSERT_TRUE(FAgents.Install("Sage.DLL"));
    ASSERT_TRUE(FAgents.Install("ScrHots.dll"));
    auto* corners = Make<TScrVSysCorners>();
    corners->SaveToRegistry();  // not loaded yet: loads, then writes what it read
    EXPECT_EQ(ReadRaw(kCornersPath)->Data.size(), 5u);
    EXPECT_EQ(StoredString(kCornersPath), "----");
    EXPECT_EQ(testsupport::SystemAgents::Calls(),
              (Calls{"sage.dll:Screen_Saver_Changed", "scrhots.dll:Screen_Saver_Changed"}));

    // Forgotten here so that the count below covers just the next two saves: two agents told twice
    // make 4 calls.
    testsupport::SystemAgents::ForgetCalls();
    corners->SetCorner(scBotRight, scmNow);
    corners->SaveToRegistry();
    EXPECT_EQ(testsupport::SystemAgents::CornersSeen(), "--Y-") << "stored before the agents are told";
    corners->SaveToRegistry();  // unchanged: the agents hear of it all the same
    EXPECT_EQ(StoredString(kCornersPath), "--Y-");
    EXPECT_EQ(testsupport::SystemAgents::Calls().size(), 4u);

    // Without agents the corners are still stored.
    FAgents.Remove("Sage.DLL");
    FAgents.Remove("ScrHots.dll");
    // Cleared after the agents are gone, so the empty list at the end speaks for the last save
    // alone.
    testsupport::SystemAgents::ForgetCalls();
    corners->SetValue("NNNN");
    corners->SaveToRegistry();
    EXPECT_EQ(StoredString(kCornersPath), "NNNN");
    EXPECT_TRUE(testsupport::SystemAgents::Calls().empty());
}

TEST_F(SysCorners, IsRegisteredByNameAndPublishesNoPlaceOfItsOwn)
{
    // Looked up by its text name, which works only for a registered class. The base class is an
    // ancestor, yet neither a path nor a default can be set by property name, which keeps the
    // storage place fixed.
    TClass meta = GetClass("TScrVSysCorners");
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->InheritsFrom(TScrVCustomString::StaticClass()));
    EXPECT_EQ(meta->FindProperty("RegistryPath"), nullptr);
    EXPECT_EQ(meta->FindProperty("Def"), nullptr);
}

}  // namespace
