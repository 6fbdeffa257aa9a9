#pragma once
// TCustomComboBox and TComboBox: the system's combo box ("COMBOBOX"), subclassed.
//
// Items is live like a list box's (see ControlItems.h), with CB_* messages that a descendant
// sees in its WndProc, and WM_SETREDRAW off and on around Items->BeginUpdate/EndUpdate. The
// user's choice arrives as CN_COMMAND with CBN_SELCHANGE and runs OnClick and OnChange;
// typing in the edit part (CBN_EDITCHANGE) runs OnChange.
//
// Height is the height of the closed box, which the system takes from the font; the window
// itself is made DropDownCount items taller, the room of the dropped-down list.

#include "classlib/controls/ControlItems.h"
#include "classlib/controls/WinControl.h"

// csDropDown: an edit with a list to drop down; csSimple: an edit over an open list;
// csDropDownList: a choice of the items only.
enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList };
template <>
struct TTypeInfoOf<TComboBoxStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TComboBoxStyle>("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList"});
    }
};

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    int ItemIndex() const { return FItems->ItemIndex(); }
    void SetItemIndex(int value) { FItems->SetItemIndex(value); }
    // Empties the items and the text.
    void Clear();
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    // Items the dropped-down list shows without scrolling.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    // Height of the items of the list.
    int ItemHeight();
    void SetItemHeight(int value);
    // Characters the user may type in the edit part; 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool DroppedDown();
    void SetDroppedDown(bool value);

    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    // A drop-down list has no text of its own: setting one selects the item of that text.
    void StoreText(const std::string& value) override;
    std::string GetText() const override;
    // The text changed (a choice or typing); runs OnChange.
    virtual void Change();
    virtual void DropDown();
    virtual void CloseUp();

private:
    int WindowHeight();
    void WatchEditPart();

    TControlItems* FItems;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    int FDropDownCount = 8;
    int FItemHeight = 0;  // 0: from the font
    int FMaxLength = 0;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
