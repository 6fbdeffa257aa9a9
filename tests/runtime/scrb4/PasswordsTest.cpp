#include "runtime/scrb4/Passwords.h"

#include <gtest/gtest.h>

#include "ScrWindowsTestSupport.h"

namespace {

using scrwintest::PasswordProvider;
using scrwintest::TraceCapture;

std::string Lower(std::string text)
{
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
    EXPECT_EQ(Lower(provider.LoadedFrom()), Lower(ScrSystemLibraryPath("PASSWORD.CPL")));
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd...",
                                                        "DefaultVerifyPasswordDialog: verifypwd returned TRUE!"}));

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
    SetEnvironmentVariableA("SKYVANE_PWD_CALLS", nullptr);
    TraceCapture trace;
    const bool accepted = DefaultVerifyPasswordDialog(nullptr);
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
    provider.Answer(true);
    EXPECT_FALSE(DefaultVerifyPasswordDialog(nullptr));
    EXPECT_EQ(trace.Recent(),
              (std::vector<std::string>{"DefaultVerifyPasswordDialog: could not get verifypw proc address. Aborting"}));
    EXPECT_EQ(GetModuleHandleA(ScrSystemLibraryPath("PASSWORD.CPL").c_str()), nullptr);
}

TEST(DefaultChangePasswordDialog, CallsTheSystemsDialogWithoutATrace)
{
    // Wine's MPR.DLL offers the entry point and shows nothing; the call must come back.
    TraceCapture trace;
    DefaultChangePasswordDialog(nullptr);
    EXPECT_TRUE(trace.Recent().empty());
}

TEST(ScrLoadSystemLibrary, FindsOnlyLibrariesOfTheSystemDirectory)
{
    HMODULE system = ScrLoadSystemLibrary("MPR.DLL");
    EXPECT_NE(system, nullptr);
    if (system) FreeLibrary(system);
    EXPECT_EQ(ScrLoadSystemLibrary("PASSWORD-NOENTRY.CPL"), nullptr);  // only beside this program
}

}  // namespace
