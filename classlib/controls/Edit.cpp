/*
 * Keeps a control's properties in step with a system EDIT window that may come and go beneath it.
 * CreateParams turns the stored properties into window styles, CreateWnd loads what styles cannot
 * carry, and DestroyWnd reads the selection and the modified flag back before the window goes.
 * Setters store the value first, then either send a message to the living window or have it
 * recreated where CreateParams decides the matter. Positions handed to callers count bytes;
 * SelectionFromWindow and Select convert them where the window counts UTF-16 units.
 */
#include "classlib/controls/Edit.h"

#include <algorithm>

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Utf8.h"

TClass TCustomEdit::StaticClass()
{
    // Built on the first call and shared by later ones. The defaults mirror the constructor and
    // the member initialisers (BorderStyle bsSingle, Color clWindow, TabStop true), so the two
    // must change together.
    static const TClass meta = TClassBuilder<TCustomEdit, TWinControl>("TCustomEdit")
                                   .Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
                                   .Default(true)
                                   .Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize)
                                   .Default(true)
                                   .Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
                                   .Default(TBorderStyle::bsSingle)
                                   .Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
                                   .Default(ecNormal)
                                   .Property("Color", &TCustomEdit::Color, &TCustomEdit::SetColor)
                                   .Default(clWindow)
                                   .Property("ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor)
                                   .Default(false)
                                   .Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
                                   .Default(true)
                                   .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
                                   .Default(0)
                                   .Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
                                   .Default('\0')
                                   .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
                                   .Default(false)
                                   .Property("TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop)
                                   .Default(true)
                                   .Property("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
                                   .Default("")
                                   .Property("OnChange", &TCustomEdit::OnChange)
                                   .Build();
    return meta;
}

TClass TEdit::StaticClass()
{
    static const TClass meta = TClassBuilder<TEdit, TCustomEdit>("TEdit").Build();
    return meta;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    // csAcceptsControls is left out: an edit is no parent for other controls.
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // The colour is the edit's own, not the parent's. Written to the field, so no setter runs.
    FParentColor = false;
}

bool TCustomEdit::Multiline() const
{
    // Asks the window's actual style instead of a field, so a descendant that adds ES_MULTILINE in
    // its CreateParams is recognised. Without a window the answer is false, whatever the class.
    return HandleAllocated() && (GetWindowLongA(const_cast<TCustomEdit*>(this)->Handle(), GWL_STYLE) & ES_MULTILINE);
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "EDIT");
    // A window's name is short: from 32,767 characters on no window is made, and longer
    // names come out cut. The edit takes its text once its window is there.
    params.Caption.clear();
    // Without ES_AUTOHSCROLL typing would stop at the right edge of the control.
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FReadOnly) params.Style |= ES_READONLY;
    // The sense is reversed: an edit hides its selection on losing the focus unless this style is
    // given.
    if (!FHideSelection) params.Style |= ES_NOHIDESEL;
    if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
    if (FPasswordChar != '\0') params.Style |= ES_PASSWORD;
    // The sunken frame is an extended style, the flat one an ordinary style; bsNone gets neither.
    // AdjustHeight allows for the same three cases.
    if (FBorderStyle == TBorderStyle::bsSingle) {
        if (Ctl3D())
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    HWND window = Handle();
    // The limit holds for typing only: a longer text set by the program still goes in whole. 0
    // stands for the system's own maximum.
    SendMessageA(window, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (!FText.empty()) {
        // The text the control had all along, not a change: its notifications are not passed on.
        SetControlState(ControlState().Include(csCreating));
        SetWindowTextA(window, FText.c_str());
        SetControlState(ControlState().Exclude(csCreating));
    }
    // The cast through unsigned char keeps the code positive: where char is signed, character 183
    // would otherwise be widened from -73 to a huge value.
    if (FPasswordChar != '\0') SendMessageA(window, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(FSelStart), static_cast<LPARAM>(FSelStart + FSelLength));
    SendMessageA(window, EM_SETMODIFY, FModified, 0);
    // Comes last because it does nothing until the window exists.
    AdjustHeight();
}

void TCustomEdit::DestroyWnd()
{
    // Kept for the next window.
    int start, end;
    // Must run before the inherited DestroyWnd, while there is still a window to ask. The end is
    // stored as a length: a selection from 3 to 7 is kept as 3 and 4.
    SelectionFromWindow(start, end);
    FSelStart = start;
    FSelLength = end - start;
    FModified = SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0;
    TWinControl::DestroyWnd();
}

void TCustomEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The high word of WParam is the notification code. Other notifications end here without
        // reaching the base class.
        if (HIWORD(message.WParam) == EN_CHANGE) Change();
        return;
    case CM_TEXTCHANGED:
        // A multi-line window does not report text set from the program; a missing one cannot.
        TWinControl::Dispatch(message);
        // A single-line window answers new text with EN_CHANGE, handled above; calling Change here
        // as well would run OnChange twice.
        if (!HandleAllocated() || Multiline()) Change();
        return;
    case CM_ENTER:
        // GetKeyState is negative while a key is down. With the left button down the focus came by
        // a click, which places the caret itself, so the text is not selected.
        if (FAutoSelect && GetKeyState(VK_LBUTTON) >= 0 && !Multiline()) SelectAll();
        break;
    case CM_FONTCHANGED:
        // The base class handles the new font first; only then is the height measured from it.
        TWinControl::Dispatch(message);
        AdjustHeight();
        return;
    // The 3D and the flat frame are different creation styles, so CreateParams has to run again.
    case CM_CTL3DCHANGED: RecreateWnd(); return;
    }
    TWinControl::Dispatch(message);
}

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomEdit::AdjustHeight()
{
    if (!FAutoSize || !HandleAllocated() || Multiline()) return;
    // Pixels added to the height of a line for border and margins. A line of 13 gives 21 with the
    // 3D frame, 19 with the flat one and 15 with none.
    int frame = 2;
    if (FBorderStyle == TBorderStyle::bsSingle) frame = Ctl3D() ? 8 : 6;
    SetHeight(FontLineHeight(Font()->Handle()) + frame);
}

