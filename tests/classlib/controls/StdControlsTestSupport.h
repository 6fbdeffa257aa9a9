#pragma once
// What the tests of the standard controls share: the started application, a shown form per
// test, message pumping, recorded message sequences and simulated input.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Form.h"
#include "tests/support/Screenshots.h"

// Starts the application once (common controls, its window). An exception that reaches a
// window procedure becomes a test failure instead of a message box.
void StartTestApplication();

// Handles every queued message.
void Pump();
// Handles messages until `done` holds or `ms` milliseconds have passed; returns done().
bool WaitFor(const std::function<bool()>& done, int ms = 5000);

// A message as a control's WndProc saw it.
struct TSeenMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// A control that records the messages its WndProc sees (all of them, or those `Watch` keeps).
template <class Base>
class TRecording : public Base {
public:
    using Base::Base;

    std::vector<TSeenMessage> Seen;
    std::function<bool(const TMessage&)> Watch;

    void WndProc(TMessage& message) override
    {
        if (!Watch || Watch(message)) Seen.push_back({message.Msg, message.WParam, message.LParam});
        Base::WndProc(message);
    }
    // The recorded messages with number `msg`, as (WParam) values.
    std::vector<WPARAM> WParams(UINT msg) const
    {
        std::vector<WPARAM> values;
        for (const auto& m : Seen)
            if (m.Msg == msg) values.push_back(m.WParam);
        return values;
    }
    // The notification codes (high word of WParam) of the recorded messages `msg`.
    std::vector<WORD> Codes(UINT msg) const
    {
        std::vector<WORD> codes;
        for (const auto& m : Seen)
            if (m.Msg == msg) codes.push_back(HIWORD(m.WParam));
        return codes;
    }
    size_t Count(UINT msg) const
    {
        size_t n = 0;
        for (const auto& m : Seen) n += m.Msg == msg;
        return n;
    }
};

// Counts the runs of a notify event.
class TEventCounter {
public:
    int Count = 0;
    std::vector<TObject*> Senders;
    void Handle(TObject* sender)
    {
        ++Count;
        Senders.push_back(sender);
    }
    TNotifyEvent Event() { return TNotifyEvent(this, &TEventCounter::Handle); }
};

// A form of 400 x 300 shown for each test and freed after it.
class TStdControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the form and makes it the active window, so that its controls can take the focus.
    void ShowForm();

    TForm* Form = nullptr;
};

// Keys as the message loop would get them from the keyboard (posted to the focused window).
void PostKey(HWND window, WORD vk);
void PostChar(HWND window, char ch);
// Alt + letter.
void PostSysChar(HWND window, char ch);
// A real key press through the system's input queue (reaches the focused window).
void SendKey(WORD vk, bool shift = false);
// Replaces an edit's text as the user would: focus, select all, delete, then type `text`.
void TypeText(TCustomEdit* edit, const std::string& text);

// A click (left, or right) at a point of the window's client area, through the system's input
// queue.
void ClickAt(HWND window, int x, int y, bool right = false);

// Screenshots under the build folder, as every test program takes them.
using testsupport::SaveWindowImage;
using testsupport::ScreenshotPath;
