/*
 * Presents a list box's or combo box's items as a string list with two stores behind it. While
 * Live holds, calls become messages to the window, taken from the FMessages table; otherwise they
 * work on FKept and FKeptIndex. WindowCreated moves the kept items into a new window and empties
 * the store, and WindowDestroying copies them back while the window can still answer. Each method
 * therefore tests Live before it touches either store.
 */
#include "classlib/controls/ControlItems.h"

#include "classlib/controls/WinControl.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/StrUtils.h"

// The entries are matched to the fields of TItemMessages by position, so both tables must follow
// the order of that struct.
const TItemMessages ListBoxItemMessages{LB_GETCOUNT,     LB_GETTEXT,      LB_GETTEXTLEN,      LB_ADDSTRING,
                                        LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,    LB_GETITEMDATA,
                                        LB_SETITEMDATA,  LB_FINDSTRINGEXACT, LB_GETCURSEL,    LB_SETCURSEL};
const TItemMessages ComboBoxItemMessages{CB_GETCOUNT,     CB_GETLBTEXT,    CB_GETLBTEXTLEN,    CB_ADDSTRING,
                                         CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,    CB_GETITEMDATA,
                                         CB_SETITEMDATA,  CB_FINDSTRINGEXACT, CB_GETCURSEL,    CB_SETCURSEL};

TClass TControlItems::StaticClass()
{
    static const TClass meta = TClassBuilder<TControlItems, TStrings>("TControlItems").Build();
    return meta;
}

// The table is held by reference and must outlive the list; the two tables above have static
// storage.
TControlItems::TControlItems(TWinControl* control, const TItemMessages& messages)
    : FControl(control), FMessages(messages), FKept(new TStringList())
{
}

TControlItems::~TControlItems() { FKept->Free(); }

bool TControlItems::Live() const { return WindowAvailable(FControl); }

LRESULT TControlItems::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(FControl->Handle(), msg, wParam, lParam);
}

// Valid indexes are 0 to count - 1. Insert passes count + 1 so that the position just past the
// last item is accepted.
void TControlItems::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        Error("List index out of bounds (" + std::to_string(index) + ") in " +
                  (FControl->Name().empty() ? FControl->ClassName() : FControl->Name()),
              index);
}

int TControlItems::GetCount() const
{
    if (!Live()) return FKept->Count();
    return static_cast<int>(Send(FMessages.GetCount));
}

std::string TControlItems::Get(int index) const
{
    if (!Live()) {
        CheckIndex(index, FKept->Count());
        return FKept->Get(index);
    }
    const LRESULT length = Send(FMessages.GetTextLength, static_cast<WPARAM>(index));
    // A negative length is the window's error answer. With a count of 0 the check fails for every
    // index, so this line raises the usual bounds error.
    if (length < 0) CheckIndex(index, 0);
    // The extra character is room for the terminating null that the window writes; the resize
    // below cuts the text to the length it reports without the null.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = Send(FMessages.GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return text;
}

TObject* TControlItems::GetObject(int index) const
{
    if (!Live()) {
        CheckIndex(index, FKept->Count());
        return FKept->GetObject(index);
    }
    // Checked beforehand because the window answers a bad index with -1, which the cast would turn
    // into a pointer.
    CheckIndex(index, GetCount());
    return reinterpret_cast<TObject*>(Send(FMessages.GetItemData, static_cast<WPARAM>(index)));
}

