#pragma once
// What the slideshow's tests share: the settings module built from the program's own
// description (with its saver control registered but starting no run), an empty settings
// key, and slideshow windows created the way the saver control creates them.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "savers/skyvane/Main.h"
#include "savers/skyvane/Saver.h"
#include "classlib/core/Object.h"

class TTimer;

namespace apptest {

inline constexpr const char* kSettingsKey = "Software\\Drowsel\\Skyvane";

void DeleteSettingsKey();
DWORD StoredDword(const char* name);
void StoreDword(const char* name, DWORD value);
void StoreString(const char* name, const std::string& text);

// Handles the messages waiting in the queue.
void Pump();
// Handles messages until `done` holds or `ms` milliseconds have passed; returns done().
bool WaitFor(const std::function<bool()>& done, int ms = 10000);

// Runs a step on the application's thread every 20 ms, also while a modal loop runs.
class TDriver : public TObject {
public:
    explicit TDriver(std::function<void()> step);
    ~TDriver() override;

private:
    void Tick(TObject*);

    std::function<void()> FStep;
    TTimer* FTimer;
};

// The settings module for one test, on an empty settings key (removed again at the end).
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A slideshow window with a client area of this size (a preview-like window without a
    // parent, not shown), as the saver control creates one.
    TSaverForm* NewSaver(int clientWidth, int clientHeight);
    void Pump();
};

}  // namespace apptest
