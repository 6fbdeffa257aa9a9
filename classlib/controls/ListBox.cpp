/*
 * Wraps the system LISTBOX window. Properties live in fields that CreateParams and CreateWnd turn
 * into styles and messages whenever a window is made, so they can be set before one exists. A
 * setter whose value is a creation style recreates the window; others send a message to the
 * existing one. FItems is told when the window comes and goes, and the box's notifications return
 * through Dispatch as clicks, measuring and owner drawing.
 */
#include "classlib/controls/ListBox.h"

#include <algorithm>

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/WideText.h"

TClass TCustomListBox::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCustomListBox, TWinControl>("TCustomListBox")
            .Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
            .Default(TBorderStyle::bsSingle)
            .Property("Color", &TCustomListBox::Color, &TCustomListBox::SetColor)
            .Default(clWindow)
            .Property("ParentColor", &TCustomListBox::ParentColor, &TCustomListBox::SetParentColor)
            .Default(false)
            .Property("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns)
            .Default(0)
            .Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight)
            .Default(false)
            .Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
            .Default(16)
            .Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems)
            // After Items in the description, so that the item exists.
            .Property("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
            .Default(-1)
            .Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted)
            .Default(false)
            .Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle)
            .Default(lbStandard)
            .Property("TabStop", &TCustomListBox::TabStop, &TCustomListBox::SetTabStop)
            .Default(true)
            .Property("OnDrawItem", &TCustomListBox::OnDrawItem)
            .Property("OnMeasureItem", &TCustomListBox::OnMeasureItem)
            .Build();
    return meta;
}

TClass TListBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TListBox, TCustomListBox>("TListBox").Build();
    return meta;
}

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), FItems(new TControlItems(this, ListBoxItemMessages)), FCanvas(new TControlCanvas(this))
{
    SetControlStyle({csDoubleClicks});
    SetBounds(0, 0, 121, 97);
    // TabStop, Color and ParentColor start with the values declared as defaults in StaticClass;
    // change both places together.
    SetTabStop(true);
    SetColor(clWindow);
    FParentColor = false;
}

TCustomListBox::~TCustomListBox()
{
    FCanvas->Free();
    FItems->Free();
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "LISTBOX");
    // LBS_NOTIFY makes the box report selection changes and double clicks, which Dispatch depends
    // on. LBS_HASSTRINGS makes owner-drawn boxes keep the item texts too, instead of just a value
    // per item.
    params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL;
    if (FSorted) params.Style |= LBS_SORT;
    if (FStyle == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
    if (FStyle == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
    // A multi-column list box scrolls sideways, hence the horizontal scroll bar.
    if (FColumns > 0) params.Style |= LBS_MULTICOLUMN | WS_HSCROLL;
    if (!FIntegralHeight) params.Style |= LBS_NOINTEGRALHEIGHT;
    if (FBorderStyle == TBorderStyle::bsSingle) {
        if (Ctl3D())
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
}

void TCustomListBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // An untouched height of 16 leaves a standard box with the row height the system chose.
    // Owner-drawn boxes are skipped because they ask for their height through CN_MEASUREITEM.
    if (FStyle == lbStandard && FItemHeight != 16)
        CallWindowProcA(DefWndProc(), Handle(), LB_SETITEMHEIGHT, 0, FItemHeight);
    UpdateColumnWidth();
    // The items are told last, when row height and column width are already set.
    FItems->WindowCreated(DefWndProc());
}

// The reverse of CreateWnd: the canvas handle and the items are dealt with while the window still
// exists, and the base class destroys it at the end.
void TCustomListBox::DestroyWnd()
{
    FCanvas->FreeHandle();
    FItems->WindowDestroying();
    TWinControl::DestroyWnd();
}

void TCustomListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The high word carries the notification code; codes other than these two are dropped
        // here.
        switch (HIWORD(message.WParam)) {
        case LBN_SELCHANGE: Click(); break;
        case LBN_DBLCLK: DblClick(); break;
        }
        return;
    case CN_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (item->itemID == static_cast<UINT>(-1)) return;  // an empty box taking the focus
        DrawOwnerItem(this, [this, item] {
            // The canvas works on the item's device context while the item is drawn, so DrawItem
            // and its FCanvas->Handle() paint into the row the system asked for.
            FCanvas->PaintOn(item->hDC, [this, item] {
                DrawItem(static_cast<int>(item->itemID), TRect(item->rcItem), OwnerDrawState(item->itemState));
                // Drawn after DrawItem, whose fill would wipe it out. It is added for rows painted
                // by an OnDrawItem handler as well.
                if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
            });
        });
        message.Result = 1;
        return;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
        // Items whose drawing failed get another chance when the items change: all of them,
        // since none was drawn since the failure.
        if (ControlState().Contains(csPaintFailed)) Invalidate();
        break;
    case CN_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        int height = FItemHeight;
        // Only the variable style asks per item. The height starts as FItemHeight, so a box
        // without an OnMeasureItem handler still reports a usable value.
        if (FStyle == lbOwnerDrawVariable) MeasureItem(static_cast<int>(item->itemID), height);
        item->itemHeight = static_cast<UINT>(height);
        message.Result = 1;
        return;
    }
    case CM_CTL3DCHANGED: RecreateWnd(); return;
    }
    TWinControl::Dispatch(message);
}

