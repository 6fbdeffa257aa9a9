/*
 * Keeps a track bar's settings in fields and mirrors them into the system window while there is
 * one. CreateParams turns some of them into window styles and CreateWnd sends the rest; later the
 * setters store a value and send it, or recreate the window when a style has to change. Moves by
 * the user and by the program meet in PositionMoved, which compares the window's position with
 * FPosition, the last one reported, before OnChange runs. DestroyWnd saves the position for the
 * next window.
 */
#include "classlib/controls/TrackBar.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/controls/SystemLibraries.h"
#include "classlib/core/ClassBuilder.h"

TClass TTrackBar::StaticClass()
{
    // The defaults repeat the initial values of the fields and what the constructor sets
    // (TabStop); change both together.
    static const TClass meta = TClassBuilder<TTrackBar, TWinControl>("TTrackBar")
                                   .Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency)
                                   .Default(1)
                                   .Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize)
                                   .Default(1)
                                   .Property("Max", &TTrackBar::Max, &TTrackBar::SetMax)
                                   .Default(10)
                                   .Property("Min", &TTrackBar::Min, &TTrackBar::SetMin)
                                   .Default(0)
                                   .Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation)
                                   .Default(trHorizontal)
                                   .Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize)
                                   .Default(2)
                                   .Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition)
                                   .Default(0)
                                   .Property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd)
                                   .Default(0)
                                   .Property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart)
                                   .Default(0)
                                   .Property("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop)
                                   .Default(true)
                                   .Property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength)
                                   .Default(20)
                                   .Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks)
                                   .Default(tmBottomRight)
                                   .Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle)
                                   .Default(tsAuto)
                                   .Property("OnChange", &TTrackBar::OnChange)
                                   .Build();
    return meta;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle({csDoubleClicks});
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // The track bar's window class exists once the common controls are loaded, so this comes
    // before the subclassing.
    EnsureCommonControls();
    CreateSubClass(params, TRACKBAR_CLASSA);
    // The window honours a selection range and a thumb length set by message just with these two
    // styles.
    params.Style |= TBS_ENABLESELRANGE | TBS_FIXEDLENGTH;
    params.Style |= FOrientation == trVertical ? TBS_VERT : TBS_HORZ;
    if (FTickMarks == tmTopLeft) params.Style |= TBS_TOP;  // TBS_LEFT for a vertical bar
    if (FTickMarks == tmBoth) params.Style |= TBS_BOTH;
    if (FTickStyle == tsNone) params.Style |= TBS_NOTICKS;
    // tsManual adds no style: the window then shows the end ticks and those set one by one.
    if (FTickStyle == tsAuto) params.Style |= TBS_AUTOTICKS;
}

void TTrackBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // Through the window's own procedure: the window is new, nothing moved.
    auto apply = [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        CallWindowProcA(DefWndProc(), Handle(), msg, wParam, lParam);
    };
    apply(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(FThumbLength), 0);
    // The range goes before the position, because the window cuts a position to its current range.
    // A new track bar has the range 0 to 100, so a position of 150 sent before a Max of 200 would
    // end as 100.
    apply(TBM_SETRANGEMIN, FALSE, FMin);
    apply(TBM_SETRANGEMAX, FALSE, FMax);
    apply(TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    apply(TBM_SETLINESIZE, 0, FLineSize);
    apply(TBM_SETPAGESIZE, 0, FPageSize);
    apply(TBM_SETSELSTART, FALSE, FSelStart);
    apply(TBM_SETSELEND, FALSE, FSelEnd);
    apply(TBM_SETPOS, TRUE, FPosition);
    // Takes over what the window made of the position, without running OnChange.
    FPosition = static_cast<int>(CallWindowProcA(DefWndProc(), Handle(), TBM_GETPOS, 0, 0));
}

void TTrackBar::DestroyWnd()
{
    FPosition = Position();  // kept for the next window
    TWinControl::DestroyWnd();
}

LRESULT TTrackBar::Send(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Without a window the setters' fields hold the values until CreateWnd sends them.
    if (!HandleAllocated()) return 0;
    return SendMessageA(Handle(), msg, wParam, lParam);
}

void TTrackBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: PositionMoved(); return;
    }
    TWinControl::Dispatch(message);
}

