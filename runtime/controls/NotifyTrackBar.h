#pragma once
// TNotifyTrackBar: a track bar that reports each real change of its position, whether the
// user moved the slider (a reflected scroll) or the program set Position (TBM_SETPOS), while
// the window exists. A scroll that leaves the position where it was reports nothing; so does
// a position set while there is no window (the window starts from it, nothing moved).

#include "classlib/controls/TrackBar.h"

class TNotifyTrackBar : public TTrackBar {
public:
    explicit TNotifyTrackBar(TComponent* owner) : TTrackBar(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;

    TNotifyEvent OnPositionChange;

protected:
    void CreateWnd() override;
    // The position moved: remembers it, then runs OnPositionChange.
    virtual void PositionChanged();

    // The position last reported (or the one the window started from); -1 before either.
    int LastPosition() const { return FLastPosition; }

private:
    int FLastPosition = -1;
};
