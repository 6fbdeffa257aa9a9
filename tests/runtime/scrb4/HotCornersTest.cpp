// The system agent libraries: both asked in order, only from the system directory, released
// after each call.
#include "runtime/scrb4/HotCorners.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/Processes.h"
#include "tests/support/SystemAgents.h"

namespace {

using testsupport::SystemAgents;
using Calls = std::vector<std::string>;

// Tests compare the whole log with such a list, so a missing, extra or swapped call fails. Entries
// carry the library name in lower case, however it was spelled at installation.
const Calls kBothAsked{"sage.dll:System_Agent_Detect", "scrhots.dll:System_Agent_Detect"};

// Asking by full path ignores a library of the same name loaded from elsewhere, and
// GetModuleHandle adds no reference that would keep the library loaded.
bool Loaded(const char* name) { return GetModuleHandleA(SystemAgents::SystemPath(name).c_str()) != nullptr; }

TEST(CheckForHots, AsksBothAgentsInOrderAndAnswersWhetherEitherRuns)
{
    struct Case {
        bool sageRuns, scrHotsRuns, answer;
    };
    SystemAgents agents;
    ASSERT_TRUE(agents.Install("Sage.DLL"));
    ASSERT_TRUE(agents.Install("ScrHots.dll"));
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.sageRuns) + "/" + std::to_string(c.scrHotsRuns));
        SystemAgents::SetRunning("Sage.DLL", c.sageRuns);
        SystemAgents::SetRunning("ScrHots.dll", c.scrHotsRuns);
        // The log runs on across calls, so it is emptied to hold this case's calls alone.
        SystemAgents::ForgetCalls();
        EXPECT_EQ(CheckForHots(), c.answer);
        EXPECT_EQ(SystemAgents::Calls(), kBothAsked) << "the second agent is asked even when the first runs";
    }
    // Compared without regard to case, since file names on Windows may come back spelled
    // differently.
    EXPECT_TRUE(lstrcmpiA(SystemAgents::LoadedFrom("Sage.DLL").c_str(), SystemAgents::SystemPath("Sage.DLL").c_str()) == 0);
    EXPECT_TRUE(lstrcmpiA(SystemAgents::LoadedFrom("ScrHots.dll").c_str(),
                          SystemAgents::SystemPath("ScrHots.dll").c_str()) == 0);
    EXPECT_FALSE(Loaded("Sage.DLL"));
    EXPECT_FALSE(Loaded("ScrHots.dll"));
}

TEST(CheckForHots, AMissingLibraryOrEntryPointCountsAsNotRunning)
{
    SystemAgents agents;
    EXPECT_FALSE(CheckForHots());
    EXPECT_TRUE(SystemAgents::Calls().empty());

    // Only the second library, running.
    ASSERT_TRUE(agents.Install("ScrHots.dll"));
    SystemAgents::SetRunning("ScrHots.dll", true);
    EXPECT_TRUE(CheckForHots());
    EXPECT_EQ(SystemAgents::Calls(), Calls{"scrhots.dll:System_Agent_Detect"});

    // The first library without its entry points, the second not running.
    ASSERT_TRUE(agents.Install("Sage.DLL", "ScrHots-NOENTRY.dll"));
    // The replaced library is marked as running, so a false answer shows that its missing entry
    // point was what counted.
    SystemAgents::SetRunning("Sage.DLL", true);
    SystemAgents::SetRunning("ScrHots.dll", false);
    SystemAgents::ForgetCalls();
    EXPECT_FALSE(CheckForHots());
    EXPECT_EQ(SystemAgents::Calls(), Calls{"scrhots.dll:System_Agent_Detect"});
    // A library that loads but lacks the entry point must be released as well.
    EXPECT_FALSE(Loaded("Sage.DLL"));
}

// Goes from no libraries, to both, to a ScrHots replacement or a Sage.DLL without entry points; an
// agent that cannot be told must not keep the other from being told.
TEST(NotifyHots, TellsEveryAgentInOrderAndSkipsWhatIsMissing)
{
    SystemAgents agents;
    NotifyHots();
    EXPECT_TRUE(SystemAgents::Calls().empty());

    ASSERT_TRUE(agents.Install("Sage.DLL"));
    ASSERT_TRUE(agents.Install("ScrHots.dll"));
    NotifyHots();
    EXPECT_EQ(SystemAgents::Calls(), (Calls{"sage.dll:Screen_Saver_Changed", "scrhots.dll:Screen_Saver_Changed"}));

    ASSERT_TRUE(agents.Install("Sage.DLL", "ScrHots-NOENTRY.dll"));
    SystemAgents::ForgetCalls();
    NotifyHots();
    EXPECT_EQ(SystemAgents::Calls(), Calls{"scrhots.dll:Screen_Saver_Changed"});
    EXPECT_FALSE(Loaded("ScrHots.dll"));
}

TEST(CheckForHots, NeverLoadsAgentsPlantedOutsideTheSystemDirectory)
{
    // The build leaves running-capable stand-ins of both names beside this program; the
    // current directory is that folder too.
    const std::string folder = testsupport::ProgramFolder();
    // Without the planted files the test would pass while proving nothing.
    ASSERT_NE(GetFileAttributesA((folder + "\\Sage.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesA((folder + "\\ScrHots.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    SystemAgents agents;
    // Both are marked as running, so loading either planted file would turn the answer true or
    // leave an entry in the log.
    SystemAgents::SetRunning("Sage.DLL", true);
    SystemAgents::SetRunning("ScrHots.dll", true);
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow.
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(folder.c_str());
    const bool running = CheckForHots();
    NotifyHots();
    SetCurrentDirectoryA(saved);
    EXPECT_FALSE(running);
    EXPECT_TRUE(SystemAgents::Calls().empty());
}

}  // namespace
