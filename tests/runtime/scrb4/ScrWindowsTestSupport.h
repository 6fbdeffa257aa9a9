#pragma once
// What the tests of the saver windows share: the trace they write and the stand-in
// password provider.
#include <windows.h>

#include <string>
#include <vector>

#include "Scrb4TestSupport.h"
#include "runtime/scrb4/ApplicationSeams.h"

namespace scrwintest {

// Every trace line written while it lives (all levels, to a file of its own), and the
// terminations asked for meanwhile (which end nothing).
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> Lines() const;
    // The lines since the last Mark().
    std::vector<std::string> Recent() const;
    void Mark();
    // Takes the trace back after something else changed its settings.
    void Reapply();
    bool Has(const std::string& line) const;
    int Count(const std::string& line) const;
    int Terminations() const;

private:
    scrb4test::ScratchFolder FFolder;
    std::string FFile;
    std::size_t FMark = 0;
    scrb4test::Replace<TScrTerminateProc> FTerminate;
};

// The stand-in password provider in the system directory while it lives; its answer and
// notes through the environment of this process.
class PasswordProvider {
public:
    // `file`: the library beside this program to install as the provider.
    explicit PasswordProvider(const std::string& file = "PASSWORD.CPL");
    ~PasswordProvider();
    PasswordProvider(const PasswordProvider&) = delete;
    PasswordProvider& operator=(const PasswordProvider&) = delete;

    bool Installed() const { return FInstalled; }
    void Answer(bool accept);
    void MoveCursorTo(int x, int y);
    int Calls() const;
    HWND Parent() const;
    std::string LoadedFrom() const;

private:
    std::string FTarget;
    bool FInstalled = false;
};

std::string Environment(const char* name);

}  // namespace scrwintest
