/*
 * Measures and paints a text directly on the parent. TextFlags turns the properties into DrawText
 * flags for both AdjustBounds and Paint, so the measured size matches what is drawn. Setters that
 * affect the text's extent call AdjustBounds, while those that only move the text inside the label
 * just repaint. Dispatch does the same for caption and font changes, and passes the focus to
 * FFocusControl when the access key is typed.
 */
#include "classlib/controls/Label.h"

#include <algorithm>

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/WideText.h"

TClass TCustomLabel::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCustomLabel, TGraphicControl>("TCustomLabel")
            .Property("Caption", &TCustomLabel::Caption, &TCustomLabel::SetCaption)
            .Default("")
            .Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
            .Default(taLeftJustify)
            .Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
            .Default(true)
            .Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
            .Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout)
            .Default(tlTop)
            .Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
            .Default(true)
            .Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
            .Default(false)
            .Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap)
            .Default(false)
            .Build();
    return meta;
}

TClass TLabel::StaticClass()
{
    static const TClass meta = TClassBuilder<TLabel, TCustomLabel>("TLabel").Build();
    return meta;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 65, 17);
}

// AdjustBounds does nothing while the label is loading, so the size is worked out here, once
// caption, font and wrapping have their final values.
void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // Drops the pointer when the control is removed, so that the access key never reaches a freed
    // object. SetFocusControl asks for this notification.
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

UINT TCustomLabel::TextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    return flags;
}

void TCustomLabel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT area = ClientRect();
    if (!FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(TRect(area));
    }
    HDC dc = canvas->Handle();
    const std::string text = Caption();
    const UINT flags = TextFlags();
    if (FLayout != tlTop) {
        // The height of the text decides where its first line starts.
        RECT measured = area;
        // Measured with the label's own width, so wrapped lines break as they will when drawn. An
        // empty caption is measured as a space to get the height of one line.
        DrawTextW(dc, WideText(text.empty() ? " " : text).c_str(), -1, &measured, flags | DT_CALCRECT);
        const int free = (area.bottom - area.top) - (measured.bottom - measured.top);
        // With a 40-pixel area and 13 pixels of text, free is 27: centred text starts 13 pixels
        // down, bottom text 27. Text taller than the label makes free negative and starts above
        // the top edge.
        area.top += FLayout == tlCenter ? free / 2 : free;
    }
    SetBkMode(dc, TRANSPARENT);
    if (!Enabled()) {
        // Engraved: a light copy one pixel lower right, the shadow colour on top.
        RECT shifted = area;
        // Only the light copy is drawn in this branch; the shadow-coloured one comes from the
        // DrawTextW shared with enabled labels and has to follow it to lie on top.
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextW(dc, WideText(text).c_str(), -1, &shifted, flags);
        SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
        SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    DrawTextW(dc, WideText(text).c_str(), -1, &area, flags);
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || IsLoading()) return;
    // The label has no window of its own, so the text is measured on the screen's device context.
    // The old font is selected back before that context is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    // With wrapping the width is fixed and only the height is calculated; without it the rectangle
    // starts at 0 and grows to the widest line.
    RECT r{0, 0, FWordWrap ? Width() : 0, 0};
    const std::string text = Caption();
    DrawTextW(dc, WideText(text.empty() ? " " : text).c_str(), -1, &r, TextFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int width = FWordWrap ? Width() : r.right - r.left;
    const int height = r.bottom - r.top;
    int left = Left();
    // Keeps the aligned edge in place. A label at left 10, 65 wide, whose text needs 45, moves to
    // 30 when right-aligned (right edge still 75) and to 20 when centred.
    if (!FWordWrap && FAlignment == taRightJustify) left += Width() - width;
    if (!FWordWrap && FAlignment == taCenter) left += (Width() - width) / 2;
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        AdjustBounds();
        // Needed even after AdjustBounds: a new text may have the same size, or AutoSize may be
        // off, and then the bounds do not change.
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // Without ShowAccelChar an '&' is plain text and marks no key, so the character is not
        // compared. Result stays untouched unless the focus was really passed on.
        if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<char>(message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            message.Result = 1;
        }
        return;
    }
    TGraphicControl::Dispatch(message);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    // Alignment does not change the extent of the text, so there is nothing to measure again.
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Switching AutoSize off leaves the label at its present size, since AdjustBounds then returns
    // at once.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    // Turning wrapping on keeps the present width and lets the height follow; turning it off lets
    // the width follow the text again.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value)
{
    if (value == FTransparent) return;
    FTransparent = value;
    auto style = ControlStyle();
    // csOpaque has to follow the flag, because Paint fills the background only when the label is
    // not transparent.
    if (value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    // An '&' shown as text takes up width, while one that marks a key does not.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value)
{
    if (value == FFocusControl) return;
    // The old control's notification is withdrawn before the pointer is replaced; afterwards there
    // would be no way to reach it.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}
