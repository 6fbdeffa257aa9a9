#pragma once
// TMenuItem, TMenu and TPopupMenu: menus built from items.
//
// An item has a caption ('&' marks its access key, "-" makes a separator), a check mark, an
// enabled and a visible state, a Tag and OnClick, and may hold items of its own (a submenu).
// The system's menu is made from the items each time the menu opens. A chosen item's command
// comes back as WM_COMMAND, posted to a hidden window of the menus: its OnClick runs when the
// message loop reaches that message, after Popup has returned (a program that wants it at
// once processes the pending messages right after Popup).

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/core/Component.h"
#include "classlib/core/Event.h"
#include "classlib/core/TypeInfo.h"

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // Shown in bold: the choice a double click would make.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool IsLine() const { return FCaption == "-"; }

    // The items of this item's submenu, in order.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    int IndexOf(const TMenuItem* item) const;
    // Adds an item at the end (Insert: before `index`); an item in another menu moves here.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes an item out (it is not freed).
    void Remove(TMenuItem* item);
    // Frees the items.
    void Clear();
    TMenuItem* Parent() const { return FParent; }
    // The menu the item belongs to through its parents, or null.
    TMenu* Menu() const;

    // The command number the system's menu reports for this item.
    UINT Command() const { return FCommand; }
    // The item of a command number, or null.
    static TMenuItem* FindCommand(UINT command);

    // Runs OnClick (for an enabled item).
    virtual void Click();

    // Appends the visible items of the submenu to a system menu.
    void AppendItemsTo(HMENU menu) const;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void BeforeDestruction() override;

    TNotifyEvent OnClick;

private:
    friend class TMenu;

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    UINT FCommand;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on a menu's root item
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The root item: its items are the menu's.
    TMenuItem* Items() const { return FItems; }

    // The items owned by `root`, for the form writer.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    TMenuItem* FItems;
};

enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
template <>
struct TTypeInfoOf<TPopupAlignment> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPopupAlignment>("TPopupAlignment", {"paLeft", "paRight", "paCenter"});
    }
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Where the menu stands against the point it opens at.
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }

    // Opens the menu at a point of the screen; returns when it is closed (see above for the
    // chosen item's OnClick). Runs OnPopup first.
    virtual void Popup(int x, int y);

    // The hidden window that receives the commands of popup menus.
    static HWND CommandWindow();

    TNotifyEvent OnPopup;

private:
    TPopupAlignment FAlignment = paLeft;
};
