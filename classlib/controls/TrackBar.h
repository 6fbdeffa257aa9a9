#pragma once
// TTrackBar: the system's track bar ("msctls_trackbar32"), subclassed.
//
// Range, position, tick frequency, line and page size, selection and thumb length live in the
// window while there is one (set through TBM_* messages that the control's WndProc sees) and
// in the control otherwise. The user's moves arrive as CN_HSCROLL or CN_VSCROLL; OnChange
// runs whenever the position is another than the one last reported, whether the user or the
// program moved it.

#include "classlib/controls/WinControl.h"

enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
template <>
struct TTypeInfoOf<TTrackBarOrientation> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TTrackBarOrientation>("TTrackBarOrientation", {"trHorizontal", "trVertical"});
    }
};

// Where the ticks are: below (or right of) the slider, above (or left of) it, or both.
enum TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };
template <>
struct TTypeInfoOf<TTickMark> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TTickMark>("TTickMark", {"tmBottomRight", "tmTopLeft", "tmBoth"});
    }
};

// tsAuto: a tick every Frequency positions; tsManual: the ends and those set with SetTick.
enum TTickStyle : std::uint8_t { tsNone, tsAuto, tsManual };
template <>
struct TTypeInfoOf<TTickStyle> {
    static const TTypeInfo* Get() { return EnumerationType<TTickStyle>("TTickStyle", {"tsNone", "tsAuto", "tsManual"}); }
};

class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // Kept within Min and Max by the window.
    int Position() const;
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    // Positions an arrow key moves; Page Up and Page Down move PageSize.
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    // Turning the bar also turns its bounds (width and height change places).
    void SetOrientation(TTrackBarOrientation value);
    // A range shown along the channel (nothing when SelEnd <= SelStart).
    int SelStart() const { return FSelStart; }
    void SetSelStart(int value);
    int SelEnd() const { return FSelEnd; }
    void SetSelEnd(int value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int value);
    // A tick at `value` (tsManual).
    void SetTick(int value);

    TNotifyEvent OnChange;

protected:
    // The thumb grows with the bar.
    void ChangeScale(int multiplier, int divisor) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    // The position moved; runs OnChange.
    virtual void Changed();

private:
    LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam);
    // Takes the window's position; reports it when it moved.
    void PositionMoved();

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTrackBarOrientation FOrientation = trHorizontal;
    int FSelStart = 0;
    int FSelEnd = 0;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int FThumbLength = 20;
};
