// TNotifyEdit under real input: keystrokes through the message queue, Tab, clicks on buttons.
// A probe records every report (ContentsChanged) with the text it reported.
#include <string>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/PageControl.h"
#include "classlib/core/FormReader.h"
#include "runtime/Scrb4_controls.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace {

// Digits only, at least one and at most MaxLength.
class TDigitsRule : public TObject {
public:
    void Judge(TObject*, const std::string& text, bool& valid)
    {
        ++Calls;
        valid = !text.empty() && text.size() <= MaxLength && text.find_first_not_of("0123456789") == std::string::npos;
    }
    TNotifyEditValidateEvent Event() { return TNotifyEditValidateEvent(this, &TDigitsRule::Judge); }
    int Calls = 0;
    size_t MaxLength = 10;
};

class TEditProbe : public TNotifyEdit {
public:
    using TNotifyEdit::ShowText;
    using TNotifyEdit::TNotifyEdit;

    std::vector<std::string> Reports;

    TColor Shown() const { return TControl::Color(); }

protected:
    void ContentsChanged() override
    {
        Reports.push_back(Text());
        TNotifyEdit::ContentsChanged();
    }
};

using Texts = std::vector<std::string>;

class NotifyEditTest : public TStdControlsTest {
protected:
    TEditProbe* NewEdit(int top, TWinControl* parent = nullptr)
    {
        auto* edit = new TEditProbe(Form);
        edit->SetParent(parent ? parent : Form);
        edit->SetBounds(10, top, 120, 21);
        edit->OnValidateOrChange = Rule.Event();
        return edit;
    }
    TRecording<TButton>* NewButton(const std::string& caption, TModalResult result, int left)
    {
        auto* button = new TRecording<TButton>(Form);
        button->SetParent(Form);
        button->SetCaption(caption);
        button->SetModalResult(result);
        button->SetBounds(left, 200, 75, 25);
        return button;
    }
    static void Type(TWinControl* control, const std::string& text)
    {
        for (char c : text) PostChar(control->Handle(), c);
        Pump();
    }
    static void TabAway(TWinControl* control)
    {
        PostKey(control->Handle(), VK_TAB);
        Pump();
    }
    // Clicks the button through the system's input and waits until the release arrived.
    static void ClickButton(TRecording<TButton>* button)
    {
        button->Seen.clear();
        ClickAt(button->Handle(), 10, 10);
        EXPECT_TRUE(WaitFor([&] { return button->Count(WM_LBUTTONUP) > 0; })) << "the click never arrived";
        Pump();
    }

    TDigitsRule Rule;
};

TEST_F(NotifyEditTest, TheHookIsInstalledAtProgramStart)
{
    EXPECT_EQ(NotifyEditIsDialogOkayProc, &NotifyEditIsDialogOkayImplementation);
}

