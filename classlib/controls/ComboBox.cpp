/*
 * Wraps the system combo box and keeps its settings in fields, so that the window can be made
 * again whenever a style bit changes. CreateParams and CreateWnd carry the fields, items and text
 * into a new window, and DestroyWnd lets the item list act before the old one goes. Notifications
 * come back through Dispatch and become Click, Change, DropDown and CloseUp. The edit part is a
 * separate window, so its procedure is replaced to report focus to the form. Sizes need care too:
 * the window's height includes the room for the list, while the control's height is the closed
 * one.
 */
#include "classlib/controls/ComboBox.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

TClass TCustomComboBox::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCustomComboBox, TWinControl>("TCustomComboBox")
            .Property("Color", &TCustomComboBox::Color, &TCustomComboBox::SetColor)
            .Default(clWindow)
            .Property("ParentColor", &TCustomComboBox::ParentColor, &TCustomComboBox::SetParentColor)
            .Default(false)
            .Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
            .Default(8)
            .Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
            .Stored(false)
            .Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
            .Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
            .Default(-1)
            .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
            .Default(0)
            .Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
            .Default(false)
            .Property("TabStop", &TCustomComboBox::TabStop, &TCustomComboBox::SetTabStop)
            .Default(true)
            .Property("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
            .Default("")
            .Property("OnChange", &TCustomComboBox::OnChange)
            .Property("OnCloseUp", &TCustomComboBox::OnCloseUp)
            .Property("OnDropDown", &TCustomComboBox::OnDropDown)
            .Build();
    return meta;
}

TClass TComboBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TComboBox, TCustomComboBox>("TComboBox")
                                   .Property("Style", &TComboBox::Style, &TComboBox::SetStyle)
                                   .Default(csDropDown)
                                   .Build();
    return meta;
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), FItems(new TControlItems(this, ComboBoxItemMessages))
{
    SetControlStyle({csSetCaption, csDoubleClicks, csFixedHeight});
    TWinControl::SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    FParentColor = false;
}

// The item list belongs to this control and is freed with it.
TCustomComboBox::~TCustomComboBox() { FItems->Free(); }

int TCustomComboBox::WindowHeight()
{
    // A simple combo box shows its list all the time, so its height already includes it.
    if (FStyle == csSimple) return Height();
    const int item = FItemHeight > 0 ? FItemHeight : FontLineHeight(Font()->Handle()) + 2;
    // With a closed height of 21, items of 16 and a count of 8, the window gets 21 + 128 + 2 = 151
    // pixels.
    return Height() + item * FDropDownCount + 2;
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "COMBOBOX");
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (FStyle) {
    case csDropDown: params.Style |= CBS_DROPDOWN; break;
    case csSimple: params.Style |= CBS_SIMPLE; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    }
    if (FSorted) params.Style |= CBS_SORT;
    params.Height = WindowHeight();
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    HWND window = Handle();
    // These calls go straight to the system's window procedure and so do not pass through the
    // control's own message handling.
    CallWindowProcA(DefWndProc(), window, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    CallWindowProcA(DefWndProc(), window, CB_SETMINVISIBLE, static_cast<WPARAM>(FDropDownCount), 0);
    if (FItemHeight > 0) CallWindowProcA(DefWndProc(), window, CB_SETITEMHEIGHT, 0, FItemHeight);
    // The text is copied before the items are put into the window, so that whatever filling the
    // list does to FText, the earlier text can be put back below.
    const std::string text = FText;
    FItems->WindowCreated(DefWndProc());
    if (FStyle != csDropDownList && !text.empty()) SetWindowTextA(window, text.c_str());
    // The edit part exists only once the combo box window does, so it is hooked here for each new
    // window.
    WatchEditPart();
}

void TCustomComboBox::DestroyWnd()
{
    // The items are told first, while the window and its contents can still be read.
    FItems->WindowDestroying();
    TWinControl::DestroyWnd();
}

namespace {

// The edit part of a combo box is a window of its own: when it takes the focus, the form must
// learn that the combo box has it.
constexpr const char* kEditPartOwner = "SkyvaneComboBox";
// Both properties sit on the edit window itself: its procedure is a plain function and finds the
// control and the earlier procedure through them.
constexpr const char* kEditPartProc = "SkyvaneComboBoxEditProc";

LRESULT CALLBACK EditPartWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* combo = static_cast<TCustomComboBox*>(GetPropA(window, kEditPartOwner));
    auto original = reinterpret_cast<WNDPROC>(GetPropA(window, kEditPartProc));
    if (msg == WM_SETFOCUS && combo) {
        // An exception must not leave a window procedure and pass through the system's code, so it
        // is handled here.
        try {
            TCustomForm* form = GetParentForm(combo);
            // When the form does not accept the change, the message stops here and the edit part
            // does not act on the focus.
            if (form && !form->SetFocusedControl(combo)) return 0;
        } catch (...) {
            Application->HandleException(combo);
        }
    }
    if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets. The earlier procedure is put back and
        // the properties removed, while the local copy still serves the final call below.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(window, kEditPartOwner);
        RemovePropA(window, kEditPartProc);
    }
    return CallWindowProcA(original, window, msg, wParam, lParam);
}

}  // namespace

