#pragma once
// TNotifyComboBox: a combo box that reports each change of its items and each selection the
// user makes.
//
// Every change of the items is an item message to the window (CB_ADDSTRING, ...). The
// control sees it in its WndProc before the window acts on it and reports through
// ContentsChanged there, so the hook sees the items as they were before the message. A bulk
// change (Items->BeginUpdate/EndUpdate) switches redrawing off and on around its messages:
// while redrawing is off the changes are only noted, and switching it on reports them once.
// It starts as a drop-down list (a choice of its items only).

#include "classlib/controls/ComboBox.h"
#include "runtime/controls/ItemChangeBatch.h"

class TNotifyComboBox : public TCustomComboBox {
public:
    explicit TNotifyComboBox(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;

    // Whether `msg` changes the items of a combo box window.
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