// ------------------------------------------------------------------------------ properties

void TCustomEdit::SetMaxLength(int value)
{
    // Clamped before the comparison, so -5 counts as 0, no limit, and changes nothing if that is
    // already set.
    value = std::max(value, 0);
    if (value == FMaxLength) return;
    FMaxLength = value;
    if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomEdit::SetReadOnly(bool value)
{
    if (value == FReadOnly) return;
    FReadOnly = value;
    // Read-only can be switched in a living window, so text, caret and scroll position stay
    // untouched.
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Acts only when the property was switched on; switched off, the present height stays.
    AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    if (value == FCharCase) return;
    FCharCase = value;
    RecreateWnd();
}

void TCustomEdit::SetPasswordChar(char value)
{
    if (value == FPasswordChar) return;
    // True only between no mask and some mask: '\0' to '*' needs the ES_PASSWORD style and thus a
    // new window, '*' to '#' only another character.
    const bool styleChanges = (value == '\0') != (FPasswordChar == '\0');
    FPasswordChar = value;
    if (!HandleAllocated()) return;
    if (styleChanges) {
        RecreateWnd();
    } else {
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
        Invalidate();
    }
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The new window's CreateWnd calls AdjustHeight, so the height follows the new frame too.
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value)
{
    if (value == FHideSelection) return;
    FHideSelection = value;
    RecreateWnd();
}

// ------------------------------------------------------------------------------- selection

namespace {

// Where the narrow texts are UTF-8, the selection is asked of the edit's wide procedure, which
// counts UTF-16 units on every system, and converted to the library's byte positions.
bool SelectsInUnits(TCustomEdit* edit) { return GetACP() == CP_UTF8 && edit->WideDefWndProc(); }

}  // namespace

void TCustomEdit::SelectionFromWindow(int& start, int& end)
{
    // Needs a window. The positions come back through the two pointers, because the message's
    // return value has only 16 bits for each. Where units are counted, a caret behind a leading
    // "é" is read as 1 and returned as 2, its length in UTF-8 bytes.
    DWORD s = 0, e = 0;
    if (SelectsInUnits(this)) {
        CallWindowProcW(WideDefWndProc(), Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        const std::string text = GetText();
        s = static_cast<DWORD>(Utf8BytesOfUnits(text, s));
        e = static_cast<DWORD>(Utf8BytesOfUnits(text, e));
    } else {
        SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    }
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

int TCustomEdit::SelStart()
{
    // The stored start may lie beyond a text shortened since: 10 in a text of 4 bytes gives 4.
    if (!WindowAvailable(this)) return std::min<int>(FSelStart, static_cast<int>(FText.size()));
    int start, end;
    SelectionFromWindow(start, end);
    return start;
}

int TCustomEdit::SelLength()
{
    if (!WindowAvailable(this)) {
        const int start = std::min<int>(FSelStart, static_cast<int>(FText.size()));
        // Cut to what follows the start: start 3 and length 10 in a text of 5 bytes give 2.
        return std::min<int>(FSelLength, static_cast<int>(FText.size()) - start);
    }
    int start, end;
    SelectionFromWindow(start, end);
    return end - start;
}

void TCustomEdit::Select(int start, int length)
{
    start = std::max(start, 0);
    length = std::max(length, 0);
    // Positions count bytes, as the system's edit does for narrow texts; where these are
    // UTF-8, a selection that would begin or end inside a character takes the whole character.
    if (GetACP() == CP_UTF8) {
        const std::string text = GetText();
        if (static_cast<size_t>(start) < text.size()) {
            // Added as size_t, so a very large length cannot overflow int before it is cut to the
            // text.
            const size_t end = std::min(static_cast<size_t>(start) + static_cast<size_t>(length), text.size());
            size_t first = static_cast<size_t>(start), last = end;
            // Walks the characters, each occupying the bytes from pos up to next. In "aéb" the é
            // fills bytes 1 and 2: Select(2, 1) moves the start back to 1 and gives length 2;
            // Select(0, 2) moves the end on to 3.
            for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
                Utf8Next(text, next);
                if (pos < first && first < next) first = pos;
                if (pos < last && last < next) last = next;
            }
            start = static_cast<int>(first);
            length = static_cast<int>(last - first);
        }
    }
    // Stored without a check against the text's length; SelStart and SelLength cut it when read.
    if (!WindowAvailable(this)) {
        FSelStart = start;
        FSelLength = length;
        return;
    }
    if (SelectsInUnits(this)) {
        const std::string text = GetText();
        const size_t first = Utf16UnitsOfBytes(text, static_cast<size_t>(start));
        const size_t last = Utf16UnitsOfBytes(text, static_cast<size_t>(start) + static_cast<size_t>(length));
        CallWindowProcW(WideDefWndProc(), Handle(), EM_SETSEL, first, static_cast<LPARAM>(last));
    } else {
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
    }
    // EM_SETSEL alone does not scroll the caret into view.
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

// Drops any selection, so SelStart has to be set before SelLength.
void TCustomEdit::SetSelStart(int value) { Select(value, 0); }

void TCustomEdit::SetSelLength(int value) { Select(SelStart(), value); }

void TCustomEdit::SelectAll() { Select(0, static_cast<int>(GetText().size())); }

std::string TCustomEdit::SelText()
{
    const std::string text = GetText();
    // substr throws when the start lies beyond the text; a length that is too long it cuts by
    // itself.
    const size_t start = std::min(static_cast<size_t>(SelStart()), text.size());
    return text.substr(start, static_cast<size_t>(SelLength()));
}

void TCustomEdit::SetSelText(const std::string& value)
{
    if (WindowAvailable(this)) {
        // TRUE lets the user undo the replacement.
        SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
        return;
    }
    // Both values are already cut to FText, so replace cannot throw. In "hello" with start 1 and
    // length 3, "ipp" gives "hippo" and the caret goes to 4.
    const size_t start = static_cast<size_t>(SelStart());
    const size_t length = static_cast<size_t>(SelLength());
    std::string text = FText;
    text.replace(start, length, value);
    // Set before SetText, so that an OnChange it runs already sees the caret behind the new text.
    FSelStart = static_cast<int>(start + value.size());
    FSelLength = 0;
    SetText(text);
}

bool TCustomEdit::Modified()
{
    // While there is a window its flag is the valid one, since typing sets it there and not in the
    // field.
    if (!HandleAllocated()) return FModified;
    return SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value)
{
    FModified = value;
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETMODIFY, value, 0);
}
