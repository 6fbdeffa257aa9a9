#pragma once
// The debugger output of every process on the machine, read in this process through the
// system-wide buffer that debug monitors use, line by line with the writer's process id.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class DebugOutputCapture {
public:
    struct Line {
        DWORD processId;
        std::string text;
    };
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    bool Ready() const { return FReady; }
    // The lines so far, after waiting until at least `count` have come in (or a while).
    std::vector<Line> Lines(std::size_t count = 0);
    // The texts written by one process so far.
    std::vector<std::string> TextsOf(DWORD processId);
    // Waits until a line of that process satisfies `match`; false when none came in time.
    bool WaitFor(DWORD processId, const std::function<bool(const std::string&)>& match,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool WaitForText(DWORD processId, const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    void Read();

    HANDLE FBuffer = nullptr, FBufferReady = nullptr, FDataReady = nullptr, FStop = nullptr;
    const char* FView = nullptr;
    bool FReady = false;
    std::thread FReader;
    std::mutex FLock;
    std::condition_variable FArrived;
    std::vector<Line> FLines;
};

}  // namespace testsupport
