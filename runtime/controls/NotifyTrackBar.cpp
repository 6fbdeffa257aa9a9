/*
 * Compares the position after each scroll or TBM_SETPOS message with FLastPosition and reports
 * only a difference. CreateWnd sets the starting point for that comparison.
 */
#include "runtime/controls/NotifyTrackBar.h"

#include <commctrl.h>

#include "classlib/core/ClassBuilder.h"

TClass TNotifyTrackBar::StaticClass()
{
    static const TClass meta = TClassBuilder<TNotifyTrackBar, TTrackBar>("TNotifyTrackBar")
                                   .Property("OnPositionChange", &TNotifyTrackBar::OnPositionChange)
                                   .Build();
    return meta;
}

void TNotifyTrackBar::CreateWnd()
{
    TTrackBar::CreateWnd();
    // The first key or drag that leaves the slider where the window put it is no change.
    FLastPosition = Position();
}

void TNotifyTrackBar::WndProc(TMessage& message)
{
    // The base handles the message first, so Position() below is the new one.
    TTrackBar::WndProc(message);
    if ((message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL || message.Msg == TBM_SETPOS) &&
        Position() != FLastPosition)
        PositionChanged();
}

void TNotifyTrackBar::PositionChanged()
{
    // Stored before the handler runs, so a handler that sets the same position again causes no
    // second report.
    FLastPosition = Position();
    if (OnPositionChange) OnPositionChange(this);
}
