#pragma once
// The stand-in system agents (tests/runtime/scrb4/agents) put where the runtime looks for
// the real ones: the system directory of the scratch Wine prefix. Each is removed again at
// the end, and the notes the agents leave in the environment are cleared at the start.
#include <string>
#include <vector>

namespace testsupport {

class SystemAgents {
public:
    // Agent names: "Sage.DLL", "ScrHots.dll".
    SystemAgents();
    ~SystemAgents();
    SystemAgents(const SystemAgents&) = delete;
    SystemAgents& operator=(const SystemAgents&) = delete;

    // Copies `file` (a library the build left beside the test program; by default the
    // stand-in of that name) into the system directory as the agent `name`.
    bool Install(const std::string& name, const std::string& file = {});
    void Remove(const std::string& name);
    // Whether the stand-in `name` answers that its agent runs.
    static void SetRunning(const std::string& name, bool running);
    // Every call the stand-ins took, "sage.dll:System_Agent_Detect" and so on (the file name
    // in lower case), in order.
    static std::vector<std::string> Calls();
    static void ForgetCalls();
    // The corners string the stand-ins read from the registry when last told of a change
    // ("" before, and after ForgetCalls).
    static std::string CornersSeen();
    // The file the stand-in `name` was last loaded from ("" before its first call).
    static std::string LoadedFrom(const std::string& name);
    // The agent's path in the system directory.
    static std::string SystemPath(const std::string& name);

private:
    std::vector<std::string> FInstalled;
};

}  // namespace testsupport
