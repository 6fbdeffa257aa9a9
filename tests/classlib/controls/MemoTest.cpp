// TMemo: Lines is a live view of the window's text, a log appends at the end by selection, and
// the memo's styles and keys follow its properties.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/WindowHelpers.h"

namespace {

// Each test puts a TMemo on the test form, changes it by one route (Lines, SetText, the selection,
// a property or a posted key) and reads the result back by another, often from the window itself.
// NewMemo supplies a parented, recording memo. One test builds a plain memo without a parent, to
// cover text stored before a window exists. Tests that depend on focus or keys call ShowForm first
// and Pump after each step, because a posted key does nothing until messages are pumped.
class TMemoTest : public TStdControlsTest {
protected:
    TRecording<TMemo>* NewMemo()
    {
        auto* memo = new TRecording<TMemo>(Form);
        memo->SetParent(Form);
        memo->SetBounds(10, 10, 200, 120);
        return memo;
    }
};

TEST_F(TMemoTest, LinesReadAndChangeTheWindowText)
{
    auto* memo = NewMemo();
    TStrings* lines = memo->Lines();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add("one");
    lines->Add("three");
    lines->Insert(1, "two");
    // Three lines give three line breaks, yet Count is 3: the empty text after the last break is
    // not a line.
    EXPECT_EQ(WindowText(memo->Handle()), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(lines->Count(), 3);
    EXPECT_EQ(lines->Get(1), "two");

    lines->Put(0, "ONE");
    lines->Delete(1);
    EXPECT_EQ(WindowText(memo->Handle()), "ONE\r\nthree\r\n");

    // Text typed without a final line break: the last line counts, and a line added after it
    // starts on a line of its own.
    memo->SetText("a\r\nb");
    EXPECT_EQ(lines->Count(), 2);
    lines->Add("c");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\n");
    // Deleting from the highest index down keeps the lower ones valid: with index 2 gone, index 1
    // still names "b".
    lines->Delete(2);
    lines->Delete(1);
    EXPECT_EQ(memo->Text(), "a\r\n");
    EXPECT_THROW(lines->Get(1), EListError);

    lines->Clear();
    EXPECT_EQ(WindowText(memo->Handle()), "");
}

TEST_F(TMemoTest, EveryLineChangeIsAChangeOfTheText)
{
    auto* memo = NewMemo();
    TEventCounter changes;
    memo->OnChange = changes.Event();
    memo->Lines()->Add("x");
    memo->Lines()->Add("y");
    memo->SetText("z");  // set from the program: a multi-line window does not report it itself
    memo->Lines()->Clear();
    // Two Adds, one SetText and one Clear: each reports exactly once.
    EXPECT_EQ(changes.Count, 4);
}

TEST_F(TMemoTest, LinesWithoutWindowBecomeTheWindowText)
{
    auto* memo = new TMemo(Form);
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    memo->Lines()->Insert(0, "zero");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Text(), "zero\r\nfirst\r\nsecond\r\n");
    memo->SetParent(Form);
    EXPECT_EQ(WindowText(memo->Handle()), "zero\r\nfirst\r\nsecond\r\n");
    EXPECT_EQ(memo->Lines()->Get(2), "second");
}

TEST_F(TMemoTest, AppendingAtTheEndBySelectionKeepsTheRest)
{
    auto* memo = NewMemo();
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    // Starts the record afresh, so the count of EM_REPLACESEL below covers just the three appends
    // of this loop.
    memo->Seen.clear();
    memo->Watch = [](const TMessage& m) { return m.Msg == EM_SETSEL || m.Msg == EM_REPLACESEL; };
    for (const char* line : {"first line", "second line", "third line"}) {
        // The start is moved to the text's length, where nothing is selected, so SetSelText
        // inserts instead of replacing. After "first line" and its break the length is 12, and the
        // second line goes in there.
        memo->SetSelStart(static_cast<int>(memo->Text().size()));
        memo->SetSelText(std::string(line) + "\r\n");
    }
    EXPECT_EQ(memo->Text(), "first line\r\nsecond line\r\nthird line\r\n");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->SelStart(), static_cast<int>(memo->Text().size()));
    EXPECT_EQ(memo->Count(EM_REPLACESEL), 3u);

    // A long log outgrows the single-line limit of an edit.
    std::string block(200, 'x');
    // Each round adds 202 characters, 40400 in all on top of the 37 already there. If a length
    // limit cut the text, the count of 203 lines below would not be reached.
    for (int i = 0; i < 200; ++i) {
        memo->SetSelStart(static_cast<int>(memo->Text().size()));
        memo->SetSelText(block + "\r\n");
    }
    EXPECT_EQ(memo->Lines()->Count(), 203);
}

TEST_F(TMemoTest, StylesFollowTheProperties)
{
    auto* memo = NewMemo();
    memo->SetText("kept");
    // Asks for Handle() on every call, so the check still reads the right window if a property
    // change has made a new one.
    auto style = [&] { return GetWindowLongA(memo->Handle(), GWL_STYLE); };
    EXPECT_TRUE(style() & ES_MULTILINE);
    EXPECT_FALSE(style() & ES_AUTOHSCROLL);  // word wrap
    EXPECT_FALSE(style() & (WS_HSCROLL | WS_VSCROLL));
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    memo->SetAlignment(taCenter);
    EXPECT_TRUE(style() & ES_AUTOHSCROLL);
    // Compares with both bits, since a plain test for non-zero would pass with only one of the two
    // bars.
    EXPECT_TRUE((style() & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL));
    EXPECT_TRUE(style() & ES_CENTER);
    memo->SetReadOnly(true);
    EXPECT_TRUE(style() & ES_READONLY);
    EXPECT_EQ(memo->Text(), "kept");
}

TEST_F(TMemoTest, FillsItsFormWithAlignClient)
{
    auto* memo = NewMemo();
    memo->SetAlign(alClient);
    ShowForm();
    RECT client;
    GetClientRect(Form->Handle(), &client);
    EXPECT_EQ(memo->Left(), 0);
    EXPECT_EQ(memo->Top(), 0);
    EXPECT_EQ(memo->Width(), client.right);
    EXPECT_EQ(memo->Height(), client.bottom);
    Form->SetBounds(Form->Left(), Form->Top(), 300, 200);
    GetClientRect(Form->Handle(), &client);
    EXPECT_EQ(memo->Width(), client.right);
}

TEST_F(TMemoTest, TabAndEnterGoToTheMemoOnlyWhenItWantsThem)
{
    auto* memo = NewMemo();
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 200, 75, 25);
    // As the default button, it would be clicked by an Enter that the memo leaves to the form, so
    // its click count tells where the key went.
    button->SetDefault(true);
    TEventCounter clicks;
    button->OnClick = clicks.Event();
    ShowForm();
    memo->SetFocus();
    Pump();

    PostKey(memo->Handle(), VK_RETURN);
    Pump();
    EXPECT_EQ(clicks.Count, 0);
    EXPECT_EQ(memo->Text(), "\r\n");
    PostKey(memo->Handle(), VK_TAB);  // WantTabs off: the focus moves on
    Pump();
    EXPECT_TRUE(button->Focused());

    memo->SetWantTabs(true);
    memo->SetWantReturns(false);
    // The Tab above moved the focus to the button, so the memo needs it back before the next keys.
    memo->SetFocus();
    Pump();
    PostKey(memo->Handle(), VK_TAB);
    Pump();
    EXPECT_TRUE(memo->Focused());
    PostKey(memo->Handle(), VK_RETURN);  // to the form: the default button
    Pump();
    EXPECT_EQ(clicks.Count, 1);
}

}  // namespace
