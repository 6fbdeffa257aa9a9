/*
 * Installs agent libraries by copying them into the system directory, and exchanges state with
 * them through environment variables of this process. FInstalled belongs to one object and lists
 * the files to delete at its end; the variables are shared by the whole process, which is why the
 * methods that use only them are static. The constructor clears what an earlier test may have left
 * there.
 */
#include "tests/support/SystemAgents.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tests/support/Processes.h"

namespace testsupport {

namespace {

// The stand-ins' variables name an agent by its letters, in upper case.
std::string Key(const std::string& name)
{
    // Stops at the first character that isn't a letter, so "Sage.DLL" gives "SAGE" and its running
    // flag is SKYVANE_AGENT_SAGE_RUNNING.
    std::string key;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string Environment(const std::string& name)
{
    char value[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
    // For a value that doesn't fit, the call returns the size needed, not a length. Such a value
    // reads as empty, just like an unset one; the longest that fits has 4095 characters.
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

SystemAgents::SystemAgents()
{
    for (const char* name : {"Sage.DLL", "ScrHots.dll"}) {
        SetRunning(name, false);
        // Only this clears the library path: ForgetCalls leaves it, so LoadedFrom still answers
        // after the calls are forgotten.
        SetEnvironmentVariableA(("SKYVANE_AGENT_" + Key(name) + "_LIBRARY").c_str(), nullptr);
    }
    ForgetCalls();
}

SystemAgents::~SystemAgents()
{
    // Loops over a copy, because Remove erases from FInstalled and would invalidate the iteration.
    for (const std::string& name : std::vector<std::string>(FInstalled)) Remove(name);
    for (const char* name : {"Sage.DLL", "ScrHots.dll"}) SetRunning(name, false);
}

std::string SystemAgents::SystemPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

bool SystemAgents::Install(const std::string& name, const std::string& file)
{
    const std::string source = ProgramFolder() + "\\" + (file.empty() ? name : file);
    // FALSE lets the copy replace a file already there, so an agent can be installed again from
    // another library.
    if (!CopyFileA(source.c_str(), SystemPath(name).c_str(), FALSE)) return false;
    // A second install under the same name is recorded once, as there is still one file to remove.
    if (std::find(FInstalled.begin(), FInstalled.end(), name) == FInstalled.end()) FInstalled.push_back(name);
    return true;
}

void SystemAgents::Remove(const std::string& name)
{
    // The runtime releases the library after each call; a moment's grace for the loader.
    for (int attempt = 0; attempt < 50 && !DeleteFileA(SystemPath(name).c_str()); ++attempt) {
        // A file already gone counts as removed. Other errors are retried every 20 ms, 50 tries in
        // all, so about a second at most.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) break;
        Sleep(20);
    }
    FInstalled.erase(std::remove(FInstalled.begin(), FInstalled.end(), name), FInstalled.end());
}

void SystemAgents::SetRunning(const std::string& name, bool running)
{
    // Not running is shown by the variable being absent, not by "0".
    SetEnvironmentVariableA(("SKYVANE_AGENT_" + Key(name) + "_RUNNING").c_str(), running ? "1" : nullptr);
}

std::vector<std::string> SystemAgents::Calls()
{
    std::vector<std::string> calls;
    // Calls are separated by white space, and extraction keeps their order.
    std::istringstream words(Environment("SKYVANE_AGENT_CALLS"));
    for (std::string call; words >> call;) {
        // The loader may report the file name in another case.
        const size_t colon = call.find(':');
        // Lowers only the part before the colon: "SAGE.DLL:System_Agent_Detect" becomes
        // "sage.dll:System_Agent_Detect".
        std::transform(call.begin(), call.begin() + static_cast<std::ptrdiff_t>(colon), call.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        calls.push_back(call);
    }
    return calls;
}

void SystemAgents::ForgetCalls()
{
    SetEnvironmentVariableA("SKYVANE_AGENT_CALLS", nullptr);
    SetEnvironmentVariableA("SKYVANE_AGENT_CORNERS", nullptr);
}

std::string SystemAgents::CornersSeen() { return Environment("SKYVANE_AGENT_CORNERS"); }

std::string SystemAgents::LoadedFrom(const std::string& name)
{
    return Environment("SKYVANE_AGENT_" + Key(name) + "_LIBRARY");
}

}  // namespace testsupport
