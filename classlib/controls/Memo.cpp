/*
 * Implements the multi-line edit and the string list behind its Lines. The list holds no lines
 * itself: an operation either turns a line index into a character range with EM_LINEINDEX and
 * edits that range in the window, or splits the control's text, changes the copy and joins it
 * back. Both routes leave out the empty line after a final line break, so "a\r\n" is one line in
 * either. The memo owns the list and turns its settings into window styles, which is why a change
 * of scroll bars, wrapping or alignment recreates the window.
 */
#include "classlib/controls/Memo.h"

#include <vector>

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// The lines of a memo's text: through the window's messages when it has (or can make) one,
// otherwise on the text the memo keeps.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}

    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TMemoStrings, TStrings>("TMemoStrings").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }

    int GetCount() const override
    {
        if (!Live()) return static_cast<int>(Split().size());
        // EM_GETLINECOUNT gives at least 1, even for an empty edit, and counts the empty line
        // after a final break. "a\r\nb\r\n" reports 3 and becomes 2; an empty memo reports 1 and
        // becomes 0. Only the last line is tested, so empty lines in the middle still count.
        const int raw = static_cast<int>(Send(EM_GETLINECOUNT));
        if (raw > 0 && LineLength(raw - 1) == 0) return raw - 1;
        return raw;
    }

    std::string Get(int index) const override
    {
        CheckIndex(index, GetCount());
        if (!Live()) return Split()[static_cast<size_t>(index)];
        // The edit adds no terminating null to the line it copies, so the returned count sets the
        // final size. The buffer has at least two characters, which leaves room for the size word
        // even when the line is empty.
        const int length = LineLength(index);
        // EM_GETLINE takes the buffer size in the buffer's first word.
        std::string line(static_cast<size_t>(std::max(length, 1)) + 1, '\0');
        *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(line.size());
        const auto copied = Send(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<size_t>(copied));
        return line;
    }

    void Put(int index, const std::string& text) override
    {
        CheckIndex(index, GetCount());
        if (!Live()) {
            auto lines = Split();
            lines[static_cast<size_t>(index)] = text;
            Join(lines);
            return;
        }
        // The range stops before the line break, so the break stays and the lines after this one
        // keep their indexes. Text that contains a break of its own becomes several lines.
        const int start = LineStart(index);
        Replace(start, start + LineLength(index), text);
    }

    void Insert(int index, const std::string& text) override
    {
        // An index equal to the count is allowed here and means adding at the end.
        CheckIndex(index, GetCount() + 1);
        if (!Live()) {
            auto lines = Split();
            lines.insert(lines.begin() + index, text);
            Join(lines);
            return;
        }
        const int start = LineStart(index);
        if (start >= 0) {
            Replace(start, start, text + "\r\n");
        } else {
            // After a last line that has no line break of its own.
            const int end = static_cast<int>(GetWindowTextLengthA(FMemo->Handle()));
            Replace(end, end, "\r\n" + text + "\r\n");
        }
    }

    void Delete(int index) override
    {
        CheckIndex(index, GetCount());
        if (!Live()) {
            auto lines = Split();
            lines.erase(lines.begin() + index);
            Join(lines);
            return;
        }
        int start = LineStart(index);
        // Ending at the start of the next line takes this line's break along with it. In
        // "a\r\nb\r\n", deleting index 0 replaces characters 0 to 3 and leaves "b\r\n".
        int end = LineStart(index + 1);
        if (end < 0) {
            // The last line: take the line break before it instead.
            const std::string text = WindowText(FMemo->Handle());
            end = static_cast<int>(text.size());
            // In "a\r\nb", deleting index 1 starts at 3 and ends at 4; moving the start back to 1
            // leaves "a" rather than "a" with a break behind it. A memo with a single line has
            // start 0 and skips this.
            if (start >= 2 && text.compare(static_cast<size_t>(start) - 2, 2, "\r\n") == 0) start -= 2;
        }
        Replace(start, end, "");
    }

    void Clear() override { FMemo->SetText(""); }

