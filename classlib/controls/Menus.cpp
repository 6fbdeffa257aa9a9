/*
 * Keeps trees of menu items and makes system menus from them on demand. Popup runs OnPopup, builds
 * a fresh menu from the root item's tree, tracks it and destroys it. The choice reaches
 * CommandWindow as a number, which a shared map leads back to the item and its Click. An item
 * enters that map when constructed and leaves it when destroyed. It sits in at most one parent's
 * list, and Insert and Remove change that list and FParent together.
 */
#include "classlib/controls/Menus.h"

#include <algorithm>
#include <map>

#include "classlib/controls/AllocateHWnd.h"
#include "classlib/controls/Application.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// Command numbers of the living items. Numbers start above the dialog results (IDOK...).
std::map<UINT, TMenuItem*>& Commands()
{
    // The map is never deleted, so items destroyed while the program exits can still take
    // themselves out of it.
    static auto* commands = new std::map<UINT, TMenuItem*>();
    return *commands;
}

// Counts up from 100 and steps over numbers still in the map, so no two living items share one.
UINT NewCommand()
{
    static UINT next = 100;
    while (Commands().count(next) || next == 0) next = next >= 0xFFFF ? 100 : next + 1;  // 16 bits in WM_COMMAND
    return next++;
}

}  // namespace

// ------------------------------------------------------------------------------- TMenuItem

TClass TMenuItem::StaticClass()
{
    static const TClass meta = TClassBuilder<TMenuItem, TComponent>("TMenuItem")
                                   .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                                   .Default("")
                                   .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                                   .Default(false)
                                   .Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault)
                                   .Default(false)
                                   .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                                   .Default(true)
                                   .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                                   .Default(true)
                                   .Property("OnClick", &TMenuItem::OnClick)
                                   .Build();
    return meta;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(NewCommand()) { Commands()[FCommand] = this; }

TMenuItem::~TMenuItem()
{
    // After a Free, BeforeDestruction has already emptied the submenu and left the parent, and
    // only this line has work to do. Without it, items of the submenu are unlinked but not freed.
    Commands().erase(FCommand);
    // Deleted without Free: leave no dangling links.
    for (TMenuItem* item : FItems) item->FParent = nullptr;
    if (FParent) std::erase(FParent->FItems, this);
}

void TMenuItem::BeforeDestruction()
{
    // Frees the submenu's items whoever their Owner is, while this object is still whole.
    Clear();
    if (FParent) FParent->Remove(this);
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::FindCommand(UINT command)
{
    const auto it = Commands().find(command);
    return it == Commands().end() ? nullptr : it->second;
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ") in " +
                         (Name().empty() ? FCaption : Name()));
    return FItems[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Adding an item that is already here moves it to the end.
void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item) throw EInvalidOperation("Cannot add a nil item to menu item " + Name());
    // Walks from this item up to the root. An item placed under itself or one of its own
    // descendants would form a loop, and the walks up in Menu and down in AppendItemsTo would not
    // end.
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == item) throw EInvalidOperation("Menu item " + item->Name() + " cannot be inserted into itself");
    // Must come before the clamp: when the item moves within the same list, taking it out shortens
    // the list. With A, B, C, Insert(3, A) leaves B, C, clamps 3 to 2 and gives B, C, A. The index
    // therefore counts positions without the moved item.
    if (item->FParent) item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item)
{
    // An item that is not in this list is left as it is, with its own parent intact.
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        // Unlinked before it is freed, so the item's BeforeDestruction finds no parent to call
        // back, and the loop moves on.
        Remove(item);
        item->Free();
    }
}

TMenu* TMenuItem::Menu() const
{
    // Only the root item has FMenu set, so a tree that hangs in no menu gives null.
    const TMenuItem* root = this;
    while (root->FParent) root = root->FParent;
    return root->FMenu;
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick) OnClick(this);
}

void TMenuItem::AppendItemsTo(HMENU menu) const
{
    for (const TMenuItem* item : FItems) {
        // Hidden items take no place in the system's menu, so positions there can differ from
        // indexes in FItems.
        if (!item->FVisible) continue;
        if (item->IsLine()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (item->FChecked) flags |= MF_CHECKED;
        if (!item->FEnabled) flags |= MF_GRAYED;
        UINT_PTR id = item->FCommand;
        // An entry that opens a submenu carries the submenu's handle in place of its command
        // number, so choosing it opens the submenu and sends no command.
        if (!item->FItems.empty()) {
            HMENU submenu = CreatePopupMenu();
            item->AppendItemsTo(submenu);
            flags |= MF_POPUP;
            id = reinterpret_cast<UINT_PTR>(submenu);  // destroyed with its menu
        }
        AppendMenuA(menu, flags, id, item->FCaption.c_str());
        // Addressed by position, since a submenu entry has no command number. The entry just
        // appended is the last: with a hidden item before it, the second item is at position 0.
        if (item->FDefault) SetMenuDefaultItem(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE);
    }
}

TComponent* TMenuItem::GetParentComponent() const
{
    // The root item is an inner detail of the menu, so a top-level item names the menu as its
    // parent. SetParentComponent does the reverse and adds to the menu's root item.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (TMenuItem* item : FItems)
        if (item->Owner() == root) proc(item);
}

// ----------------------------------------------------------------------------------- TMenu

TClass TMenu::StaticClass()
{
    static const TClass meta = TClassBuilder<TMenu, TComponent>("TMenu").Build();
    return meta;
}

// The root is owned by the menu and is the one item that gets FMenu.
TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() = default;  // the root item is a component of the menu

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { FItems->GetChildren(proc, root); }

// ------------------------------------------------------------------------------ TPopupMenu

TClass TPopupMenu::StaticClass()
{
    static const TClass meta = TClassBuilder<TPopupMenu, TMenu>("TPopupMenu")
                                   .Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
                                   .Default(paLeft)
                                   .Property("OnPopup", &TPopupMenu::OnPopup)
                                   .Build();
    return meta;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

HWND TPopupMenu::CommandWindow()
{
    static HWND window = nullptr;
    // Created at first use, and again if the window has been destroyed since.
    if (!window || !IsWindow(window)) {
        window = AllocateHWnd([](TMessage& message) {
            if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == 0) {
                // The lookup goes by number because the message arrives later: an item freed in
                // between has left the map, and its old pointer is not touched.
                if (TMenuItem* item = TMenuItem::FindCommand(LOWORD(message.WParam))) item->Click();
                return;
            }
            message.Result = DefWindowProcA(window, message.Msg, message.WParam, message.LParam);
        });
    }
    return window;
}

void TPopupMenu::Popup(int x, int y)
{
    // Runs before the menu is built, so items the handler adds, hides or checks show in this very
    // menu.
    if (OnPopup) OnPopup(this);
    HMENU menu = CreatePopupMenu();
    Items()->AppendItemsTo(menu);
    UINT flags = TPM_LEFTBUTTON | TPM_RIGHTBUTTON;
    if (FAlignment == paRight) flags |= TPM_RIGHTALIGN;
    if (FAlignment == paCenter) flags |= TPM_CENTERALIGN;
    TrackPopupMenu(menu, flags, x, y, 0, CommandWindow(), nullptr);
    // Also destroys the submenus. The pending command holds a number and no handle, so it does not
    // need the menu any more.
    DestroyMenu(menu);
}
