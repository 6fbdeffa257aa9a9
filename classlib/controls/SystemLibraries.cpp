/*
 * Loads two system libraries on first use and calls one function in each through a pointer found
 * by name. Handles and pointers sit in function-local statics, so later calls skip the lookup. A
 * missing library or function raises EInvalidOperation.
 */
#include "classlib/controls/SystemLibraries.h"

#include <commctrl.h>

#include <string>

#include "classlib/core/Exceptions.h"

namespace {

// Only from the system folder: a library of the same name beside the program is never taken.
HMODULE SystemLibrary(const char* name)
{
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) throw EInvalidOperation(std::string("Cannot load the system library ") + name);
    return module;  // kept for the life of the process
}

template <typename TFunction>
TFunction SystemFunction(HMODULE module, const char* library, const char* name)
{
    FARPROC function = GetProcAddress(module, name);
    if (!function) throw EInvalidOperation(std::string("The system library ") + library + " has no " + name);
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(function));
}

}  // namespace

void EnsureCommonControls()
{
    // Turns true after registration has succeeded. A static whose initializer throws also stays
    // uninitialized, so the next call after a failure tries again from the step that failed.
    static bool registered = false;
    if (registered) return;
    static HMODULE module = SystemLibrary("comctl32.dll");
    using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const TInit init = SystemFunction<TInit>(module, "comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    if (!init(&controls)) throw EInvalidOperation("The common controls' window classes cannot be registered");
    registered = true;
}

BOOL ChooseFontFromSystem(CHOOSEFONTA& choice)
{
    static HMODULE module = SystemLibrary("comdlg32.dll");
    using TChooseFont = BOOL(WINAPI*)(CHOOSEFONTA*);
    static const TChooseFont chooseFont = SystemFunction<TChooseFont>(module, "comdlg32.dll", "ChooseFontA");
    // FALSE means a cancelled dialog as well as an error.
    return chooseFont(&choice);
}
