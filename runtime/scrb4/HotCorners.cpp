#include "runtime/scrb4/HotCorners.h"

#include <windows.h>

#include "runtime/scrb4/Passwords.h"

namespace {

// Calls the entry point `entry` of every agent library that has it, in order; `call` gets
// the entry point's address.
template <class TCall>
void ForEachAgent(const char* entry, TCall call)
{
    for (const char* name : kScrAgentLibraries) {
        HMODULE library = ScrLoadSystemLibrary(name);
        if (!library) continue;
        if (FARPROC address = GetProcAddress(library, entry)) call(address);
        FreeLibrary(library);
    }
}

}  // namespace

bool CheckForHots()
{
    using TSystemAgentDetect = std::int32_t(WINAPI*)();
    bool running = false;
    ForEachAgent("System_Agent_Detect", [&running](FARPROC address) {
        if (reinterpret_cast<TSystemAgentDetect>(reinterpret_cast<void*>(address))() != 0) running = true;
    });
    return running;
}

void NotifyHots()
{
    using TScreenSaverChanged = std::int32_t(WINAPI*)();
    ForEachAgent("Screen_Saver_Changed", [](FARPROC address) {
        reinterpret_cast<TScreenSaverChanged>(reinterpret_cast<void*>(address))();
    });
}
