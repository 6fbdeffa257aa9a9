// TWinControl: children, alignment, showing and focus. The window itself and its messages
// are in WinControlWindow.cpp.
#include "classlib/controls/WinControl.h"

#include <algorithm>
#include <climits>

#include "classlib/controls/Form.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/ClassBuilder.h"

TClass TWinControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TWinControl, TControl>("TWinControl")
                                   .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
                                   .Default(true)
                                   .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
                                   .Default(true)
                                   .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                   .Default(-1)
                                   .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                   .Default(false)
                                   .Property("OnEnter", &TWinControl::OnEnter)
                                   .Property("OnExit", &TWinControl::OnExit)
                                   .Property("OnKeyDown", &TWinControl::OnKeyDown)
                                   .Property("OnKeyPress", &TWinControl::OnKeyPress)
                                   .Property("OnKeyUp", &TWinControl::OnKeyUp)
                                   .Build();
    return meta;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    FBrush = new TBrush();
    FBrush->SetColor(FColor);
}

void TWinControl::BeforeDestruction()
{
    // The flag lets the teardown run once even if this is called again. Focus and the window go
    // first, while the parent chain is still whole; the children follow.
    if (!FControlState.Contains(csDestroyingHandle)) {
        FControlState.Include(csDestroyingHandle);
        if (FParent) RemoveFocus(true);
        if (Screen && Screen->ActiveControl() == this) Screen->SetActiveControl(nullptr);
        DestroyHandle();
        // A parent takes its remaining children with it, whoever owns them.
        while (!FWinControls.empty() || !FControls.empty()) {
            TControl* child = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
            // Detaching comes before freeing, so the child no longer points to this parent and
            // each round shortens a list, which ends the loop. A child already being destroyed is
            // detached but not freed a second time.
            RemoveControl(child);
            if (!child->IsDestroying()) child->Free();
        }
    }
    TControl::BeforeDestruction();
}

// ---------------------------------------------------------------------------- children

