/*
 * Runs a program under the Windows debug API and collects its debug strings and exceptions. The
 * constructor starts a thread that creates the process and handles its debug events until it
 * exits, then waits for FStarted. That thread adds to the results under FMutex, and the getters
 * return copies under the same lock, so they may be called while the program runs. FEnded follows
 * the storing of the exit code, a failed start or a stop request. The destructor ends the process,
 * then joins the thread before closing the events it signals.
 */
#include "tests/support/Debuggee.h"

namespace testsupport {

namespace {

// What the program passed to OutputDebugString, read from its memory.
std::string DebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info)
{
    if (info.fUnicode || info.nDebugStringLength == 0) return {};
    std::string text(info.nDebugStringLength, '\0');
    SIZE_T read = 0;
    ReadProcessMemory(process, info.lpDebugStringData, text.data(), text.size(), &read);
    // Keeps only the bytes really read; a failed read leaves an empty text.
    text.resize(read);
    // The reported length includes the terminating zero: "abc" arrives as 4 bytes and is cut to 3.
    if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
    return text;
}

}  // namespace

Debuggee::Debuggee(const std::string& program, const std::string& arguments,
                   const std::vector<std::pair<std::string, std::string>>& env)
    : FStarted(CreateEventA(nullptr, TRUE, FALSE, nullptr)), FEnded(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    // The debugger of a process is the thread that created it: the whole debug loop runs there.
    std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    FThread = std::thread(&Debuggee::Run, this, std::move(line), env);
    WaitForSingleObject(FStarted, 30000);
}

Debuggee::~Debuggee()
{
    if (WaitForSingleObject(FEnded, 0) != WAIT_OBJECT_0) {
        std::lock_guard lock(FMutex);
        if (FProcess) TerminateProcess(FProcess, 1);
    }
    // The loop looks at this flag only when no event came for 100 ms, so pending events, such as
    // the exit after TerminateProcess, are still handled first.
    FStop = true;
    FThread.join();
    CloseHandle(FStarted);
    CloseHandle(FEnded);
}

bool Debuggee::Started()
{
    std::lock_guard lock(FMutex);
    return FProcess != nullptr;
}

DWORD Debuggee::Id()
{
    std::lock_guard lock(FMutex);
    return FId;
}

DWORD Debuggee::WaitForExit(DWORD milliseconds)
{
    // The result needs no check: FExitCode stays STILL_ACTIVE until the exit event is handled.
    WaitForSingleObject(FEnded, milliseconds);
    std::lock_guard lock(FMutex);
    return FExitCode;
}

std::vector<std::string> Debuggee::Trace()
{
    std::lock_guard lock(FMutex);
    return FTrace;
}

std::vector<Debuggee::Exception> Debuggee::Exceptions()
{
    std::lock_guard lock(FMutex);
    return FExceptions;
}

void Debuggee::Run(std::string commandLine, std::vector<std::pair<std::string, std::string>> env)
{
    // CreateProcessA gets no environment block, so the program inherits this process's variables.
    // They are set just for the call and removed after it.
    for (const auto& [name, value] : env) SetEnvironmentVariableA(name.c_str(), value.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const BOOL created = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                                        nullptr, nullptr, &startup, &info);
    for (const auto& [name, value] : env) SetEnvironmentVariableA(name.c_str(), nullptr);
    if (!created) {
        // Both events are set, so that neither the constructor nor WaitForExit() waits out its
        // time.
        SetEvent(FStarted);
        SetEvent(FEnded);
        return;
    }
    {
        std::lock_guard lock(FMutex);
        FProcess = info.hProcess;
        FId = info.dwProcessId;
    }
    CloseHandle(info.hThread);
    SetEvent(FStarted);
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 100)) {
            if (FStop) break;
            continue;
        }
        DWORD continueStatus = DBG_CONTINUE;
        // The program stands still until ContinueDebugEvent, so its memory can be read here.
        Record(event, info.hProcess, continueStatus);
        // The file handles in these two events belong to the debugger, which has to close them.
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
            CloseHandle(event.u.LoadDll.hFile);
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            std::lock_guard lock(FMutex);
            FExitCode = event.u.ExitProcess.dwExitCode;
            break;
        }
    }
    SetEvent(FEnded);
    std::lock_guard lock(FMutex);
    // Closed and cleared under the lock, so the destructor cannot terminate through a closed
    // handle.
    CloseHandle(FProcess);
    FProcess = nullptr;
}

void Debuggee::Record(const DEBUG_EVENT& event, HANDLE process, DWORD& continueStatus)
{
    std::lock_guard lock(FMutex);
    switch (event.dwDebugEventCode) {
    case OUTPUT_DEBUG_STRING_EVENT: FTrace.push_back(DebugString(process, event.u.DebugString)); break;
    case EXCEPTION_DEBUG_EVENT: {
        const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
        // Windows raises a breakpoint itself when a debugged process starts; DBG_CONTINUE lets it
        // go on.
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT || record.ExceptionCode == 0x4000001F /* WOW64 */) break;
        // The program's own handlers decide, as under a debugger that only watches.
        continueStatus = DBG_EXCEPTION_NOT_HANDLED;
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) break;
        // An exception nobody handles is kept twice, first with secondChance false and then with
        // true.
        FExceptions.push_back({record.ExceptionCode, event.u.Exception.dwFirstChance == 0, record.ExceptionAddress});
        break;
    }
    default: break;
    }
}

}  // namespace testsupport
