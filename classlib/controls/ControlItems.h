#pragma once
// TControlItems: the item list of a list box or combo box, as TStrings.
//
// While the control has a window (or can make one) every read and change goes to the window
// through its own messages (LB_ADDSTRING, CB_GETLBTEXT, ...), sent to it so that the
// control's WndProc sees each one. BeginUpdate/EndUpdate switch the window's redrawing off and
// on (WM_SETREDRAW) around a bulk change. Without a window (while the control is read from a
// description, or has no parent) the list keeps the items and the selection itself and the
// window takes them over when it is made, through its original procedure: that is a new
// window for the same items, not a change of the items. A window made while a bulk change is
// open starts with its redrawing off, so the bracket holds whether or not the window existed
// when it began.

#include <windows.h>

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/StringList.h"

class TWinControl;

// The item messages of one kind of window.
struct TItemMessages {
    UINT GetCount, GetText, GetTextLength, AddString, InsertString, DeleteString, ResetContent;
    UINT GetItemData, SetItemData, FindStringExact, GetCurSel, SetCurSel;
};
extern const TItemMessages ListBoxItemMessages;
extern const TItemMessages ComboBoxItemMessages;

class TControlItems : public TStrings {
public:
    TControlItems(TWinControl* control, const TItemMessages& messages);
    ~TControlItems() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetCount() const override;
    std::string Get(int index) const override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    // Replaces a text, keeping its object and the selection.
    void Put(int index, const std::string& text) override;
    // Appends, or with Sorted puts the text in its place; returns the index.
    int Add(const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& text) const override;

    // The selected item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The window sorts by its own style; the kept list follows the same order.
    void SetSorted(bool sorted);

    // Called by the control right after its window was made, and before it is destroyed.
    void WindowCreated(WNDPROC original);
    void WindowDestroying();

protected:
    void SetUpdateState(bool updating) override;

private:
    bool Live() const;
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void CheckIndex(int index, int count) const;
    int SortedPosition(const std::string& text) const;

    TWinControl* FControl;
    const TItemMessages& FMessages;
    TStringList* FKept;
    int FKeptIndex = -1;
    bool FSorted = false;
};
