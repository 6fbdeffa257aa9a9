#pragma once
// A program run under this process as its debugger, as a developer's debugger runs it: every
// debug event is continued (exceptions are passed back to the program's own handlers), and
// what the program writes to the debugger output and the exceptions it raises are kept.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class Debuggee {
public:
    // Starts `"program" arguments` with these environment variables added.
    Debuggee(const std::string& program, const std::string& arguments,
             const std::vector<std::pair<std::string, std::string>>& env = {});
    // Kills the program when it is still running.
    ~Debuggee();
    Debuggee(const Debuggee&) = delete;
    Debuggee& operator=(const Debuggee&) = delete;

    bool Started();
    DWORD Id();
    // Waits for the program's end; its exit code, or STILL_ACTIVE when it did not end in time.
    DWORD WaitForExit(DWORD milliseconds = 30000);
    std::vector<std::string> Trace();
    // The exceptions the program raised (code, and whether the program handled none of them:
    // the second chance, after which the system ends it), breakpoints and debugger-output
    // exceptions left out.
    struct Exception {
        DWORD code;
        bool secondChance;
        void* address;
    };
    std::vector<Exception> Exceptions();

private:
    void Run(std::string commandLine, std::vector<std::pair<std::string, std::string>> env);
    void Record(const DEBUG_EVENT& event, HANDLE process, DWORD& continueStatus);

    std::mutex FMutex;
    std::vector<std::string> FTrace;
    std::vector<Exception> FExceptions;
    DWORD FId = 0;
    DWORD FExitCode = STILL_ACTIVE;
    HANDLE FProcess = nullptr;
    HANDLE FStarted = nullptr;  // set once the program started, or failed to
    HANDLE FEnded = nullptr;
    std::atomic<bool> FStop = false;
    std::thread FThread;
};

}  // namespace testsupport
