/*
 * Sends the runtime's trace to a scratch file that tests read back line by line, counts
 * terminations instead of carrying them out, and installs a password library that is steered
 * through environment variables. Answers and cursor positions go out through those variables, and
 * the library's notes come back the same way. The termination count is one global that each new
 * capture sets to zero, so captures are meant to live one at a time.
 */
#include "ScrWindowsTestSupport.h"

#include <algorithm>
#include <fstream>

#include "runtime/scrb4/Passwords.h"
#include "runtime/scrb4/Trace.h"

namespace scrwintest {

namespace {

int gTerminations = 0;
void CountTermination() { ++gTerminations; }


}  // namespace

// ---------------------------------------------------------------------------------- trace

TraceCapture::TraceCapture() : FTerminate(ScrTerminateProc, CountTermination)
{
    FFile = FFolder.File("trace.log");
    gTerminations = 0;
    ScrDebugSettings(tlAll, false, FFile, smSFull);
}

void TraceCapture::Reapply() { ScrDebugSettings(tlAll, false, FFile, smSFull); }

// Runs before the members are destroyed, so the trace has left the file by the time its scratch
// folder goes.
TraceCapture::~TraceCapture() { ScrDebugSettings(tlErr, false, kScrDebuggerTarget, smSFull); }

std::vector<std::string> TraceCapture::Lines() const
{
    std::vector<std::string> lines;
    std::ifstream file(FFile);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> TraceCapture::Recent() const
{
    std::vector<std::string> lines = Lines();
    // The mark is capped at the present line count, because erasing past the end would be
    // undefined if the file is now shorter than when it was marked.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(FMark, lines.size())));
    return lines;
}

void TraceCapture::Mark() { FMark = Lines().size(); }

bool TraceCapture::Has(const std::string& line) const { return Count(line) > 0; }

// Compares whole lines, and only those after the last mark; before any mark that is the entire
// trace.
int TraceCapture::Count(const std::string& line) const
{
    int count = 0;
    for (const std::string& l : Recent())
        if (l == line) ++count;
    return count;
}

int TraceCapture::Terminations() const { return gTerminations; }

// ----------------------------------------------------------------------- password provider

PasswordProvider::PasswordProvider(const std::string& file)
{
    FTarget = ScrSystemLibraryPath(kScrPasswordProviderLibrary);
    // FALSE lets the copy overwrite a library already there. The variables are cleared next so
    // that notes of an earlier test are not read as this one's.
    FInstalled = CopyFileA((scrb4test::ProgramFolder() + "\\" + file).c_str(), FTarget.c_str(), FALSE) != FALSE;
    for (const char* name : {"SKYVANE_PWD_ANSWER", "SKYVANE_PWD_MOVE_TO", "SKYVANE_PWD_CALLS", "SKYVANE_PWD_PARENT",
                             "SKYVANE_PWD_LIBRARY"})
        SetEnvironmentVariableA(name, nullptr);
}

PasswordProvider::~PasswordProvider()
{
    if (FInstalled) {
        // The library was released after each call; a moment's grace for the loader.
        for (int attempt = 0; attempt < 50 && !DeleteFileA(FTarget.c_str()); ++attempt) Sleep(20);
    }
}

void PasswordProvider::Answer(bool accept) { SetEnvironmentVariableA("SKYVANE_PWD_ANSWER", accept ? "1" : "0"); }

void PasswordProvider::MoveCursorTo(int x, int y)
{
    SetEnvironmentVariableA("SKYVANE_PWD_MOVE_TO", (std::to_string(x) + "," + std::to_string(y)).c_str());
}

int PasswordProvider::Calls() const { return std::atoi(Environment("SKYVANE_PWD_CALLS").c_str()); }

HWND PasswordProvider::Parent() const
{
    // The leading zero turns an unset variable into "0" and thus a null window, where stoull would
    // throw on an empty string. The number is still read as decimal.
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull("0" + Environment("SKYVANE_PWD_PARENT"))));
}

std::string PasswordProvider::LoadedFrom() const { return Environment("SKYVANE_PWD_LIBRARY"); }

std::string Environment(const char* name)
{
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // A missing variable gives length 0 and one too long gives the size needed, so both come back
    // as an empty string.
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace scrwintest
