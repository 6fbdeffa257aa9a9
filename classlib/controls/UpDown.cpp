/*
 * Wraps the system's up-down control and ties it to an associate, the window's buddy, which shows
 * the position. Settings are held in fields and sent to the window while it exists; those that are
 * creation styles make it anew through RecreateWnd. A click arrives in two parts: CN_NOTIFY asks
 * CanChange and records the step in FLastDelta, then the scroll message stores the new position
 * and calls Click. The associate is not owned; Notification drops the pointer when it is removed.
 */
#include "classlib/controls/UpDown.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/controls/SystemLibraries.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// Limits before narrowing: 40000 becomes 32767, where a bare cast would wrap round to -25536.
short Cut16(int value) { return static_cast<short>(std::clamp(value, -32768, 32767)); }

}  // namespace

TClass TCustomUpDown::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCustomUpDown, TWinControl>("TCustomUpDown")
            .Property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton)
            .Default(udRight)
            .Property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys)
            .Default(true)
            .Property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate)
            .Property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement)
            .Default(1)
            .Property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax)
            .Default(100)
            .Property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin)
            .Default(0)
            .Property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation)
            .Default(udVertical)
            .Property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition)
            .Default(0)
            .Property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands)
            .Default(true)
            .Property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap)
            .Default(false)
            .Property("OnChanging", &TCustomUpDown::OnChanging)
            .Property("OnClick", &TCustomUpDown::OnClick)
            .Build();
    return meta;
}

TClass TUpDown::StaticClass()
{
    static const TClass meta = TClassBuilder<TUpDown, TCustomUpDown>("TUpDown").Build();
    return meta;
}

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle({csDoubleClicks, csFixedWidth});
    SetBounds(0, 0, 17, 25);
}

void TCustomUpDown::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Registers the window class that CreateSubClass builds on, so it comes first.
    EnsureCommonControls();
    CreateSubClass(params, UPDOWN_CLASSA);
    // Makes the window write its position into the buddy's text.
    params.Style |= UDS_SETBUDDYINT;
    if (FArrowKeys) params.Style |= UDS_ARROWKEYS;
    if (FWrap) params.Style |= UDS_WRAP;
    if (FOrientation == udHorizontal) params.Style |= UDS_HORZ;
    if (!FThousands) params.Style |= UDS_NOTHOUSANDS;
}

