/*
 * Acts as the machine's debug monitor: a background thread takes each debug text out of the shared
 * buffer and stores it with the writer's process id. That thread alone fills FLines, under FLock,
 * and signals FArrived, on which the waiting methods sleep. Callers should check Ready first,
 * because without the named objects no thread runs and a wait for text just times out.
 */
#include "tests/support/DebugOutput.h"

#include <cstring>

namespace testsupport {

DebugOutputCapture::DebugOutputCapture()
{
    FBuffer = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "DBWIN_BUFFER");
    FBufferReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
    FDataReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
    FStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (FBuffer) FView = static_cast<const char*>(MapViewOfFile(FBuffer, FILE_MAP_READ, 0, 0, 4096));
    FReady = FView && FBufferReady && FDataReady && FStop;
    // Started last, when every member the thread uses has been constructed and all handles are
    // known to exist.
    if (FReady) FReader = std::thread([this] { Read(); });
}

DebugOutputCapture::~DebugOutputCapture()
{
    if (FReader.joinable()) {
        SetEvent(FStop);
        // The thread reads through FView, so it must have ended before the view is unmapped.
        FReader.join();
    }
    if (FView) UnmapViewOfFile(FView);
    for (HANDLE handle : {FBuffer, FBufferReady, FDataReady, FStop})
        if (handle) CloseHandle(handle);
}

void DebugOutputCapture::Read()
{
    const HANDLE waits[] = {FDataReady, FStop};
    for (;;) {
        // Tells writers that the buffer is free. It is set again only after the text has been
        // copied out, so that a line is not overwritten while being read.
        SetEvent(FBufferReady);
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
        DWORD processId;
        std::memcpy(&processId, FView, sizeof processId);
        std::string text(FView + sizeof processId, strnlen(FView + sizeof processId, 4096 - sizeof processId));
        {
            std::lock_guard<std::mutex> hold(FLock);
            FLines.push_back({processId, std::move(text)});
        }
        FArrived.notify_all();
    }
}

std::vector<DebugOutputCapture::Line> DebugOutputCapture::Lines(std::size_t count)
{
    std::unique_lock<std::mutex> hold(FLock);
    FArrived.wait_for(hold, std::chrono::seconds(10), [&] { return FLines.size() >= count; });
    return FLines;
}

std::vector<std::string> DebugOutputCapture::TextsOf(DWORD processId)
{
    std::lock_guard<std::mutex> hold(FLock);
    std::vector<std::string> texts;
    for (const Line& line : FLines)
        if (line.processId == processId) texts.push_back(line.text);
    return texts;
}

bool DebugOutputCapture::WaitFor(DWORD processId, const std::function<bool(const std::string&)>& match,
                                 std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> hold(FLock);
    // `match` runs with FLock held, so it must not call back into this object.
    return FArrived.wait_for(hold, timeout, [&] {
        for (const Line& line : FLines)
            if (line.processId == processId && match(line.text)) return true;
        return false;
    });
}

bool DebugOutputCapture::WaitForText(DWORD processId, const std::string& text, std::chrono::milliseconds timeout)
{
    return WaitFor(processId, [&](const std::string& line) { return line == text; }, timeout);
}

}  // namespace testsupport