protected:
    void SetUpdateState(bool updating) override
    {
        // Asks only whether a window exists, so that beginning or ending an update does not create
        // one.
        if (!FMemo->HandleAllocated()) return;
        SendMessageA(FMemo->Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
        // Nothing is painted while redrawing is off, and turning it on paints nothing by itself,
        // so the whole window is marked for repainting.
        if (!updating) InvalidateRect(FMemo->Handle(), nullptr, TRUE);
    }

private:
    bool Live() const { return WindowAvailable(FMemo); }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(FMemo->Handle(), msg, wParam, lParam);
    }
    int LineStart(int line) const { return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(line))); }
    int LineLength(int line) const
    {
        // EM_LINELENGTH takes a character position, not a line number, hence the lookup of the
        // line's start. A line that does not exist has length 0.
        const int start = LineStart(line);
        return start < 0 ? 0 : static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(start)));
    }
    void Replace(int start, int end, const std::string& text) const
    {
        // Works through the selection, so the caret and any selection the user had are not kept.
        // FALSE makes the change one that Undo cannot take back.
        Send(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void CheckIndex(int index, int count) const
    {
        if (index < 0 || index >= count) Error("List index out of bounds (" + std::to_string(index) + ")", index);
    }
    // Lines of the kept text; a final line break ends the last line and starts no new one.
    std::vector<std::string> Split() const
    {
        std::vector<std::string> lines;
        const std::string text = FMemo->Text();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(pos, end - pos));
            pos = end;
            if (pos < text.size() && text[pos] == '\r') ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
        return lines;
    }
    // Ends every line with CR LF, the last one too, so text that had no final break gains one, and
    // lone CR or LF breaks become CR LF.
    void Join(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        FMemo->SetText(text);
    }

    TCustomMemo* FMemo;
};

}  // namespace

TClass TCustomMemo::StaticClass()
{
    // Built once, on the first call. The defaults repeat the field initialisers and the
    // constructor's SetAutoSize(false); change them together.
    static const TClass meta = TClassBuilder<TCustomMemo, TCustomEdit>("TCustomMemo")
                                   .Property("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment)
                                   .Default(taLeftJustify)
                                   .Property("AutoSize", &TCustomMemo::AutoSize, &TCustomMemo::SetAutoSize)
                                   .Default(false)
                                   .Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines)
                                   .Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars)
                                   .Default(ssNone)
                                   .Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns)
                                   .Default(true)
                                   .Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs)
                                   .Default(false)
                                   .Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap)
                                   .Default(true)
                                   // The lines are the text: written once, as Lines.
                                   .Property("Text", &TCustomMemo::Text, &TCustomMemo::SetText)
                                   .Stored(false)
                                   .Build();
    return meta;
}

TClass TMemo::StaticClass()
{
    static const TClass meta = TClassBuilder<TMemo, TCustomMemo>("TMemo").Build();
    return meta;
}

// The list only stores the pointer here, so it may be handed a memo that is still under
// construction.
TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(new TMemoStrings(this))
{
    SetControlStyle({csClickEvents, csDoubleClicks});
    SetAutoSize(false);
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() { FLines->Free(); }

void TCustomMemo::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    params.Style |= ES_MULTILINE;
    // A multi-line edit wraps its lines when ES_AUTOHSCROLL is absent, so wrapping means taking
    // the style out of what the base class set.
    if (FWordWrap) params.Style &= ~ES_AUTOHSCROLL;
    if (FWantReturns) params.Style |= ES_WANTRETURN;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
    // Left alignment needs no branch, because ES_LEFT is zero.
    if (FAlignment == taRightJustify) params.Style |= ES_RIGHT;
    if (FAlignment == taCenter) params.Style |= ES_CENTER;
}

void TCustomMemo::Dispatch(TMessage& message)
{
    if (message.Msg == WM_GETDLGCODE) {
        // The base class answers first, and the answer is then adjusted. Both flags are read at
        // each query, so changing WantTabs needs no new window.
        TCustomEdit::Dispatch(message);
        if (FWantTabs)
            message.Result |= DLGC_WANTTAB;
        else
            message.Result &= ~DLGC_WANTTAB;
        if (!FWantReturns) message.Result &= ~DLGC_WANTALLKEYS;
        return;
    }
    TCustomEdit::Dispatch(message);
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars) return;
    FScrollBars = value;
    // The style is applied in CreateParams, which runs when a window is created; the early return
    // above avoids a needless new window.
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
}

void TCustomMemo::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}