TEST_F(NotifyEditTest, ValidKeystrokesAreReportedAtOnceOrWhenTheFocusLeaves)
{
    struct Case {
        TNotifyEditNotifyImmediacy immediacy;
        Texts whileTyping, afterTab;
    } const cases[] = {
        {niImmediate, {"1", "12", "123"}, {"1", "12", "123"}},
        {niOnKillFocus, {}, {"123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.immediacy == niImmediate ? "niImmediate" : "niOnKillFocus");
        TearDown();
        SetUp();
        auto* edit = NewEdit(10);
        auto* other = NewEdit(40);
        edit->SetNotifyImmediacy(c.immediacy);
        TEventCounter changes;
        edit->OnChange = changes.Event();
        ShowForm();
        edit->SetFocus();
        Pump();

        Type(edit, "123");
        EXPECT_EQ(edit->Text(), "123");
        EXPECT_EQ(edit->Reports, c.whileTyping);
        EXPECT_EQ(edit->ChangePending(), c.immediacy == niOnKillFocus);

        TabAway(edit);
        EXPECT_EQ(GetFocus(), other->Handle());
        EXPECT_EQ(edit->Reports, c.afterTab);
        EXPECT_EQ(changes.Count, static_cast<int>(c.afterTab.size()));
        EXPECT_FALSE(edit->ChangePending());
    }
}

TEST_F(NotifyEditTest, AnInvalidTextTurnsTheEditRedAndIsNotReported)
{
    auto* edit = NewEdit(10);
    auto* valid = NewEdit(40);
    ShowForm();
    valid->SetText("42");
    edit->SetFocus();
    Pump();
    Type(edit, "4x");

    EXPECT_EQ(edit->Text(), "4x");
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(edit->LastValidText(), "4");
    EXPECT_EQ(edit->Reports, (Texts{"4"}));
    EXPECT_EQ(edit->Shown(), clRed);
    EXPECT_EQ(valid->Shown(), clWindow);

    // What the user sees: the background of the text is the invalid colour.
    Pump();
    edit->Repaint();
    valid->Repaint();
    const TRect r = edit->ClientRect();
    HDC dc = GetDC(edit->Handle());
    const COLORREF invalidPixel = GetPixel(dc, r.right - 4, r.bottom / 2);
    ReleaseDC(edit->Handle(), dc);
    dc = GetDC(valid->Handle());
    const COLORREF validPixel = GetPixel(dc, r.right - 4, r.bottom / 2);
    ReleaseDC(valid->Handle(), dc);
    EXPECT_EQ(invalidPixel, RGB(255, 0, 0));
    EXPECT_EQ(validPixel, ColorToRGB(clWindow));
    SaveWindowImage(Form->Handle(), ScreenshotPath("notify-edit-invalid.bmp"));

    // Another invalid colour shows at once; a valid text takes the valid colour back.
    edit->SetColorInvalid(clYellow);
    EXPECT_EQ(edit->Shown(), clYellow);
    PostKey(edit->Handle(), VK_BACK);
    Pump();
    EXPECT_EQ(edit->Text(), "4");
    EXPECT_TRUE(edit->Valid());
    EXPECT_EQ(edit->Shown(), clWindow);
    EXPECT_EQ(edit->Reports, (Texts{"4", "4"}));
    edit->SetColor(clAqua);
    EXPECT_EQ(edit->Shown(), clAqua);
}

TEST_F(NotifyEditTest, AnInvalidTextKeepsTheFocusAsInvalidityAllowedSays)
{
    enum Way { byTab, byCancel, byOk };
    struct Case {
        TNotifyEditInvalidityAllowed allowed;
        Way way;
        bool kept;
    } const cases[] = {
        {iaInsideOnly, byTab, true},     {iaInsideOnly, byCancel, true},  {iaInsideMainly, byTab, true},
        {iaInsideMainly, byOk, true},    {iaInsideMainly, byCancel, false}, {iaAlways, byTab, false},
        {iaAlways, byCancel, false},
    };
    const char* ways[] = {"Tab", "Cancel", "OK"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowed) + " by " + ways[c.way]);
        TearDown();
        SetUp();
        auto* edit = NewEdit(10);
        auto* next = NewEdit(40);
        auto* ok = NewButton("OK", mrOk, 10);
        auto* cancel = NewButton("Cancel", mrCancel, 100);
        TEventCounter exits;
        edit->OnExit = exits.Event();
        edit->SetInvalidityAllowed(c.allowed);
        ShowForm();
        edit->SetFocus();
        Pump();
        Type(edit, "x");
        ASSERT_FALSE(edit->Valid());

        switch (c.way) {
        case byTab: TabAway(edit); break;
        case byCancel: ClickButton(cancel); break;
        case byOk: ClickButton(ok); break;
        }
        EXPECT_EQ(GetFocus() == edit->Handle(), c.kept);
        EXPECT_EQ(Form->ActiveControl() == edit, c.kept);
        if (c.way == byTab && !c.kept) EXPECT_EQ(GetFocus(), next->Handle());
        EXPECT_EQ(exits.Count, 1);  // OnExit runs either way
        EXPECT_EQ(edit->Text(), "x");
        EXPECT_TRUE(edit->Reports.empty());
        Form->SetModalResult(mrNone);
    }
}

