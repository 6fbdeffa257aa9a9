#pragma once
// What tests that drive whole programs share: scratch folders, helper processes with real
// windows, and finding the windows of a process.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The folder of the running test program (where the build puts every program it makes).
std::string ProgramFolder();
std::string ProgramPath();

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "\\" + name; }
    // Copies a program in under another name and returns the copy's path.
    std::string CopyIn(const std::string& source, const std::string& name) const;

private:
    std::string FPath;
};

// A program started for a test; closed (or, failing that, killed) at the end.
class HelperProcess {
public:
    // `commandLine`: when given, the whole command line as the process sees it (the program
    // path as the caller wants it quoted); otherwise the quoted program and the arguments.
    HelperProcess(const std::string& program, const std::string& arguments = {}, const std::string& folder = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {},
                  const std::string& commandLine = {});
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool Started() const { return FProcess.hProcess != nullptr; }
    DWORD Id() const { return FProcess.dwProcessId; }
    HANDLE Handle() const { return FProcess.hProcess; }
    // Its top-level window of this class, waiting for it a while; null when none appears.
    HWND WaitForWindow(const char* className) const;
    // Waits for the process to end and returns its exit code (STILL_ACTIVE when it did not).
    DWORD WaitForExit(DWORD milliseconds = 60000) const;
    bool Running() const;

private:
    PROCESS_INFORMATION FProcess{};
};

// Every process whose top-level window of this class exists.
std::vector<DWORD> ProcessesWithWindow(const char* className);
// Closes the top-level windows of this class and waits until they are gone.
void CloseWindowsOfClass(const char* className);
// The top-level windows of a process, visible or not.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);
std::string WindowClassName(HWND window);
std::string WindowText(HWND window);
// A dialog of the system's own (class "#32770": a font dialog, a message box) that this
// thread shows now; null when none.
HWND ShownSystemDialog();

// Holds a global (a hook or seam) at a test's value and restores it at the end.
template <typename T>
class Replace {
public:
    Replace(T& variable, T value) : FVariable(variable), FSaved(variable) { variable = value; }
    ~Replace() { FVariable = FSaved; }
    Replace(const Replace&) = delete;
    Replace& operator=(const Replace&) = delete;

private:
    T& FVariable;
    T FSaved;
};

}  // namespace testsupport
