/*
 * Runs the system's password dialogs from libraries loaded by full path out of the system
 * directory. Both dialogs load their library, look up the entry point, call it and free the
 * library once the call has returned. A missing piece makes the password check answer false, while
 * the password change quietly does nothing.
 */
#include "runtime/scrb4/Passwords.h"

#include "runtime/scrb4/Trace.h"

std::string ScrSystemLibraryPath(const char* name)
{
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // Zero means failure, and a length of MAX_PATH or more means the buffer was too small. The
    // empty result makes ScrLoadSystemLibrary give up instead of searching for a bare name.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::string(folder, length) + "\\" + name;
}

HMODULE ScrLoadSystemLibrary(const char* name)
{
    const std::string path = ScrSystemLibraryPath(name);
    if (path.empty()) return nullptr;
    HMODULE library =
        LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
    // Systems without the search flags refuse them; the full path still pins the library.
    if (!library && GetLastError() == ERROR_INVALID_PARAMETER)
        library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return library;
}

bool DefaultVerifyPasswordDialog(HWND parent)
{
    HMODULE library = ScrLoadSystemLibrary(kScrPasswordProviderLibrary);
    if (!library) {
        ScrDebug(tlMsg, "DefaultVerifyPasswordDialog: unable to load pwd-provider library. Aborting");
        return false;
    }
    using TVerifyScreenSavePwd = BOOL(WINAPI*)(HWND);
    auto verify = reinterpret_cast<TVerifyScreenSavePwd>(
        reinterpret_cast<void*>(GetProcAddress(library, "VerifyScreenSavePwd")));
    if (!verify) {
        ScrDebug(tlMsg, "DefaultVerifyPasswordDialog: could not get verifypw proc address. Aborting");
        FreeLibrary(library);
        return false;
    }
    ScrDebug(tlMsg, "DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd...");
    const BOOL accepted = verify(parent);
    // The answer is a plain value, so the library can go before it is examined.
    FreeLibrary(library);
    if (!accepted) {
        ScrDebug(tlMsg, "DefaultVerifyPasswordDialog: verifypwd returned FALSE.");
        return false;
    }
    ScrDebug(tlMsg, "DefaultVerifyPasswordDialog: verifypwd returned TRUE!");
    return true;
}

void DefaultChangePasswordDialog(HWND parent)
{
    HMODULE library = ScrLoadSystemLibrary(kScrPasswordChangeLibrary);
    if (!library) return;
    using TPwdChangePassword = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);
    auto change = reinterpret_cast<TPwdChangePassword>(
        reinterpret_cast<void*>(GetProcAddress(library, "PwdChangePasswordA")));
    // The first argument names the password provider. The result is dropped, so the caller does
    // not learn whether the password changed.
    if (change) change("SCRSAVE", parent, 0, nullptr);
    FreeLibrary(library);
}