TEST_F(NotifyEditTest, IaNeverPutsTheLastValidTextBackWithTheCaretAndReportsNothingMore)
{
    auto* edit = NewEdit(10);
    edit->SetInvalidityAllowed(iaNever);
    ShowForm();
    edit->SetFocus();
    Pump();
    Type(edit, "12");
    Rule.Calls = 0;
    Type(edit, "x");

    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_TRUE(edit->Valid());
    EXPECT_EQ(edit->Shown(), clWindow);
    EXPECT_EQ(edit->Reports, (Texts{"1", "12"}));
    // "12x" refused, "12" judged once before it is put back; the restored text is not judged again.
    EXPECT_EQ(Rule.Calls, 2);

    // Typing goes on from there.
    Type(edit, "3");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(edit->Reports, (Texts{"1", "12", "123"}));

    // A text from the program is put back just the same.
    edit->SetText("");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(edit->Reports.size(), 3u);

    // A last valid text that no longer passes is not put back: the edit shows the text as
    // invalid instead of going round in circles.
    Rule.MaxLength = 2;
    PostKey(edit->Handle(), VK_END);
    Type(edit, "4");
    EXPECT_EQ(edit->Text(), "1234");
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(edit->Shown(), clRed);
    EXPECT_EQ(edit->Reports.size(), 3u);
}

TEST_F(NotifyEditTest, SwitchingToImmediateReportsAPendingChangeAtOnce)
{
    auto* edit = NewEdit(10);
    NewEdit(40);
    edit->SetNotifyImmediacy(niOnKillFocus);
    ShowForm();
    edit->SetFocus();
    Pump();
    Type(edit, "5");
    EXPECT_TRUE(edit->ChangePending());
    EXPECT_TRUE(edit->Reports.empty());

    edit->SetNotifyImmediacy(niImmediate);
    EXPECT_EQ(edit->Reports, (Texts{"5"}));
    EXPECT_FALSE(edit->ChangePending());
    edit->SetNotifyImmediacy(niImmediate);  // no change of mode, nothing more
    EXPECT_EQ(edit->Reports.size(), 1u);
}

TEST_F(NotifyEditTest, TextFromTheProgramIsReportedButShowTextIsNotTheUsersChange)
{
    auto* edit = NewEdit(10);
    NewEdit(40);
    ShowForm();

    // A plain Text from the program is a change like any other.
    edit->SetText("7");
    EXPECT_EQ(edit->Reports, (Texts{"7"}));

    // A refresh from the program while the user's change waits: the shown text replaces it
    // and leaving the field reports nothing.
    edit->Reports.clear();
    edit->SetNotifyImmediacy(niOnKillFocus);
    edit->SetFocus();
    Pump();
    Type(edit, "4");
    EXPECT_TRUE(edit->ChangePending());
    edit->ShowText("1");
    EXPECT_EQ(edit->Text(), "1");
    EXPECT_FALSE(edit->ChangePending());
    EXPECT_EQ(edit->LastValidText(), "1");
    TabAway(edit);
    EXPECT_TRUE(edit->Reports.empty());
    EXPECT_TRUE(edit->IsDialogOkay());
    EXPECT_TRUE(edit->Reports.empty());

    // An invalid text shown by the program is coloured as invalid, and still not reported.
    edit->ShowText("soon");
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(edit->Shown(), clRed);
    EXPECT_TRUE(edit->Reports.empty());
}

TEST_F(NotifyEditTest, TextSetBeforeTheWindowExistsIsJudgedToo)
{
    auto* edit = new TEditProbe(Form);  // no parent, no window
    edit->OnValidateOrChange = Rule.Event();
    edit->SetText("5");
    EXPECT_FALSE(edit->HandleAllocated());
    EXPECT_EQ(edit->LastValidText(), "5");
    EXPECT_EQ(edit->Reports, (Texts{"5"}));
    edit->SetText("five");
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(edit->Shown(), clRed);
    EXPECT_EQ(edit->Reports, (Texts{"5"}));
}

