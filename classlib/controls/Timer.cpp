/*
 * Turns the WM_TIMER messages of a hidden window into OnTimer calls. The constructor makes the
 * window and starts the timer; both setters restart it through UpdateTimer. Messages come back
 * through WndProc, which calls the virtual Timer.
 */
#include "classlib/controls/Timer.h"

#include "classlib/controls/AllocateHWnd.h"
#include "classlib/controls/Application.h"
#include "classlib/core/ClassBuilder.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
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
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    // Starts counting at once, with the field defaults of enabled and 1000 milliseconds.
    UpdateTimer();
}

TTimer::~TTimer()
{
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
    // Stopping first covers both uses: a disabled timer or a zero interval ends here, and
    // otherwise the count starts afresh.
    KillTimer(FWindow, kTimerId);
    if (FEnabled && FInterval > 0 && !SetTimer(FWindow, kTimerId, FInterval, nullptr))
        throw EInvalidOperation("Not enough timers available for " + (Name().empty() ? ClassName() : Name()));
}

void TTimer::WndProc(TMessage& message)
{
    if (message.Msg == WM_TIMER) {
        // An exception must not travel through the system's message dispatch, so it ends here and
        // goes to the application's handler.
        try {
            Timer();
        } catch (...) {
            Application->HandleException(this);
        }
        return;
    }
    message.Result = DefWindowProcA(FWindow, message.Msg, message.WParam, message.LParam);
}

void TTimer::Timer()
{
    // A tick that arrives during destruction runs no handler.
    if (OnTimer && !IsDestroying()) OnTimer(this);
}