void TControlItems::PutObject(int index, TObject* object)
{
    if (!Live()) {
        CheckIndex(index, FKept->Count());
        FKept->PutObject(index, object);
        return;
    }
    CheckIndex(index, GetCount());
    Send(FMessages.SetItemData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

void TControlItems::Put(int index, const std::string& text)
{
    CheckIndex(index, GetCount());
    // The selection and object are read before the change, since deleting the item loses its
    // object and can drop the selection. The text goes back in at the same index, so the saved
    // selection still fits.
    const int selected = ItemIndex();
    TObject* object = GetObject(index);
    AsOneChange([&] {
        Delete(index);
        InsertObject(index, text, object);
    });
    SetItemIndex(selected);
}

// Gives the place after the last item that compares less or equal, so equal texts stay in the
// order they were added. With a, b, b, c kept, another b goes to 3.
int TControlItems::SortedPosition(const std::string& text) const
{
    int i = 0;
    while (i < FKept->Count() && CompareText(FKept->Get(i), text) <= 0) ++i;
    return i;
}

int TControlItems::Add(const std::string& text)
{
    if (!Live()) {
        const int index = FSorted ? SortedPosition(text) : FKept->Count();
        FKept->Insert(index, text);
        // An item placed at or before the selected one pushes it down: with 2 selected, an insert
        // at 1 makes it 3. No selection (-1) is never moved, as index is at least 0.
        if (FKeptIndex >= index) ++FKeptIndex;
        return index;
    }
    // The window chooses the position by its own style, so its answer is the index to return; a
    // negative answer means that it failed.
    const LRESULT index = Send(FMessages.AddString, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index < 0) throw EInvalidOperation("Cannot add an item to " + FControl->Name());
    return static_cast<int>(index);
}

void TControlItems::Insert(int index, const std::string& text)
{
    if (!Live()) {
        CheckIndex(index, FKept->Count() + 1);
        FKept->Insert(index, text);
        if (FKeptIndex >= index) ++FKeptIndex;
        return;
    }
    CheckIndex(index, GetCount() + 1);
    if (Send(FMessages.InsertString, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())) < 0)
        throw EInvalidOperation("Cannot insert an item into " + FControl->Name());
}

void TControlItems::Delete(int index)
{
    if (!Live()) {
        CheckIndex(index, FKept->Count());
        FKept->Delete(index);
        // Deleting the selected item leaves no selection. Deleting an earlier one moves the
        // selection up, so 3 becomes 2.
        if (FKeptIndex == index)
            FKeptIndex = -1;
        else if (FKeptIndex > index)
            --FKeptIndex;
        return;
    }
    CheckIndex(index, GetCount());
    Send(FMessages.DeleteString, static_cast<WPARAM>(index));
}

void TControlItems::Clear()
{
    if (!Live()) {
        FKept->Clear();
        FKeptIndex = -1;
        return;
    }
    Send(FMessages.ResetContent);
}

int TControlItems::IndexOf(const std::string& text) const
{
    if (!Live()) return FKept->IndexOf(text);
    // The window searches without regard to case, as TStrings does; it finds whole texts only.
    const LRESULT found =
        Send(FMessages.FindStringExact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return found < 0 ? -1 : static_cast<int>(found);
}

int TControlItems::ItemIndex() const
{
    if (!Live()) return FKeptIndex;
    return static_cast<int>(Send(FMessages.GetCurSel));
}

void TControlItems::SetItemIndex(int index)
{
    // An index out of range clears the selection instead of raising an error.
    if (index < -1 || index >= GetCount()) index = -1;
    if (!Live()) {
        FKeptIndex = index;
        return;
    }
    Send(FMessages.SetCurSel, static_cast<WPARAM>(index));
}

void TControlItems::SetSorted(bool sorted)
{
    FSorted = sorted;
    // Once there is a window its items are not in FKept, so only the flag changes here.
    if (!sorted || FControl->HandleAllocated()) return;
    // Keep the kept items in the order the sorting window would give them.
    TStringList* sortedList = new TStringList();
    const std::string selected = FKeptIndex >= 0 ? FKept->Get(FKeptIndex) : std::string();
    const bool hadSelection = FKeptIndex >= 0;
    // An insertion sort into a new list, with the same rule for equal texts as SortedPosition.
    // Each object moves with its text, and the selection is found again by text because its index
    // may have changed.
    for (int i = 0; i < FKept->Count(); ++i) {
        int pos = 0;
        while (pos < sortedList->Count() && CompareText(sortedList->Get(pos), FKept->Get(i)) <= 0) ++pos;
        sortedList->InsertObject(pos, FKept->Get(i), FKept->GetObject(i));
    }
    FKept->Free();
    FKept = sortedList;
    FKeptIndex = hadSelection ? FKept->IndexOf(selected) : -1;
}

// Fills the new window by calling the original procedure directly, which keeps these messages from
// the control's WndProc.
void TControlItems::WindowCreated(WNDPROC original)
{
    HWND window = FControl->Handle();
    for (int i = 0; i < FKept->Count(); ++i) {
        const std::string text = FKept->Get(i);
        const LRESULT index = CallWindowProcA(original, window, FMessages.AddString, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The object goes to the index the window returned, not to i, because a sorting window may
        // place the text elsewhere.
        if (index >= 0)
            CallWindowProcA(original, window, FMessages.SetItemData, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(FKept->GetObject(i)));
    }
    if (FKeptIndex >= 0) {
        // In a sorted window the kept index may no longer point at the same item, so its text is
        // searched for. This has to come before FKept is cleared.
        const int selected = FSorted ? static_cast<int>(CallWindowProcA(original, window, FMessages.FindStringExact,
                                                                        static_cast<WPARAM>(-1),
                                                                        reinterpret_cast<LPARAM>(FKept->Get(FKeptIndex).c_str())))
                                     : FKeptIndex;
        CallWindowProcA(original, window, FMessages.SetCurSel, static_cast<WPARAM>(selected), 0);
    }
    FKept->Clear();
    FKeptIndex = -1;
    // A bulk change under way (the window may have been made by its first item) goes on as
    // one change in the new window: its end switches redrawing on again and reports once.
    if (UpdateCount() > 0) Send(WM_SETREDRAW, FALSE);
}

void TControlItems::WindowDestroying()
{
    HWND window = FControl->Handle();
    FKept->Clear();
    const int count = static_cast<int>(SendMessageA(window, FMessages.GetCount, 0, 0));
    // Get and GetObject read from the window here while AddObject fills the kept list, so this
    // must run before the window goes.
    for (int i = 0; i < count; ++i) FKept->AddObject(Get(i), GetObject(i));
    FKeptIndex = static_cast<int>(SendMessageA(window, FMessages.GetCurSel, 0, 0));
}

void TControlItems::SetUpdateState(bool updating)
{
    // Does not create a window just to switch its redrawing; WindowCreated covers one made during
    // the update.
    if (!FControl->HandleAllocated()) return;
    Send(WM_SETREDRAW, updating ? FALSE : TRUE);
    // Switching redrawing on does not repaint what changed meanwhile, so the whole window is
    // invalidated.
    if (!updating) InvalidateRect(FControl->Handle(), nullptr, TRUE);
}