void TCustomUpDown::CreateWnd()
{
    TWinControl::CreateWnd();
    HWND window = Handle();
    auto apply = [&](UINT msg, WPARAM wParam, LPARAM lParam) { CallWindowProcA(DefWndProc(), window, msg, wParam, lParam); };
    // The low word carries the maximum and the high word the minimum, so 0 to 100 is sent as
    // 0x00000064.
    apply(UDM_SETRANGE, 0, MAKELPARAM(FMax, FMin));
    // A single entry starting at 0 seconds gives the same step however long the arrow is held.
    UDACCEL accel{0, static_cast<UINT>(FIncrement)};
    apply(UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    // The buddy must be attached before the position is set, or the number would not be written
    // into it.
    AttachBuddy();
    // The associate shows the position from the start.
    apply(UDM_SETPOS, 0, MAKELPARAM(FPosition, 0));
}

void TCustomUpDown::DestroyWnd()
{
    // Read before the base call, while the window can still be asked.
    FPosition = Position();  // kept for the next window
    TWinControl::DestroyWnd();
}

void TCustomUpDown::AttachBuddy()
{
    if (!HandleAllocated()) return;
    HWND buddy = nullptr;
    // Handle() is asked for when the associate has a window or could make one now. Otherwise the
    // null buddy detaches whatever was attached before.
    if (FAssociate && WindowAvailable(FAssociate)) buddy = FAssociate->Handle();
    SendMessageA(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
}

void TCustomUpDown::PlaceBesideAssociate()
{
    // Left and Top are relative to the parent, so the places can be compared when both controls
    // share one. Loading keeps the described bounds.
    if (!FAssociate || FAssociate->Parent() != Parent() || IsLoading()) return;
    // For an associate at left 50, 100 wide, udRight gives 150; udLeft with an up-down 17 wide
    // gives 33.
    const int left = FAlignButton == udRight ? FAssociate->Left() + FAssociate->Width() : FAssociate->Left() - Width();
    SetBounds(left, FAssociate->Top(), Width(), FAssociate->Height());
}

void TCustomUpDown::SetAssociate(TWinControl* value)
{
    if (value == this) throw EInvalidOperation("An up-down cannot be its own associate (" + Name() + ")");
    if (value == FAssociate) return;
    // The request for notice moves from the old associate to the new one, so that freeing a
    // control no longer attached does not concern this one.
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    FAssociate = value;
    if (value) value->FreeNotification(this);
    AttachBuddy();
    PlaceBesideAssociate();
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FAssociate) {
        // Cleared here because the component is going away and the pointer would dangle. The
        // window is told to let go of its buddy too, unless this control is itself being
        // destroyed.
        FAssociate = nullptr;
        if (HandleAllocated() && !IsDestroying()) SendMessageA(Handle(), UDM_SETBUDDY, 0, 0);
    }
}

void TCustomUpDown::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        // Sent before the position changes; a nonzero result makes the window refuse the move.
        if (header->code == UDN_DELTAPOS) {
            const bool allowed = CanChange();
            // A refused move still ends in a scroll message: it clicks nothing.
            FLastDelta = allowed ? reinterpret_cast<NMUPDOWN*>(message.LParam)->iDelta : 0;
            message.Result = allowed ? 0 : 1;
        }
        return;
    }
    case CN_HSCROLL:
    case CN_VSCROLL:
        // Requires a recorded step, so scroll messages that follow no accepted move click nothing.
        if (LOWORD(message.WParam) == SB_THUMBPOSITION && FLastDelta != 0) {
            // Stored before Click, so the field already holds the new position when the handler
            // runs.
            FPosition = Position();
            Click(FLastDelta > 0 ? btNext : btPrev);
            // Uses up the step: one accepted move gives one click.
            FLastDelta = 0;
        }
        return;
    }
    TWinControl::Dispatch(message);
}

bool TCustomUpDown::CanChange()
{
    // Starts as true, so moves are allowed when there is no handler or the handler leaves the
    // value alone.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomUpDown::Click(TUDBtnType button)
{
    if (OnClick) OnClick(this, button);
}

short TCustomUpDown::Position()
{
    // The low word is the position; the high word, an error flag, is dropped.
    if (!HandleAllocated()) return FPosition;
    // With an associate the window reads the number shown in it.
    return static_cast<short>(LOWORD(SendMessageA(Handle(), UDM_GETPOS, 0, 0)));
}

void TCustomUpDown::SetPosition(int value)
{
    // Cut to 16 bits here, not to Min and Max.
    FPosition = Cut16(value);
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETPOS, 0, MAKELPARAM(FPosition, 0));
}

void TCustomUpDown::SetMin(int value)
{
    FMin = Cut16(value);
    // The message carries both ends, so the unchanged one is sent along.
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE, 0, MAKELPARAM(FMax, FMin));
}

void TCustomUpDown::SetMax(int value)
{
    FMax = Cut16(value);
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE, 0, MAKELPARAM(FMax, FMin));
}

void TCustomUpDown::SetIncrement(int value)
{
    if (value == FIncrement) return;
    FIncrement = value;
    if (!HandleAllocated()) return;
    UDACCEL accel{0, static_cast<UINT>(value)};
    SendMessageA(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void TCustomUpDown::SetOrientation(TUDOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    // Swaps the sides, so 17 by 25 becomes 25 by 17, except while a description supplies the
    // bounds.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TCustomUpDown::SetWrap(bool value)
{
    if (value == FWrap) return;
    FWrap = value;
    RecreateWnd();
}

void TCustomUpDown::SetArrowKeys(bool value)
{
    if (value == FArrowKeys) return;
    FArrowKeys = value;
    RecreateWnd();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton value)
{
    if (value == FAlignButton) return;
    FAlignButton = value;
    // The side is no window style here: moving the control is enough and the window stays.
    PlaceBesideAssociate();
}

void TCustomUpDown::SetThousands(bool value)
{
    if (value == FThousands) return;
    FThousands = value;
    // UDS_NOTHOUSANDS is set in CreateParams, so the window is made again; DestroyWnd and
    // CreateWnd carry the position across.
    RecreateWnd();
}
