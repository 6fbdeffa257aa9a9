/*
 * Joins a system tab control, which supplies the tabs, with sheets that are child controls laid
 * over its display area. A sheet joins or leaves through SetParent, which calls InsertPage or
 * RemovePage. FPages holds the order, and the tabs are rebuilt from it after a change; FActivePage
 * decides which sheet is visible and which tab is selected. OnChanging and OnChange run for a tab
 * the user picks and for SelectNextPage, not when the program sets the page. During loading,
 * showing the page waits for Loaded.
 */
#include "classlib/controls/PageControl.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/controls/Form.h"
#include "classlib/controls/SystemLibraries.h"
#include "classlib/core/ClassBuilder.h"

// ------------------------------------------------------------------------------- TTabSheet

TClass TTabSheet::StaticClass()
{
    static const TClass meta = TClassBuilder<TTabSheet, TWinControl>("TTabSheet")
                                   .Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
                                   .Default("")
                                   .Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
                                   .Stored(false)  // the sheet's parent in a description
                                   .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
                                   .Stored(false)
                                   .Build();
    return meta;
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle({csAcceptsControls, csSetCaption, csDoubleClicks, csClickEvents, csCaptureMouse});
    FVisible = false;  // shown when it becomes the active page
}

void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

void TTabSheet::SetParent(TWinControl* parent)
{
    TPageControl* old = FPageControl;
    if (old && parent != old) {
        // Cleared first, so that while the old control picks another page and rebuilds its tabs,
        // this sheet no longer counts as one of its pages.
        FPageControl = nullptr;
        old->RemovePage(this);
    }
    TWinControl::SetParent(parent);
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    // Setting the same parent again changes nothing, so the sheet is not listed twice.
    if (pageControl && pageControl != old) {
        // Must be set before InsertPage, which may make the sheet active: SetActivePage throws for
        // a sheet whose PageControl is another.
        FPageControl = pageControl;
        pageControl->InsertPage(this);
    }
}

int TTabSheet::PageIndex() const
{
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int value)
{
    // Without a page control there is no order to change, and the call does nothing.
    if (FPageControl) FPageControl->MovePage(this, value);
}

void TTabSheet::Dispatch(TMessage& message)
{
    TWinControl::Dispatch(message);
    // The tab shows the sheet's caption, so a new caption means new tabs.
    if (message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTabs();
}

// ---------------------------------------------------------------------------- TPageControl

TClass TPageControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TPageControl, TWinControl>("TPageControl")
                                   .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
                                   .Property("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop)
                                   .Default(true)
                                   .Property("OnChange", &TPageControl::OnChange)
                                   .Property("OnChanging", &TPageControl::OnChanging)
                                   .Build();
    return meta;
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle({csAcceptsControls, csDoubleClicks});
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError("Page index out of bounds (" + std::to_string(index) + ") in " + Name());
    return FPages[static_cast<size_t>(index)];
}

void TPageControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // The tab control's window class has to be registered before CreateSubClass can refer to it.
    EnsureCommonControls();
    CreateSubClass(params, WC_TABCONTROLA);
    // Keeps the tab control from painting over the sheets.
    params.Style |= WS_CLIPCHILDREN;
}

void TPageControl::CreateWnd()
{
    TWinControl::CreateWnd();
    // Pages added before there was a window have no tabs yet.
    UpdateTabs();
    Realign();
}

