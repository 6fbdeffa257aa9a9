/*
 * Runs helper programs for tests and finds or closes their windows. HelperProcess starts a
 * program, gives it time to come up, and at the end asks it to close through its windows before
 * resorting to killing it; ScratchFolder holds the files such programs use. The EnumWindows
 * searches share one callback, MatchWindow, which filters by class, by process or by both. Waits
 * for windows are bounded polls, so callers must be ready for null.
 */
#include "tests/support/Processes.h"

#include <cstdio>

namespace testsupport {

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

std::string ProgramFolder()
{
    const std::string path = ProgramPath();
    return path.substr(0, path.find_last_of('\\'));
}

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    // The process id keeps concurrent test programs apart, the counter the folders within one.
    // GetTempPathA's result already ends in a backslash.
    FPath = std::string(temp) + "skyvane-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    CreateDirectoryA(FPath.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((FPath + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = FPath + "\\" + name;
            // A program that just ended may hold its file a moment longer.
            for (int attempt = 0; attempt < 50 && !DeleteFileA(path.c_str()); ++attempt) Sleep(100);
        } while (FindNextFileA(search, &found));
        // An open search keeps the folder in use, so it is closed before RemoveDirectoryA, which
        // also needs the folder to be empty.
        FindClose(search);
    }
    RemoveDirectoryA(FPath.c_str());
}

std::string ScratchFolder::CopyIn(const std::string& source, const std::string& name) const
{
    const std::string target = File(name);
    CopyFileA(source.c_str(), target.c_str(), FALSE);
    return target;
}

HelperProcess::HelperProcess(const std::string& program, const std::string& arguments, const std::string& folder,
                             const std::vector<std::pair<std::string, std::string>>& env,
                             const std::string& commandLine)
{
    std::string line = commandLine;
    if (line.empty()) {
        line = "\"" + program + "\"";
        if (!arguments.empty()) line += " " + arguments;
    }
    // The child inherits this process's environment, so the variables are set here just for the
    // start and put back afterwards. An unset variable is saved as an empty string, which the
    // restoring loop turns into null, and that deletes it again.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& [name, value] : env) {
        char old[4096] = {};
        const DWORD length = GetEnvironmentVariableA(name.c_str(), old, sizeof old);
        saved.emplace_back(name, length ? old : "");
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // A command line of the caller's own names the program separately, since its first word
    // need not be the program's path.
    // Under load Wine now and then fails to start a process with an internal error that the
    // next attempt does not meet; a program that is missing or refused fails every attempt.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        std::string writable = line;  // CreateProcessA may write into the line it is given
        if (CreateProcessA(commandLine.empty() ? nullptr : program.c_str(), writable.data(), nullptr, nullptr, FALSE,
                           0, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &FProcess))
            break;
        const DWORD error = GetLastError();
        // The test then fails waiting for the program; this line says why.
        std::fprintf(stderr, "cannot start %s (attempt %d): error %lu\n", line.c_str(), attempt, error);
        FProcess = {};
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_BAD_EXE_FORMAT) break;
        // The pause grows with each attempt, 200, 400 and so on up to 1000 ms: three seconds over
        // five failures.
        Sleep(200 * attempt);
    }
    for (const auto& [name, value] : saved)
        SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
    // Gives a program with a message loop up to ten seconds to finish starting, so that tests do
    // not look for its windows too early.
    if (FProcess.hProcess) WaitForInputIdle(FProcess.hProcess, 10000);
}

HelperProcess::~HelperProcess()
{
    if (!FProcess.hProcess) return;
    // Posting does not block on a hung window, as sending would. TerminateProcess only begins the
    // ending, hence the second wait.
    if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) {
        for (HWND window : TopLevelWindowsOf(FProcess.dwProcessId)) PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(FProcess.hProcess, 10000) == WAIT_TIMEOUT) {
            TerminateProcess(FProcess.hProcess, 1);
            WaitForSingleObject(FProcess.hProcess, 10000);
        }
    }
    CloseHandle(FProcess.hThread);
    CloseHandle(FProcess.hProcess);
}

DWORD HelperProcess::WaitForExit(DWORD milliseconds) const
{
    // Also the answer for a program that was never started; Started tells the two apart.
    DWORD code = STILL_ACTIVE;
    if (FProcess.hProcess && WaitForSingleObject(FProcess.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(FProcess.hProcess, &code);
    return code;
}

bool HelperProcess::Running() const
{
    return FProcess.hProcess && WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT;
}

namespace {

// Filters and results of one enumeration. `found` and `owners` grow together, so equal indexes
// describe the same window.
struct WindowSearch {
    const char* className;  // null: any
    DWORD processId;        // 0: any
    std::vector<HWND> found;
    std::vector<DWORD> owners;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if (search->className && WindowClassName(window) != search->className) return TRUE;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->processId && owner != search->processId) return TRUE;
    search->found.push_back(window);
    search->owners.push_back(owner);
    return TRUE;
}

}  // namespace

HWND HelperProcess::WaitForWindow(const char* className) const
{
    // Looks up to 200 times, 50 ms apart, so for about ten seconds. Of several matches the last
    // one enumerated is returned; a program that was not started gives null at once.
    for (int attempt = 0; attempt < 200 && FProcess.hProcess; ++attempt) {
        WindowSearch search{className, FProcess.dwProcessId, {}, {}};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found.empty()) return search.found.back();
        Sleep(50);
    }
    return nullptr;
}

std::vector<DWORD> ProcessesWithWindow(const char* className)
{
    WindowSearch search{className, 0, {}, {}};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    // A process is listed once for each matching window, so ids can repeat.
    return search.owners;
}

void CloseWindowsOfClass(const char* className)
{
    // Each pass posts to the first window found, possibly again while it is still closing. After
    // 200 passes, about ten seconds, it gives up without reporting.
    for (int attempt = 0; attempt < 200; ++attempt) {
        HWND window = FindWindowA(className, nullptr);
        if (!window) return;
        PostMessageA(window, WM_CLOSE, 0, 0);
        Sleep(50);
    }
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId)
{
    WindowSearch search{nullptr, processId, {}, {}};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowClassName(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND ShownSystemDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            // TRUE moves on to the next window, FALSE ends the search at the first visible dialog.
            // The result travels through `param` because a lambda used as a callback cannot
            // capture.
            if (WindowClassName(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace testsupport
