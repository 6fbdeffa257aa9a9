#pragma once
// TCustomListBox and TListBox: the system's list box ("LISTBOX"), subclassed.
//
// Items is live (see ControlItems.h): a program that adds, inserts, deletes or clears items
// sends the window LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING or LB_RESETCONTENT, which a
// descendant sees in its WndProc before the window acts on it; Items->BeginUpdate/EndUpdate
// put WM_SETREDRAW off and on around a bulk change. The user's selection arrives as
// CN_COMMAND with LBN_SELCHANGE and runs OnClick; LBN_DBLCLK runs OnDblClick.

#include "classlib/controls/ControlCanvas.h"
#include "classlib/controls/ControlItems.h"
#include "classlib/controls/OwnerDraw.h"
#include "classlib/controls/WinControl.h"

enum TListBoxStyle : std::uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
template <>
struct TTypeInfoOf<TListBoxStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TListBoxStyle>("TListBoxStyle", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"});
    }
};

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    // The selected item; -1: none.
    int ItemIndex() const { return FItems->ItemIndex(); }
    void SetItemIndex(int value) { FItems->SetItemIndex(value); }
    void Clear() { FItems->Clear(); }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    // Height of an item; the font decides it for standard boxes.
    int ItemHeight();
    void SetItemHeight(int value);
    // Items in this many columns side by side (0: one column, scrolled vertically).
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    // The height shrinks to show only whole items.
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    int TopIndex();
    void SetTopIndex(int value);
    // The item at a point of the client area; -1 for none.
    int ItemAtPos(POINT point);
    TRect ItemRect(int index);
    // Drawing surface of owner-drawn items (valid while OnDrawItem runs).
    TCanvas* Canvas() const { return FCanvas; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    void BoundsChanged() override;
    // Owner-drawn items: OnDrawItem, or the text on the selection's colours.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);

private:
    void UpdateColumnWidth();

    TControlItems* FItems;
    TControlCanvas* FCanvas;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    int FColumns = 0;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