void TPageControl::UpdateTabs()
{
    if (!HandleAllocated()) return;
    HWND window = Handle();
    SendMessageA(window, TCM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < FPages.size(); ++i) {
        // A local copy, because pszText wants a writable pointer; the tab control keeps its own
        // copy of the text.
        std::string caption = FPages[i]->Caption();
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageA(window, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // Deleting the tabs lost the selection. Without an active page the index is -1, which selects
    // no tab. The message sends no TCN_SELCHANGE, so OnChange does not run.
    SendMessageA(window, TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
    Realign();  // the number of rows of tabs may have changed
}

TRect TPageControl::DisplayRect()
{
    RECT r = ClientRect();
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    else
        r = RECT{r.left + 4, r.top + 24, r.right - 4, r.bottom - 4};
    return TRect(r);
}

void TPageControl::AlignControls(TRect& area)
{
    const TRect display = DisplayRect();
    // Hidden sheets are sized too, so a page already has its place when it is shown.
    for (TTabSheet* page : FPages) page->SetBounds(display.left, display.top, display.Width(), display.Height());
    TWinControl::AlignControls(area);
}

void TPageControl::InsertPage(TTabSheet* page)
{
    FPages.push_back(page);
    // Asks for a notice when the sheet is freed, which arrives in Notification.
    page->FreeNotification(this);
    UpdateTabs();
    // The first page becomes active by itself. While loading, the stored ActivePage may still
    // come, so the choice is left to Loaded.
    if (!FActivePage && !IsLoading()) SetActivePage(page);
    Realign();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    const auto it = std::find(FPages.begin(), FPages.end(), page);
    // A sheet may be removed both by SetParent and by Notification; the second call finds nothing
    // and ends here.
    if (it == FPages.end()) return;
    const size_t index = static_cast<size_t>(it - FPages.begin());
    FPages.erase(it);
    if (FActivePage == page) {
        // Cleared before the next page is chosen, so SetActivePage does not treat the leaving
        // sheet as the old page.
        FActivePage = nullptr;
        // The page that moves into the free place takes over, or the new last one. Of A, B, C,
        // removing B (index 1) activates C; removing C (index 2) is cut to 1 and activates B.
        if (!FPages.empty() && !ClosingDown()) SetActivePage(FPages[std::min(index, FPages.size() - 1)]);
    }
    // Comes last because the tabs still include the removed page until now; the rebuild also sets
    // the selection right.
    if (!ClosingDown()) UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* page, int index)
{
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase, when the count is one less. Of A, B, C, moving A to 5 becomes 2 and
    // gives B, C, A. The active page stays the same; UpdateTabs finds its new index.
    index = std::clamp(index, 0, PageCount());
    FPages.insert(FPages.begin() + index, page);
    UpdateTabs();
}

void TPageControl::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove)
        if (auto* page = dynamic_cast<TTabSheet*>(component); page && page->PageControl() == this) RemovePage(page);
}

void TPageControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // Follows the tab order. PageIndex is not stored, and InsertPage appends, so this order is
    // what carries it.
    for (TTabSheet* page : FPages)
        if (page->Owner() == root) proc(page);
}

int TPageControl::ActivePageIndex() const
{
    const auto it = std::find(FPages.begin(), FPages.end(), FActivePage);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index out of range leaves no page active and hides them all, where Pages would throw.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() != this)
        throw EInvalidOperation("Tab sheet " + page->Name() + " is not a page of " + Name());
    if (page == FActivePage) return;
    TTabSheet* old = FActivePage;
    FActivePage = page;
    // Needs FActivePage set already, because the index is looked up from it.
    if (HandleAllocated()) SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
    if (IsLoading()) return;  // shown in Loaded
    // The focus does not stay on a page that goes out of sight.
    TCustomForm* form = GetParentForm(this);
    // Done before the old page is hidden, and only when the focused control lies inside it; the
    // page control takes the focus.
    if (old && form && old->ContainsControl(form->ActiveControl()) && CanFocus()) SetFocus();
    ShowActivePage();
}

void TPageControl::ShowActivePage()
{
    if (FActivePage) {
        FActivePage->BringToFront();
        // The new page is shown before the others are hidden, so the area is not left empty in
        // between.
        FActivePage->SetVisible(true);
    }
    for (TTabSheet* page : FPages)
        if (page != FActivePage) page->SetVisible(false);
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    // Set directly, since the next two calls bring the tabs and the sheets in line with it.
    if (!FActivePage && !FPages.empty()) FActivePage = FPages.front();
    UpdateTabs();
    ShowActivePage();
}

void TPageControl::SelectNextPage(bool goForward)
{
    if (FPages.empty()) return;
    const int count = PageCount();
    // Adding count - 1 steps back without going below zero. With three pages, back from 0 gives 2
    // % 3 = 2, and forward from 2 gives 3 % 3 = 0.
    const int index = (ActivePageIndex() + (goForward ? 1 : count - 1)) % count;
    // Changing the page from the program sends no notification, so both events are raised here by
    // hand, in the order a click gives.
    if (!CanChange()) return;
    SetActivePage(FPages[static_cast<size_t>(index)]);
    Change();
}

bool TPageControl::CanChange()
{
    // Without a handler the change is allowed; a handler refuses it through the reference.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (OnChange) OnChange(this);
}

void TPageControl::Dispatch(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        switch (header->code) {
        // A nonzero result tells the tab control to stay on its present tab.
        case TCN_SELCHANGING: message.Result = CanChange() ? 0 : 1; return;
        case TCN_SELCHANGE: {
            // By now the control has switched its own tab, so the page follows it.
            const int index = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
            SetActivePageIndex(index);
            Change();
            return;
        }
        }
        // Other notifications end here and do not reach the base class.
        return;
    }
    TWinControl::Dispatch(message);
}
