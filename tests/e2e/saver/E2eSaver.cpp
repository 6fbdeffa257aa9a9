// The test saver's entry point: the start-up of a screen saver built on the runtime.
#include <windows.h>

#include <string>

#include "E2eClasses.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"

namespace {

// A test may give the settings module a description of its own for one run.
constexpr const char* kSettingsVariable = "SKYVANE_E2E_SETTINGS";

void UseSettingsFromEnvironment()
{
    const DWORD size = GetEnvironmentVariableA(kSettingsVariable, nullptr, 0);
    if (size == 0) return;
    std::string text(size, '\0');
    text.resize(GetEnvironmentVariableA(kSettingsVariable, text.data(), size));
    RegisterFormDescription("TE2eSettings", text);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle("E2E Saver");
        UseSettingsFromEnvironment();
        TE2eSettings* settings = nullptr;
        Application->CreateForm(TE2eSettings::StaticClass(), settings);
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }
    DoneApplication();
    return 0;
}