void TTrackBar::PositionMoved()
{
    const int position = Position();
    if (position == FPosition) return;
    // Stored before OnChange runs, so a handler that sets the position again is compared with the
    // new value, and setting the same one ends there.
    FPosition = position;
    Changed();
}

void TTrackBar::Changed()
{
    if (OnChange) OnChange(this);
}

int TTrackBar::Position() const
{
    if (!HandleAllocated()) return FPosition;
    return static_cast<int>(SendMessageA(const_cast<TTrackBar*>(this)->Handle(), TBM_GETPOS, 0, 0));
}

void TTrackBar::SetPosition(int value)
{
    if (!HandleAllocated()) {
        // While loading, Position may be read before Min and Max, so it is not cut to a range that
        // is not final. The check of FMin against FMax is needed because std::clamp is undefined
        // for a reversed range.
        if (!IsLoading() && FMin <= FMax) value = std::clamp(value, FMin, FMax);
        if (value == FPosition) return;
        FPosition = value;
        Changed();
        return;
    }
    // The window does the limiting here: 15 in a range of 0 to 10 becomes 10, and PositionMoved
    // reports 10, or nothing if the position was 10 already.
    Send(TBM_SETPOS, TRUE, value);
    PositionMoved();
}

void TTrackBar::SetMin(int value)
{
    if (value == FMin) return;
    FMin = value;
    Send(TBM_SETRANGEMIN, TRUE, value);
    // With a window, PositionMoved picks up a position the new range has pushed along. Without one
    // the same is done by hand: raising Min from 0 to 5 with the position at 3 moves it to 5 and
    // runs OnChange.
    if (HandleAllocated())
        PositionMoved();  // the window keeps the position in the new range
    else if (!IsLoading() && FMin <= FMax && FPosition < FMin)
        SetPosition(FMin);
}

void TTrackBar::SetMax(int value)
{
    if (value == FMax) return;
    FMax = value;
    Send(TBM_SETRANGEMAX, TRUE, value);
    if (HandleAllocated())
        PositionMoved();
    else if (!IsLoading() && FMin <= FMax && FPosition > FMax)
        SetPosition(FMax);
}

void TTrackBar::SetFrequency(int value)
{
    if (value == FFrequency) return;
    FFrequency = value;
    Send(TBM_SETTICFREQ, static_cast<WPARAM>(value), 0);
}

void TTrackBar::SetLineSize(int value)
{
    if (value == FLineSize) return;
    FLineSize = value;
    Send(TBM_SETLINESIZE, 0, value);
}

void TTrackBar::SetPageSize(int value)
{
    if (value == FPageSize) return;
    FPageSize = value;
    Send(TBM_SETPAGESIZE, 0, value);
}

void TTrackBar::SetSelStart(int value)
{
    if (value == FSelStart) return;
    FSelStart = value;
    Send(TBM_SETSELSTART, TRUE, value);
}

void TTrackBar::SetSelEnd(int value)
{
    if (value == FSelEnd) return;
    FSelEnd = value;
    Send(TBM_SETSELEND, TRUE, value);
}

void TTrackBar::ChangeScale(int multiplier, int divisor)
{
    TWinControl::ChangeScale(multiplier, divisor);
    // MulDiv rounds to the nearest whole number: a thumb of 20 scaled by 120/96 becomes 25.
    if (divisor != 0) SetThumbLength(MulDiv(FThumbLength, multiplier, divisor));
}

void TTrackBar::SetThumbLength(int value)
{
    if (value == FThumbLength) return;
    FThumbLength = value;
    Send(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(value), 0);
}

void TTrackBar::SetTick(int value) { Send(TBM_SETTIC, 0, value); }

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    // A bar of 150 by 45 becomes 45 by 150. While loading this is left out, since the description
    // gives the bounds itself. It comes before RecreateWnd so that the new window starts with the
    // turned bounds.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark value)
{
    if (value == FTickMarks) return;
    FTickMarks = value;
    // The tick side is a style chosen in CreateParams, so it takes a new window; DestroyWnd and
    // CreateWnd carry the position across.
    RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    if (value == FTickStyle) return;
    FTickStyle = value;
    RecreateWnd();
}