// An OnDrawItem handler replaces the whole drawing, background included; the code after it is the
// default look.
void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    HDC dc = FCanvas->Handle();
    const bool selected = state.Contains(odSelected);
    FCanvas->Brush()->SetColor(selected ? clHighlight : Color());
    FCanvas->FillRect(rect);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(selected ? clHighlightText : Font()->Color()));
    const std::string text = FItems->Get(index);
    RECT r = rect;
    r.left += 2;
    // DT_NOPREFIX shows an '&' in an item as it is, since list items have no access keys.
    DrawTextW(dc, WideText(text).c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TCustomListBox::MeasureItem(int index, int& height)
{
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::BoundsChanged()
{
    // Column width is derived from the control's width, so it is worked out again after each
    // change of bounds.
    TWinControl::BoundsChanged();
    UpdateColumnWidth();
}

void TCustomListBox::UpdateColumnWidth()
{
    // A width of 121 with 3 columns gives 40 pixels each. The minimum of 1 covers more columns
    // than pixels, where the division gives 0. Without a window nothing is sent, and CreateWnd
    // calls this again later.
    if (FColumns > 0 && HandleAllocated())
        SendMessageA(Handle(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, Width() / FColumns)), 0);
}

void TCustomListBox::SetSorted(bool value)
{
    if (value == FSorted) return;
    FSorted = value;
    // The items learn the new order before the window is rebuilt, because CreateParams reads
    // FSorted and sets LBS_SORT for the new window.
    FItems->SetSorted(value);
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    RecreateWnd();
}

int TCustomListBox::ItemHeight()
{
    // The box itself is asked because its real row height can differ from FItemHeight: CreateWnd
    // does not send the default of 16.
    if (FStyle == lbStandard && HandleAllocated()) return static_cast<int>(SendMessageA(Handle(), LB_GETITEMHEIGHT, 0, 0));
    return FItemHeight;
}

void TCustomListBox::SetItemHeight(int value)
{
    // Zero and negative heights are ignored, not clamped.
    if (value <= 0 || value == FItemHeight) return;
    FItemHeight = value;
    // Without a window the stored value is enough; it is applied when the window is created.
    if (!HandleAllocated()) return;
    if (FStyle == lbOwnerDrawVariable)
        RecreateWnd();  // every item is measured again
    else
        SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, value);
}

void TCustomListBox::SetColumns(int value)
{
    value = std::max(value, 0);
    if (value == FColumns) return;
    // Only the step between none and some columns changes the window style: 0 to 3 recreates the
    // window, 3 to 2 just sets a new column width. Negative values have already become 0.
    const bool styleChanges = (value == 0) != (FColumns == 0);
    FColumns = value;
    if (styleChanges)
        RecreateWnd();
    else
        UpdateColumnWidth();
}

void TCustomListBox::SetIntegralHeight(bool value)
{
    if (value == FIntegralHeight) return;
    FIntegralHeight = value;
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

int TCustomListBox::TopIndex()
{
    // Reading the position does not create a window; without one the answer is 0.
    return HandleAllocated() ? static_cast<int>(SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0)) : 0;
}

void TCustomListBox::SetTopIndex(int value)
{
    if (WindowAvailable(this)) SendMessageA(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(value), 0);
}

int TCustomListBox::ItemAtPos(POINT point)
{
    if (!WindowAvailable(this)) return -1;
    const LRESULT hit = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // For a point outside, the low word still names the nearest item, so the high word has to be
    // checked before the index is used.
    if (HIWORD(hit) != 0) return -1;  // outside every item
    return LOWORD(hit);
}

// The rectangle is in the box's client coordinates and reflects the present scroll position, so it
// should not be kept across scrolling. Without a window it is all zeros.
TRect TCustomListBox::ItemRect(int index)
{
    RECT r{};
    if (WindowAvailable(this)) SendMessageA(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return TRect(r);
}
