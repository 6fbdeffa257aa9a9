/*
 * Checks password verification, password change and the system library loader against a test
 * provider and a redirected entry point. Verification is judged by the returned answer, by what
 * PasswordProvider recorded of the call and by the exact trace lines since the last mark. For the
 * password change, Detour sends the MPR.DLL function to RecordChangePassword, which leaves its
 * arguments in gChangeCall for the test to read.
 */
#include "runtime/scrb4/Passwords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ScrWindowsTestSupport.h"

namespace {

using scrwintest::PasswordProvider;
using scrwintest::TraceCapture;

std::string Lower(std::string text)
{
    // The cast to unsigned char comes first because tolower is undefined for a negative char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(DefaultVerifyPasswordDialog, AnswersWhatTheProviderInTheSystemDirectorySays)
{
    TraceCapture trace;
    PasswordProvider provider;
    ASSERT_TRUE(provider.Installed());
    HWND parent = reinterpret_cast<HWND>(0x1234);

    provider.Answer(true);
    EXPECT_TRUE(DefaultVerifyPasswordDialog(parent));
    EXPECT_EQ(provider.Calls(), 1);
    EXPECT_EQ(provider.Parent(), parent);
    // Windows paths ignore case, so both sides are lowered before they are compared.
    EXPECT_EQ(Lower(provider.LoadedFrom()), Lower(ScrSystemLibraryPath("PASSWORD.CPL")));
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd...",
                                                        "DefaultVerifyPasswordDialog: verifypwd returned TRUE!"}));

    // Recent below then holds only the lines of the second call. The provider's call count is not
    // reset and goes on to 2.
    trace.Mark();
    provider.Answer(false);
    EXPECT_FALSE(DefaultVerifyPasswordDialog(nullptr));
    EXPECT_EQ(provider.Calls(), 2);
    EXPECT_EQ(provider.Parent(), nullptr);
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd...",
                                                        "DefaultVerifyPasswordDialog: verifypwd returned FALSE."}));
    // The library is released after each call.
    EXPECT_EQ(GetModuleHandleA(ScrSystemLibraryPath("PASSWORD.CPL").c_str()), nullptr);
}

TEST(DefaultVerifyPasswordDialog, NeverLoadsAProviderPlantedOutsideTheSystemDirectory)
{
    // The build leaves a provider that would accept beside this program; the current
    // directory is that folder too.
    ASSERT_NE(GetFileAttributesA((scrb4test::ProgramFolder() + "\\PASSWORD.CPL").c_str()), INVALID_FILE_ATTRIBUTES);
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(scrb4test::ProgramFolder().c_str());
    SetEnvironmentVariableA("SKYVANE_PWD_ANSWER", "1");
    // Clearing the count keeps a value left by an earlier test from being read as a call made
    // here.
    SetEnvironmentVariableA("SKYVANE_PWD_CALLS", nullptr);
    TraceCapture trace;
    const bool accepted = DefaultVerifyPasswordDialog(nullptr);
    // The current directory belongs to the whole process, so it is put back before anything is
    // judged.
    SetCurrentDirectoryA(saved);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(scrwintest::Environment("SKYVANE_PWD_CALLS"), "");
    EXPECT_EQ(trace.Recent(),
              (std::vector<std::string>{"DefaultVerifyPasswordDialog: unable to load pwd-provider library. Aborting"}));
}

TEST(DefaultVerifyPasswordDialog, RefusesWhenTheProviderHasNoEntryPoint)
{
    TraceCapture trace;
    PasswordProvider provider("PASSWORD-NOENTRY.CPL");
    ASSERT_TRUE(provider.Installed());
    // The provider is told to accept, so the refusal below can only come from the missing entry
    // point.
    provider.Answer(true);
    EXPECT_FALSE(DefaultVerifyPasswordDialog(nullptr));
    EXPECT_EQ(trace.Recent(),
              (std::vector<std::string>{"DefaultVerifyPasswordDialog: could not get verifypw proc address. Aborting"}));
    // The early way out must release the library as well; a handle found here would mean it stayed
    // loaded.
    EXPECT_EQ(GetModuleHandleA(ScrSystemLibraryPath("PASSWORD.CPL").c_str()), nullptr);
}

