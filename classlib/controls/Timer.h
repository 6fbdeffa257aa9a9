#pragma once
// TTimer: runs OnTimer every Interval milliseconds while Enabled, on the application's thread
// (through a hidden window's WM_TIMER).

#include <windows.h>

#include "classlib/controls/Messages.h"
#include "classlib/core/Component.h"
#include "classlib/core/Event.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // 0 stops the timer. Setting it starts the count again.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);

    TNotifyEvent OnTimer;

    // The longest time, in milliseconds, between two ticks of any running timer whose interval
    // is at most `maxInterval`, since the last call; starts counting again. How late a
    // program's animation steps come (under a long picture change, say) is told by this.
    static unsigned TakeLongestGap(unsigned maxInterval);

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& message);

    HWND FWindow = nullptr;
    unsigned FInterval = 1000;
    bool FEnabled = true;
    DWORD FLastTick = 0;  // 0: no tick since the timer was last started
    unsigned FLongestGap = 0;
};
