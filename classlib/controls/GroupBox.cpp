/*
 * Draws a captioned frame by hand and keeps the controls inside clear of it. CaptionHeight, taken
 * from the current font, drives both the frame position in Paint and the child area in
 * AlignControls, so the two agree only if a font change leads to realigning and repainting.
 * Dispatch sees to that, and also turns the caption's access key into a focus move to a control
 * inside.
 */
#include "classlib/controls/GroupBox.h"

#include "classlib/controls/Frame3D.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/WideText.h"

TClass TCustomGroupBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TCustomGroupBox, TCustomControl>("TCustomGroupBox")
                                   .Property("Caption", &TCustomGroupBox::Caption, &TCustomGroupBox::SetCaption)
                                   .Default("")
                                   .Build();
    return meta;
}

TClass TGroupBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TGroupBox, TCustomGroupBox>("TGroupBox").Build();
    return meta;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 105);
}

int TCustomGroupBox::CaptionHeight() { return FontLineHeight(Font()->Handle()); }

// Takes the caption line and a 2-pixel margin off the area before the base class aligns the
// children in it. With a caption height of 13, an area of (0, 0, 185, 105) becomes (2, 15, 183,
// 103).
void TCustomGroupBox::AlignControls(TRect& area)
{
    area.top += CaptionHeight();
    InflateRect(&area, -2, -2);
    TCustomControl::AlignControls(area);
}

void TCustomGroupBox::Paint()
{
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const int captionHeight = CaptionHeight();
    RECT frame = ClientRect();
    // The top edge runs through the middle of the caption line: a height of 13 puts it at 6.
    frame.top += captionHeight / 2;
    // Etched: a shadow ring with a light ring one pixel inside it, offset.
    if (Ctl3D()) {
        RECT outer = frame;
        outer.right -= 1;
        outer.bottom -= 1;
        Frame3D(dc, outer, clBtnShadow, clBtnShadow, 1);
        RECT inner = frame;
        inner.left += 1;
        inner.top += 1;
        Frame3D(dc, inner, clBtnHighlight, clBtnHighlight, 1);
    } else {
        Frame3D(dc, frame, clWindowFrame, clWindowFrame, 1);
    }
    const std::string caption = Caption();
    if (caption.empty()) return;
    RECT text{0, 0, 0, 0};
    // DT_CALCRECT only measures; the size is needed to clear the background before the text is
    // drawn.
    DrawTextW(dc, WideText(caption).c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    OffsetRect(&text, 8, 0);
    text.right += 2;  // a gap in the frame either side of the text
    text.left -= 1;
    canvas->Brush()->SetColor(Color());
    // Wipes out the piece of frame behind the caption, so it has to come after the frame and
    // before the text.
    canvas->FillRect(TRect(text));
    text.left += 1;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    DrawTextW(dc, WideText(caption).c_str(), -1, &text, DT_SINGLELINE);
}

void TCustomGroupBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
            // If no control inside can be found, the character goes on to the base class
            // unanswered.
            if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
                first->SetFocus();
                message.Result = 1;
                return;
            }
        }
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
        // The base class handles the change first; a new font may alter the caption height, so the
        // children are realigned before the repaint.
        TCustomControl::Dispatch(message);
        Realign();
        Invalidate();
        return;
    case CM_CTL3DCHANGED: Invalidate(); return;
    }
    TCustomControl::Dispatch(message);
}