TEST_F(NotifyEditTest, ADescribedEditStartsFromItsTextWithoutAChange)
{
    ReadComponentFromText(Form, R"(object Form: TForm
  Left = 100
  Top = 100
  Width = 300
  Height = 200
  object Delay: TNotifyEdit
    Left = 10
    Top = 10
    Text = '15'
    ColorInvalid = clYellow
    InvalidityAllowed = iaNever
    NotifyImmediacy = niOnKillFocus
  end
  object Other: TNotifyEdit
    Left = 10
    Top = 40
  end
end)");
    auto* edit = dynamic_cast<TNotifyEdit*>(Form->FindComponent("Delay"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->InvalidityAllowed(), iaNever);
    EXPECT_EQ(edit->NotifyImmediacy(), niOnKillFocus);
    EXPECT_EQ(edit->ColorInvalid(), clYellow);
    EXPECT_EQ(edit->LastValidText(), "15");
    EXPECT_FALSE(edit->ChangePending());

    TEventCounter changes;
    edit->OnChange = changes.Event();
    edit->OnValidateOrChange = Rule.Event();
    ShowForm();
    edit->SetFocus();
    Pump();
    PostKey(edit->Handle(), VK_END);
    Type(edit, "x");
    EXPECT_EQ(edit->Text(), "15");  // the described text comes back
    EXPECT_FALSE(edit->ChangePending());
    EXPECT_TRUE(edit->IsDialogOkay());
    EXPECT_EQ(changes.Count, 0);
}

TEST_F(NotifyEditTest, OkIsRefusedByTheFirstInvalidEditAndLaterEditsAreNotAsked)
{
    // Both edits may stay invalid; the second reports when the focus leaves it.
    struct Case {
        std::string first, second;  // typed into each
        bool okay;
        int focused;  // 0: the first edit, 1: the second
        Texts secondReports;
    } const cases[] = {
        {"x", "y", false, 0, {}},  // asking the second would have taken the focus there
        {"9", "y", false, 1, {}},
        {"x", "7", false, 0, {"7"}},  // reported as the focus leaves it for the first
        {"9", "7", true, 1, {"7"}},   // reported because the dialog asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        TearDown();
        SetUp();
        auto* first = NewEdit(10);
        auto* second = NewEdit(40);
        first->SetInvalidityAllowed(iaAlways);
        second->SetInvalidityAllowed(iaAlways);
        second->SetNotifyImmediacy(niOnKillFocus);
        ShowForm();
        first->SetFocus();
        Pump();
        Type(first, c.first);
        TabAway(first);
        ASSERT_EQ(GetFocus(), second->Handle());
        Type(second, c.second);
        ASSERT_TRUE(second->Reports.empty());

        EXPECT_EQ(NotifyEditIsDialogOkay(Form), c.okay);  // through the runtime's hook
        Pump();
        EXPECT_EQ(GetFocus(), (c.focused == 0 ? first : second)->Handle());
        EXPECT_EQ(second->Reports, c.secondReports);
        EXPECT_FALSE(second->ChangePending());
    }
}

TEST_F(NotifyEditTest, AnInvalidEditOnAHiddenPageBringsItsPageToTheFrontInsteadOfFailing)
{
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    pages->SetBounds(10, 10, 300, 150);
    auto* front = new TTabSheet(Form);
    front->SetPageControl(pages);
    front->SetCaption("Front");
    auto* back = new TTabSheet(Form);
    back->SetPageControl(pages);
    back->SetCaption("Back");
    auto* onFront = NewEdit(10, front);
    auto* onBack = NewEdit(10, back);
    pages->SetActivePage(front);
    ShowForm();
    onBack->SetText("late");  // invalid, and out of sight
    onFront->SetFocus();
    Pump();
    ASSERT_FALSE(onBack->Valid());
    ASSERT_FALSE(onBack->CanFocus());

    EXPECT_FALSE(NotifyEditIsDialogOkayImplementation(Form));
    Pump();
    EXPECT_EQ(pages->ActivePage(), back);
    EXPECT_EQ(GetFocus(), onBack->Handle());

    // A form that cannot take the focus at all: the OK is refused and nothing moves.
    Form->Hide();
    Pump();
    EXPECT_FALSE(onBack->IsDialogOkay());
}

}  // namespace