// Sends the calls of a function of a loaded library to another function while it lives
// (an absolute jump written over the function's first bytes).
class Detour {
public:
    // The original bytes are saved before the jump covers them, because the destructor writes them
    // back. The jump takes 2 bytes of opcode, 8 of address and 2 to jump, 12 in all, so it fits
    // 64-bit x86 code only.
    Detour(void* target, void* replacement) : FTarget(static_cast<unsigned char*>(target))
    {
        std::memcpy(FSaved, FTarget, sizeof FSaved);
        unsigned char jump[sizeof FSaved] = {0x48, 0xB8};  // mov rax, replacement
        std::memcpy(jump + 2, &replacement, sizeof replacement);
        jump[10] = 0xFF;  // jmp rax
        jump[11] = 0xE0;
        Write(jump);
    }
    ~Detour() { Write(FSaved); }
    // A copy would write the saved bytes back a second time, perhaps over a later detour.
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;

private:
    // Code pages are normally not writable, so the protection is lifted for the copy and then
    // restored. The flush keeps the processor from running stale instructions.
    void Write(const unsigned char* bytes)
    {
        DWORD old = 0;
        VirtualProtect(FTarget, sizeof FSaved, PAGE_EXECUTE_READWRITE, &old);
        std::memcpy(FTarget, bytes, sizeof FSaved);
        VirtualProtect(FTarget, sizeof FSaved, old, &old);
        FlushInstructionCache(GetCurrentProcess(), FTarget, sizeof FSaved);
    }
    unsigned char* FTarget;
    unsigned char FSaved[12];
};

struct ChangePasswordCall {
    int calls = 0;
    std::string resource;
    HWND parent = nullptr;
    // Both reserved fields start at 1, so the zero and null expected later must come from a
    // recorded call.
    DWORD reserved1 = 1;
    LPVOID reserved2 = reinterpret_cast<LPVOID>(1);
} gChangeCall;

// The jump leaves the caller's arguments where they are, so the signature and calling convention
// must match those of PwdChangePasswordA.
DWORD WINAPI RecordChangePassword(LPCSTR resource, HWND parent, DWORD reserved1, LPVOID reserved2)
{
    ++gChangeCall.calls;
    // A std::string cannot be built from a null pointer.
    gChangeCall.resource = resource ? resource : "(null)";
    gChangeCall.parent = parent;
    gChangeCall.reserved1 = reserved1;
    gChangeCall.reserved2 = reserved2;
    return 0;
}

TEST(DefaultChangePasswordDialog, CallsTheSystemsDialogWithTheScreenSaverProvider)
{
    // The system's own MPR.DLL, held loaded so that the runtime finds it where the test left
    // its detour.
    HMODULE mpr = ScrLoadSystemLibrary("MPR.DLL");
    ASSERT_NE(mpr, nullptr);
    void* entry = reinterpret_cast<void*>(GetProcAddress(mpr, "PwdChangePasswordA"));
    ASSERT_NE(entry, nullptr);
    TraceCapture trace;
    gChangeCall = {};
    HWND parent = reinterpret_cast<HWND>(0x4321);
    {
        // The inner block restores the entry point before the second dialog call further down,
        // which must reach the system's own function.
        Detour detour(entry, reinterpret_cast<void*>(&RecordChangePassword));
        DefaultChangePasswordDialog(parent);
    }
    EXPECT_EQ(gChangeCall.calls, 1);
    EXPECT_EQ(gChangeCall.resource, "SCRSAVE");
    EXPECT_EQ(gChangeCall.parent, parent);
    EXPECT_EQ(gChangeCall.reserved1, 0u);
    EXPECT_EQ(gChangeCall.reserved2, nullptr);
    EXPECT_TRUE(trace.Recent().empty());
    // Wine's own entry point shows nothing; the call comes back.
    DefaultChangePasswordDialog(nullptr);
    FreeLibrary(mpr);
}

TEST(ScrLoadSystemLibrary, FindsOnlyLibrariesOfTheSystemDirectory)
{
    HMODULE system = ScrLoadSystemLibrary("MPR.DLL");
    EXPECT_NE(system, nullptr);
    // Each successful load holds a reference that the caller must give back.
    if (system) FreeLibrary(system);
    EXPECT_EQ(ScrLoadSystemLibrary("PASSWORD-NOENTRY.CPL"), nullptr);  // only beside this program
}

}  // namespace
