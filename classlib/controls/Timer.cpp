/*
 * Gives each timer a message-only window and turns that window's WM_TIMER messages into OnTimer
 * calls. Enabling it or changing the interval goes through UpdateTimer, which restarts the system
 * timer; a tick then passes from WndProc to Timer. WndProc also measures the time between ticks,
 * and TakeLongestGap collects it from the shared list of live timers.
 */
#include "classlib/controls/Timer.h"

#include "classlib/controls/AllocateHWnd.h"
#include "classlib/controls/Application.h"
#include "classlib/core/ClassBuilder.h"

#include <algorithm>
#include <vector>

namespace {
constexpr UINT_PTR kTimerId = 1;

std::vector<TTimer*>& LiveTimers()
{
    static std::vector<TTimer*> timers;
    return timers;
}
}  // namespace

unsigned TTimer::TakeLongestGap(unsigned maxInterval)
{
    unsigned longest = 0;
    for (TTimer* timer : LiveTimers()) {
        if (timer->FInterval > maxInterval) continue;
        longest = std::max(longest, timer->FLongestGap);
        timer->FLongestGap = 0;
    }
    return longest;
}

TClass TTimer::StaticClass()
{
    static const TClass meta = TClassBuilder<TTimer, TComponent>("TTimer")
                                   .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                   .Default(true)
                                   .Property("Interval", &TTimer::Interval, &TTimer::SetInterval)
                                   .Default(1000u)
                                   .Property("OnTimer", &TTimer::OnTimer)
                                   .Build();
    return meta;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); }, THiddenWindowKind::MessageOnly);
    UpdateTimer();
    // Joins the list last, so a throw from UpdateTimer leaves no pointer to an unfinished timer
    // there.
    LiveTimers().push_back(this);
}

TTimer::~TTimer()
{
    auto& timers = LiveTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    KillTimer(FWindow, kTimerId);
    DeallocateHWnd(FWindow);
}

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval) return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    KillTimer(FWindow, kTimerId);
    // Time spent stopped must not count as a gap, so the next tick just sets a new starting point.
    FLastTick = 0;
    if (FEnabled && FInterval > 0 && !SetTimer(FWindow, kTimerId, FInterval, nullptr))
        throw EInvalidOperation("Not enough timers available for " + (Name().empty() ? ClassName() : Name()));
}

void TTimer::WndProc(TMessage& message)
{
    if (message.Msg == WM_TIMER) {
        const DWORD now = GetTickCount();
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        if (FLastTick) FLongestGap = std::max<unsigned>(FLongestGap, now - FLastTick);
        FLastTick = now;
        try {
            Timer();
        } catch (...) {
            // An exception must not leave a window procedure, so it is handed to the application
            // here.
            Application->HandleException(this);
        }
        return;
    }
    message.Result = DefWindowProcA(FWindow, message.Msg, message.WParam, message.LParam);
}

void TTimer::Timer()
{
    if (OnTimer && !IsDestroying()) OnTimer(this);
}
