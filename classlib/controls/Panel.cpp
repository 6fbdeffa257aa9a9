#include "classlib/controls/Panel.h"

#include <algorithm>

#include "classlib/controls/Frame3D.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/WideText.h"

TClass TCustomPanel::StaticClass()
{
    // The defaults repeat the field initialisers in the header and, for Color and ParentColor, the
    // constructor; change them together.
    static const TClass meta = TClassBuilder<TCustomPanel, TCustomControl>("TCustomPanel")
                                   .Property("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption)
                                   .Default("")
                                   .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
                                   .Default(taCenter)
                                   .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
                                   .Default(bvNone)
                                   .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
                                   .Default(bvRaised)
                                   .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
                                   .Default(1)
                                   .Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
                                   .Default(TBorderStyle::bsNone)
                                   .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
                                   .Default(0)
                                   .Property("Color", &TCustomPanel::Color, &TCustomPanel::SetColor)
                                   .Default(clBtnFace)
                                   .Property("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor)
                                   .Default(false)
                                   .Build();
    return meta;
}

TClass TPanel::StaticClass()
{
    static const TClass meta = TClassBuilder<TPanel, TCustomPanel>("TPanel").Build();
    return meta;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    FParentColor = false;
}

void TCustomPanel::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // The system draws this border outside the client area, so ClientRect already leaves it out
    // and FrameWidth does not count it.
    if (FBorderStyle == TBorderStyle::bsSingle) {
        if (Ctl3D())
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
}

// A bvSpace bevel counts like a drawn one. With a border width of 3, a bevel width of 2 and both
// bevels set, the frame is 3 + 2 + 2 = 7 pixels on each side.
int TCustomPanel::FrameWidth() const
{
    int width = FBorderWidth;
    if (FBevelOuter != bvNone) width += FBevelWidth;
    if (FBevelInner != bvNone) width += FBevelWidth;
    return width;
}

void TCustomPanel::AlignControls(TRect& area)
{
    const int frame = FrameWidth();
    // The area must shrink before the inherited call, which places the children in what it is
    // given.
    InflateRect(&area, -frame, -frame);
    TCustomControl::AlignControls(area);
}

void TCustomPanel::Paint()
{
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    RECT r = ClientRect();
    auto bevel = [&](TPanelBevel kind) {
        if (kind == bvNone) return;
        if (kind == bvSpace) {
            InflateRect(&r, -FBevelWidth, -FBevelWidth);
            return;
        }
        const bool raised = kind == bvRaised;
        Frame3D(dc, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
    };
    bevel(FBevelOuter);
    // The border between the bevels has the panel's colour.
    InflateRect(&r, -FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(TRect(r));
    const std::string caption = Caption();
    if (caption.empty()) return;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    DrawTextW(dc, WideText(caption).c_str(), -1, &r, flags);
}

void TCustomPanel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        TCustomControl::Dispatch(message);
        Invalidate();
        return;
    case CM_CTL3DCHANGED:
        // CreateParams looks at Ctl3D only for a single border, so other panels keep their window.
        if (FBorderStyle == TBorderStyle::bsSingle) RecreateWnd();
        return;
    }
    TCustomControl::Dispatch(message);
}

void TCustomPanel::SetBevelInner(TPanelBevel value)
{
    if (value == FBevelInner) return;
    FBevelInner = value;
    // Going to or from bvNone changes the frame width, so the children have to move too.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value)
{
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // A bevel is at least one pixel wide: 0 is stored as 1. To have no bevel, set its kind to
    // bvNone.
    value = std::max(value, 1);
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    // A negative width would shrink the frame and could push children over the bevels.
    value = std::max(value, 0);
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is a window style that CreateParams sets, so it takes effect through a new
    // window.
    RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}
