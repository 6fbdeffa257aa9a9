#pragma once
// TNotifyListBox: a list box that reports each change of its items and each selection the
// user makes.
//
// Every change of the items is an item message to the window (LB_ADDSTRING, ...). The
// control sees it in its WndProc before the window acts on it and reports through
// ContentsChanged there, so the hook sees the items as they were before the message. A bulk
// change (Items->BeginUpdate/EndUpdate) switches redrawing off and on around its messages:
// while redrawing is off the changes are only noted, and switching it on reports them once.

#include "classlib/controls/ListBox.h"
#include "runtime/controls/ItemChangeBatch.h"

class TNotifyListBox : public TCustomListBox {
public:
    explicit TNotifyListBox(TComponent* owner) : TCustomListBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;

    // Whether `msg` changes the items of a list box window.
    static bool IsItemMessage(UINT msg);

    TNotifyEvent OnContentsChange;
    TNotifyEvent OnSelectionChange;

protected:
    // The items changed: clears the dirty flag, then runs OnContentsChange.
    virtual void ContentsChanged();
    // The user chose another item: runs OnSelectionChange.
    virtual void SelectionChanged();

private:
    TItemChangeBatch FItemChanges;
};