void TCustomComboBox::WatchEditPart()
{
    // A drop-down list has no edit part to watch.
    if (FStyle == csDropDownList) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(Handle(), &info) || !info.hwndItem || info.hwndItem == Handle()) return;
    SetPropA(info.hwndItem, kEditPartOwner, this);
    SetPropA(info.hwndItem, kEditPartProc,
             reinterpret_cast<HANDLE>(GetWindowLongPtrA(info.hwndItem, GWLP_WNDPROC)));
    // The procedure is replaced last, because EditPartWndProc needs both properties from its first
    // message on.
    SetWindowLongPtrA(info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditPartWndProc));
}

void TCustomComboBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case CBN_SELCHANGE:
            // Picking an item runs Click and then Change, while typing in the edit part runs
            // Change alone.
            Click();
            Change();
            break;
        case CBN_EDITCHANGE: Change(); break;
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        }
        return;
    }
    TWinControl::Dispatch(message);
}

void TCustomComboBox::Change()
{
    // The event may be unset, so it is tested before the call; DropDown and CloseUp do the same.
    if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::StoreText(const std::string& value)
{
    if (FStyle != csDropDownList) {
        TWinControl::StoreText(value);
        return;
    }
    // In a drop-down list the text can only be that of an item, so setting it selects the item
    // that IndexOf finds.
    FItems->SetItemIndex(FItems->IndexOf(value));
}

std::string TCustomComboBox::GetText() const
{
    // Only a drop-down list without a window needs the lines below: its text is then that of the
    // selected item, or empty when none is selected.
    if (FStyle != csDropDownList || HandleAllocated()) return TWinControl::GetText();
    const int index = FItems->ItemIndex();
    return index >= 0 ? FItems->Get(index) : std::string();
}

void TCustomComboBox::Clear()
{
    FItems->Clear();
    SetText("");
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height)
{
    // Without a window the bounds are just stored, and CreateParams works out the window's height
    // from them later.
    if (!HandleAllocated() || FStyle == csSimple) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    // The system keeps the closed height; the window's height is the room of the list.
    if (left == Left() && top == Top() && width == Width()) return;
    // The height asked for is not used: SetBounds(8, 8, 145, 300) can move the control but does
    // not make it taller. A negative width becomes 0.
    SetWindowPos(Handle(), nullptr, left, top, std::max(width, 0), WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    // This path does not go through the inherited SetBounds, so an aligned control asks for its
    // new layout here.
    if (Align() != alNone) RequestAlign();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    // The kind of combo box is fixed by its CBS_ style when the window is made, so a change needs
    // a new window.
    RecreateWnd();
}

void TCustomComboBox::SetSorted(bool value)
{
    if (value == FSorted) return;
    FSorted = value;
    // The item list learns the new order before the window is made again, since CreateWnd fills
    // the new window from it.
    FItems->SetSorted(value);
    RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int value)
{
    // At least one row must show, so 0 or a negative count becomes 1.
    value = std::max(value, 1);
    if (value == FDropDownCount) return;
    FDropDownCount = value;
    if (!HandleAllocated()) return;
    SendMessageA(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(value), 0);
    // The room for the list is part of the window's height, so it has to follow the count: with a
    // closed height of 21 and items of 16, going from 8 rows to 12 takes it from 151 to 215.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), WindowHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TCustomComboBox::ItemHeight()
{
    // A live window is asked for its real item height; the field and the font serve only until
    // there is one.
    if (HandleAllocated()) return static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, 0, 0));
    return FItemHeight > 0 ? FItemHeight : FontLineHeight(Font()->Handle());
}

void TCustomComboBox::SetItemHeight(int value)
{
    // Zero and negative heights are ignored, so a height once set can be changed but not returned
    // to the one taken from the font.
    if (value <= 0 || value == FItemHeight) return;
    FItemHeight = value;
    if (HandleAllocated()) SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, value);
}

void TCustomComboBox::SetMaxLength(int value)
{
    // Negative lengths become 0, which CB_LIMITTEXT takes as the system's own maximum and not as
    // an empty field.
    value = std::max(value, 0);
    if (value == FMaxLength) return;
    FMaxLength = value;
    if (HandleAllocated()) SendMessageA(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

bool TCustomComboBox::DroppedDown()
{
    // The window test comes first, so asking does not create a window, and a control without one
    // counts as closed.
    return HandleAllocated() && SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value)
{
    if (WindowAvailable(this)) SendMessageA(Handle(), CB_SHOWDROPDOWN, value, 0);
}
