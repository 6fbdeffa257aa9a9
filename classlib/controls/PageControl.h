#pragma once
// TPageControl and TTabSheet: the system's tab control ("SysTabControl32"), subclassed, with
// one page (a TTabSheet, a window that holds controls) per tab.
//
// A sheet belongs to the page control that is its parent (in a description: the sheets are
// the page control's children, in tab order). Only the ActivePage is visible; it fills the
// display area of the tab control. The user's choice of a tab arrives as CN_NOTIFY
// (TCN_SELCHANGING asks OnChanging, TCN_SELCHANGE shows the page and runs OnChange).

#include <vector>

#include "classlib/controls/WinControl.h"
#include "classlib/graphics/Types.h"

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* value);
    // The sheet's place among the pages (-1: on no page control).
    int PageIndex() const;
    void SetPageIndex(int value);

    void SetParent(TWinControl* parent) override;

protected:
    void Dispatch(TMessage& message) override;

private:
    TPageControl* FPageControl = nullptr;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The next (or previous) page after the active one, wrapping round.
    void SelectNextPage(bool goForward);
    // Where the pages go: the client area less the tabs and the frame.
    TRect DisplayRect();

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The sheets owned by `root`, in page order, for the form writer.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    TNotifyEvent OnChange;
    TEvent<void(TObject* Sender, bool& AllowChange)> OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TRect& area) override;
    virtual bool CanChange();
    virtual void Change();

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    // Puts the tabs of the window in line with the pages.
    void UpdateTabs();
    void ShowActivePage();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};
