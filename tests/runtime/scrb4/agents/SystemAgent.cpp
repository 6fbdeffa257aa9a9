// Stand-in system agent. It answers from the environment of the process that loaded it and
// leaves a note of each call there (NAME: the library's name in upper case, SAGE or SCRHOTS):
//   SKYVANE_AGENT_<NAME>_RUNNING  "1": System_Agent_Detect answers that the agent runs
//   SKYVANE_AGENT_CALLS           every call so far, "<library>:<entry point>" separated by
//                                 spaces, in order (appended)
//   SKYVANE_AGENT_<NAME>_LIBRARY  the file this library was loaded from (written)
//   SKYVANE_AGENT_CORNERS         the corners string the agent read when it was last told
//                                 that the settings changed (written; "" when there is none)
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

std::string Environment(const std::string& name)
{
    char value[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

// The name the library was built as, as it stands in its file name; the variables use it
// in upper case, up to the first character that is not a letter.
std::string Key()
{
    std::string key;
    for (const char* c = SKYVANE_AGENT_NAME; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return key;
}

void Record(const char* entry, const void* address)
{
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    SetEnvironmentVariableA(("SKYVANE_AGENT_" + Key() + "_LIBRARY").c_str(), path);
    std::string file = path;
    file = file.substr(file.find_last_of('\\') + 1);
    std::string calls = Environment("SKYVANE_AGENT_CALLS");
    if (!calls.empty()) calls += " ";
    calls += file + ":" + entry;
    SetEnvironmentVariableA("SKYVANE_AGENT_CALLS", calls.c_str());
}

}  // namespace

// Built without its entry points (other names instead) it stands for a broken agent.
#ifdef SKYVANE_AGENT_NO_ENTRY
#define System_Agent_Detect System_Agent_Detected
#define Screen_Saver_Changed Screen_Saver_Change
#endif

extern "C" __declspec(dllexport) std::int32_t WINAPI System_Agent_Detect()
{
    Record("System_Agent_Detect", reinterpret_cast<const void*>(&System_Agent_Detect));
    return Environment("SKYVANE_AGENT_" + Key() + "_RUNNING") == "1" ? 1 : 0;
}

extern "C" __declspec(dllexport) std::int32_t WINAPI Screen_Saver_Changed()
{
    Record("Screen_Saver_Changed", reinterpret_cast<const void*>(&Screen_Saver_Changed));
    // What a real agent acts on: the corners where the system keeps them.
    char corners[64] = {};
    DWORD size = sizeof corners - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers", "Mouse Corners",
                     RRF_RT_REG_SZ, nullptr, corners, &size) != ERROR_SUCCESS)
        corners[0] = 0;
    SetEnvironmentVariableA("SKYVANE_AGENT_CORNERS", corners);
    return 0;
}
