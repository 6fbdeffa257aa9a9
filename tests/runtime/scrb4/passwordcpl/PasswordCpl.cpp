// Stand-in password provider. It answers from the environment of the process that loaded
// it and leaves a note of each call there:
//   SKYVANE_PWD_ANSWER   "1" accepts the password, anything else refuses it
//   SKYVANE_PWD_MOVE_TO  "x,y": the pointer is moved there while the "dialog" is up
//   SKYVANE_PWD_CALLS    the number of calls so far (written)
//   SKYVANE_PWD_PARENT   the parent window of the last call, in decimal (written)
//   SKYVANE_PWD_LIBRARY  the file this library was loaded from (written)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name)
{
    char value[256] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

// Built without its entry point (another name instead) it stands for a broken provider.
#ifdef SKYVANE_PWD_NO_ENTRY
#define VerifyScreenSavePwd VerifyScreenSavePassword
#endif

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND parent)
{
    const int calls = std::atoi(Environment("SKYVANE_PWD_CALLS").c_str()) + 1;
    SetEnvironmentVariableA("SKYVANE_PWD_CALLS", std::to_string(calls).c_str());
    SetEnvironmentVariableA("SKYVANE_PWD_PARENT", std::to_string(reinterpret_cast<UINT_PTR>(parent)).c_str());
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&VerifyScreenSavePwd), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    SetEnvironmentVariableA("SKYVANE_PWD_LIBRARY", path);
    int x = 0, y = 0;
    if (std::sscanf(Environment("SKYVANE_PWD_MOVE_TO").c_str(), "%d,%d", &x, &y) == 2) SetCursorPos(x, y);
    return Environment("SKYVANE_PWD_ANSWER") == "1";
}
