/*
 * Gives slideshow tests a known starting state and keeps messages flowing while they wait.
 * AppTest::SetUp clears the settings key before it builds the settings module, and TearDown frees
 * the windows, then the module, and clears the key again. Tests store values directly in the
 * registry and read them back the same way, bypassing the program's own code. WaitFor pumps
 * messages between checks of its condition, while TDriver hangs a step on a timer, so it also runs
 * inside modal loops.
 */
#include "AppTestSupport.h"

#include "tests/savers/SaverTestSupport.h"

#include <chrono>

#include "classlib/controls/Application.h"
#include "classlib/controls/Timer.h"
#include "runtime/scrb4/StartUp.h"

namespace apptest {

void DeleteSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }

DWORD StoredDword(const char* name)
{
    DWORD value = 0, size = sizeof value, type = 0;
    // Any type is accepted here so that a value of the wrong type is reported by the type check
    // below. A missing value fails the test and gives 0.
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY, &type, &value, &size), ERROR_SUCCESS)
        << name;
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << name;
    return value;
}

void StoreDword(const char* name, DWORD value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void StoreString(const char* name, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size includes the terminating null, as REG_SZ data requires.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
        Pump();
        // Sleeps until a message arrives or 10 ms pass, so a condition that changes without a
        // message is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}

TDriver::TDriver(std::function<void()> step) : FStep(std::move(step))
{
    FTimer = new TTimer(nullptr);
    FTimer->SetInterval(20);
    FTimer->OnTimer = TNotifyEvent(this, &TDriver::Tick);
}

TDriver::~TDriver() { FTimer->Free(); }

void TDriver::Tick(TObject*) { FStep(); }

void AppTest::SetUp()
{
    DeleteSettingsKey();
    gPictureIndex = 1;
    savertest::CreateSettings(MainForm);  // the control registers itself and runs nothing
    ASSERT_NE(MainForm, nullptr);
}

// The loop counts down so that a freed window leaving the list doesn't shift the components still
// to be visited.
void AppTest::TearDown()
{
    // Saver windows first: their controllers point at the module's values.
    for (int i = Application->ComponentCount() - 1; i >= 0; --i)
        if (auto* saver = dynamic_cast<TSaverForm*>(Application->Components(i))) saver->Free();
    if (MainForm) MainForm->Free();
    MainForm = nullptr;
    gScrControl = nullptr;
    gScrMode = smNone;
    DeleteSettingsKey();
}

TSaverForm* AppTest::NewSaver(int clientWidth, int clientHeight)
{
    return savertest::NewSaverWindow<TSaverForm>(clientWidth, clientHeight);
}

void AppTest::Pump()
{
    // Handling one message can post another, hence several rounds.
    for (int round = 0; round < 5; ++round) Application->ProcessMessages();
}

}  // namespace apptest