TControl* TWinControl::Controls(int index) const
{
    // The index runs over the graphic children first and the windowed ones after them. With 2
    // graphic and 3 windowed children, index 3 is the second windowed child.
    const int graphics = static_cast<int>(FControls.size());
    if (index < 0 || index >= ControlCount())
        throw EListError("Control index out of bounds (" + std::to_string(index) + ") in " + Name());
    if (index < graphics) return FControls[static_cast<size_t>(index)];
    return FWinControls[static_cast<size_t>(index - graphics)];
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // Walks up from the control, so a control contains itself, and null is contained nowhere.
    for (; control; control = control->FParent)
        if (control == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& point, bool allowDisabled, bool allowWinControls) const
{
    auto hit = [&](TControl* c) {
        return c->FVisible && (allowDisabled || c->FEnabled) && c->BoundsRect().Contains(point);
    };
    // Windowed children are asked first because their windows cover anything drawn on the parent.
    // Both lists are searched from the back, where the topmost child stands.
    if (allowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message)
{
    // Children may go away while they handle it.
    const std::vector<TControl*> graphics = FControls;
    // The loops run over copies, and each child is looked up in the live list before its turn. A
    // child removed by an earlier handler may be freed already, so its pointer is compared but not
    // followed.
    const std::vector<TWinControl*> windows = FWinControls;
    for (TControl* c : graphics) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
        c->WndProc(message);
        // A result other than 0 means a child has answered, and the remaining children are not
        // asked.
        if (message.Result != 0) return;
    }
    for (TWinControl* c : windows) {
        if (std::find(FWinControls.begin(), FWinControls.end(), c) == FWinControls.end()) continue;
        c->WndProc(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Owner() == root) proc(Controls(i));
}

void TWinControl::InsertControl(TControl* control)
{
    // The parent is set before the notifications below, whose handlers may need it to find the
    // inherited values.
    control->FParent = this;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win) {
        FWinControls.push_back(win);
        FTabList.push_back(win);
        if (win->FParentCtl3D && win->FCtl3D != FCtl3D) {
            win->FCtl3D = FCtl3D;
            win->Perform(CM_CTL3DCHANGED);
        }
    } else {
        FControls.push_back(control);
    }
    if (control->FParentShowHint) control->FShowHint = ShowHint();
    if (control->FParentFont) control->Perform(CM_PARENTFONTCHANGED);
    if (control->FParentColor) control->Perform(CM_PARENTCOLORCHANGED);
    // A control still being read waits for its Loaded, which brings showing up to date once its
    // properties are complete.
    if (control->IsLoading()) return;
    if (win)
        win->UpdateControlState();
    else
        control->Invalidate();
    if (control->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    // Detaches the control without freeing it; a control of another parent is left alone.
    if (control->FParent != this) return;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win) {
        // The form must let go of the control while it still has its parent, as the form is found
        // through the parent chain.
        win->RemoveFocus(true);
        win->DestroyHandle();
        std::erase(FWinControls, win);
        std::erase(FTabList, win);
    } else {
        // The area is invalidated while the control still has a parent, because a graphic control
        // is painted on the parent's window.
        if (control->FVisible) control->Invalidate();
        std::erase(FControls, control);
    }
    control->FParent = nullptr;
    if (control->FAlign != alNone && !ClosingDown()) Realign();
}

// ------------------------------------------------------------------------------ alignment

void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0) --FAlignLevel;
    // Runs the alignment that Realign put off while the level was above 0. With nested levels,
    // just the call that brings it back to 0 does so.
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign()
{
    if (FAlignLevel > 0 || IsLoading() || ClosingDown()) {
        // The request is remembered rather than lost: EnableAlign or Loaded makes up for it.
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    ++FAlignLevel;  // the children's new bounds must not ask again
    try {
        TRect area = ClientRect();
        AlignControls(area);
    } catch (...) {
        --FAlignLevel;
        throw;
    }
    // Cleared after the pass has succeeded; this also drops the requests that the children's own
    // new bounds raised meanwhile.
    FControlState.Exclude(csAlignmentNeeded);
    --FAlignLevel;
}

void TWinControl::AlignControls(TRect& area)
{
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // The order decides who gets the corners: top and bottom take the full width, left and right
    // the height that remains, and client the rest. In an area of 200 by 100, a top child 20 high
    // and a left child 50 wide leave the client 150 by 80 at (50, 20). Within one alignment,
    // children follow list order, graphic ones first.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : all) {
            // Hidden children take up no room, and alNone is not among the passes, so those
            // children stay where they are.
            if (c->FAlign != align || !c->FVisible) continue;
            const int w = area.right - area.left;
            const int h = area.bottom - area.top;
            switch (align) {
            case alTop:
                c->SetBounds(area.left, area.top, w, c->FHeight);
                // The height is read again after SetBounds, so the area shrinks by what the child
                // really has.
                area.top += c->FHeight;
                break;
            case alBottom:
                c->SetBounds(area.left, area.bottom - c->FHeight, w, c->FHeight);
                area.bottom -= c->FHeight;
                break;
            case alLeft:
                c->SetBounds(area.left, area.top, c->FWidth, h);
                area.left += c->FWidth;
                break;
            case alRight:
                c->SetBounds(area.right - c->FWidth, area.top, c->FWidth, h);
                area.right -= c->FWidth;
                break;
            // The area is not reduced here, so several alClient children lie on top of each other.
            default: c->SetBounds(area.left, area.top, w, h); break;
            }
        }
    }
}

void TWinControl::BoundsChanged() { Realign(); }

void TWinControl::Loaded()
{
    TControl::Loaded();
    // The children's orders were merely stored while loading; they are applied now that the list
    // is complete.
    FixupTabList();
    if (FControlState.Contains(csAlignmentNeeded)) Realign();
    UpdateControlState();
}

// -------------------------------------------------------------------------------- showing

void TWinControl::UpdateControlState()
{
    if (IsLoading() || ClosingDown()) return;
    TWinControl* top = this;
    while (top->FParent) {
        top = top->FParent;
        // Below a hidden ancestor there is nothing to do yet: when that one is shown,
        // UpdateShowing comes down to this control.
        if (!top->Showing()) return;
    }
    // A chain that ends in neither a form nor a foreign window has no place on the screen, so no
    // windows are made for it.
    if (dynamic_cast<TCustomForm*>(top) || top->FParentWindow) UpdateShowing();
}

void TWinControl::UpdateShowing()
{
    const bool show = FVisible && !IsLoading();
    if (show) {
        // The window is made before those of the children, which need it as their parent. The
        // children are then updated before this control announces its own change, so it appears
        // with them in place. On hiding they are not visited and keep their own showing state.
        HandleNeeded();
        const std::vector<TWinControl*> children = FWinControls;
        for (TWinControl* child : children) child->UpdateShowing();
    }
    if (FHandle && FShowing != show) {
        FShowing = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            // Puts the old state back, so a later call sees the difference and tries again.
            FShowing = !show;
            throw;
        }
    }
}

// ------------------------------------------------------------------------------ tab order

int TWinControl::TabOrder() const
{
    // With a parent, the place in its tab list is the order; FTabOrder holds a wish that is not
    // applied yet.
    if (!FParent) return FTabOrder;
    const auto& list = FParent->FTabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (IsLoading() || !FParent) {
        FTabOrder = value;  // applied when the parent has all its children
        return;
    }
    auto& list = FParent->FTabList;
    std::erase(list, this);
    // The control is already out of the list, so the size is the last valid place: among 4
    // siblings, 9 becomes 3, and a negative value becomes 0.
    value = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + value, this);
}

void TWinControl::FixupTabList()
{
    // Children without a stored order go last, and the stable sort keeps them in the order they
    // were inserted. Stored orders 2, -1, 0 come out as 0, 2, -1.
    std::stable_sort(FTabList.begin(), FTabList.end(), [](const TWinControl* a, const TWinControl* b) {
        const int ka = a->FTabOrder < 0 ? INT_MAX : a->FTabOrder;
        const int kb = b->FTabOrder < 0 ? INT_MAX : b->FTabOrder;
        return ka < kb;
    });
    for (TWinControl* c : FTabList) c->FTabOrder = -1;
}

void TWinControl::SetTabStop(bool value)
{
    if (value == FTabStop) return;
    FTabStop = value;
    if (FHandle) {
        LONG style = GetWindowLongA(FHandle, GWL_STYLE);
        // The style bit is changed in the live window, so no new window is needed.
        SetWindowLongA(FHandle, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    Perform(CM_TABSTOPCHANGED);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* c : FTabList) {
        // Each control comes before its own children, so tabbing enters a container's content
        // right after the container.
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // Forward from the last entry, the first step wraps to entry 0; backward from entry 0, it
    // wraps to the last. With 3 entries, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    if (start == count) start = goForward ? count - 1 : 0;  // not in the list: begin at the edge
    int i = start;
    for (int step = 0; step < count; ++step) {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<size_t>(i)];
        // Back at the start with no other candidate: the result is null, not the current control.
        if (c == current) break;
        if (c->CanFocusInForm() && (!checkTabStop || c->FTabStop) && (!checkParent || c->FParent == this)) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // Without the tab stop check, the search is limited to direct children, so the move stays
    // within this container.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// ---------------------------------------------------------------------------------- focus

bool TWinControl::CanFocusInForm() const
{
    const TCustomForm* form = GetParentForm(const_cast<TWinControl*>(this));
    // The walk stops below the form, so a control can be chosen as a form's next focus while the
    // form itself is still hidden.
    for (const TWinControl* c = this; c && c != form; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

bool TWinControl::CanFocus() const
{
    // The focus goes to a control through its form: a hidden or disabled form cannot take it.
    const TCustomForm* form = GetParentForm(const_cast<TWinControl*>(this));
    return CanFocusInForm() && (!form || (form->Visible() && form->Enabled()));
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus()
{
    TCustomForm* form = GetParentForm(this);
    // Inside a form, the form moves the focus, so that it can keep track of its active control.
    // The direct way below is for the form itself and for controls without one.
    if (form && form != this) {
        form->FocusControl(this);
        return;
    }
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window (" + Name() + ")");
    ::SetFocus(Handle());
}

void TWinControl::RemoveFocus(bool removing)
{
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, removing);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

// ---------------------------------------------------------------------------------- Ctl3D

void TWinControl::SetCtl3D(bool value)
{
    // Setting the value directly ends following the parent, even when the value stays the same.
    FParentCtl3D = false;
    if (value == FCtl3D) return;
    FCtl3D = value;
    Perform(CM_CTL3DCHANGED);
    // Goes over a copy, since a handler may change the list of children.
    for (TWinControl* c : std::vector<TWinControl*>(FWinControls)) c->Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value)
{
    if (value == FParentCtl3D) return;
    FParentCtl3D = value;
    if (value && FParent) {
        SetCtl3D(FParent->FCtl3D);
        // SetCtl3D has just cleared the flag, so it is set again.
        FParentCtl3D = true;
    }
}
