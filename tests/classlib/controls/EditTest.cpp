// TEdit: the window takes the properties, the edit's notifications arrive as CN_COMMAND, and
// the text and selection work with and without a window.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/WindowHelpers.h"
#include "tests/support/Keyboard.h"

namespace {

class TEditTest : public TStdControlsTest {
protected:
    // T can be a recording edit in place of the plain one, and top lets a test place several below
    // each other.
    template <class T = TEdit>
    T* NewEdit(int top = 10)
    {
        auto* edit = new T(Form);
        edit->SetParent(Form);
        edit->SetBounds(10, top, 150, 21);
        return edit;
    }
};

LONG Style(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

TEST_F(TEditTest, WindowIsASubclassedEditWithTheProperties)
{
    TEdit* edit = NewEdit();
    edit->SetText("hello");
    edit->SetMaxLength(8);
    edit->SetReadOnly(true);
    edit->SetPasswordChar('*');
    HWND window = edit->Handle();

    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    // The window has a class name of its own, yet it has to answer the ES_ styles and EM_ messages
    // of the system's edit on which it is based.
    EXPECT_STREQ(className, "TEdit");
    EXPECT_EQ(WindowText(window), "hello");
    EXPECT_EQ(SendMessageA(window, EM_GETLIMITTEXT, 0, 0), 8);
    EXPECT_TRUE(Style(window) & ES_READONLY);
    EXPECT_EQ(SendMessageA(window, EM_GETPASSWORDCHAR, 0, 0), '*');

    // Changed while the window exists.
    edit->SetReadOnly(false);
    // The new limit is shorter than the five letters already there. It restricts what is typed and
    // does not cut the text, as the "HELLO" below shows.
    edit->SetMaxLength(3);
    EXPECT_FALSE(Style(window) & ES_READONLY);
    EXPECT_EQ(SendMessageA(window, EM_GETLIMITTEXT, 0, 0), 3);
    edit->SetCharCase(ecUpperCase);  // a style of its own: a new window with the text
    // Asks for the handle again, because the one kept in `window` belongs to the window that has
    // just been replaced.
    EXPECT_TRUE(Style(edit->Handle()) & ES_UPPERCASE);
    EXPECT_EQ(edit->Text(), "HELLO");  // the system's edit converts it
    // The limit of 3 has to be given to the new window as well.
    EXPECT_EQ(SendMessageA(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 3);
}

TEST_F(TEditTest, KeystrokeReachesCnCommandAsUpdateThenChange)
{
    auto* edit = NewEdit<TRecording<TEdit>>();
    edit->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
    TEventCounter changes;
    edit->OnChange = changes.Event();
    ShowForm();
    edit->SetFocus();
    Pump();
    // Drops what taking the focus caused, such as EN_SETFOCUS, so that the exact comparison below
    // sees only the key.
    edit->Seen.clear();

    PostChar(edit->Handle(), 'a');
    Pump();
    // The system sends EN_UPDATE before it draws the changed text and EN_CHANGE afterwards. Only
    // the second may raise OnChange, hence one change for two codes.
    EXPECT_EQ(edit->Codes(CN_COMMAND), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(edit->Text(), "a");
    EXPECT_EQ(changes.Count, 1);

    // A key from the system's input queue takes the same road.
    edit->Seen.clear();
    SendKey('B');
    // Input from the queue arrives in its own time, so this waits where a posted character needs
    // just a pump. Only the length is checked, which leaves the case of the letter open.
    ASSERT_TRUE(WaitFor([&] { return edit->Text().size() == 2; })) << edit->Text();
    EXPECT_EQ(edit->Codes(CN_COMMAND), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(changes.Count, 2);
}

TEST_F(TEditTest, OnChangeRunsOnceForEveryTextSetFromTheProgram)
{
    auto* edit = new TEdit(Form);  // no parent: no window
    TEventCounter changes;
    edit->OnChange = changes.Event();
    edit->SetText("one");
    EXPECT_EQ(changes.Count, 1);
    edit->SetText("one");  // unchanged: nothing
    EXPECT_EQ(changes.Count, 1);

    edit->SetParent(Form);
    EXPECT_EQ(WindowText(edit->Handle()), "one");
    edit->SetText("two");
    edit->Clear();
    // "one", "two" and Clear() make three. Creating the window with the text "one" must not count
    // as a change.
    EXPECT_EQ(changes.Count, 3);
    EXPECT_EQ(WindowText(edit->Handle()), "");
}

TEST_F(TEditTest, SelectionWorksWithAndWithoutWindow)
{
    auto* edit = new TEdit(Form);
    edit->SetText("abcdef");
    // The arguments are start and length: three characters from index 1 of "abcdef" are "bcd".
    edit->Select(1, 3);
    EXPECT_EQ(edit->SelText(), "bcd");
    edit->SetSelText("X");
    EXPECT_EQ(edit->Text(), "aXef");
    // "X" took the place of "bcd" at index 1, so the caret stands behind it at 2 with nothing
    // selected.
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 0);

    // The window takes over the kept selection.
    edit->Select(0, 2);
    edit->SetParent(Form);
    DWORD start = 0, end = 0;
    SendMessageA(edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // EM_GETSEL gives the position after the last selected character: start 0 plus length 2.
    EXPECT_EQ(end, 2u);

    // Appending at the end by selection, as a log does.
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    // Setting the start left an empty selection at 4, the end of "aXef", so the new text is
    // inserted there and replaces nothing. The caret ends at 5.
    edit->SetSelText("!");
    EXPECT_EQ(WindowText(edit->Handle()), "aXef!");
    EXPECT_EQ(edit->SelStart(), 5);
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 5);
    edit->ClearSelection();
    EXPECT_EQ(edit->Text(), "");
}

// UTF-8 texts: positions count bytes as the system's edit does, but a selection never begins
// or ends inside a character, and the length limit counts characters, not bytes.
TEST_F(TEditTest, SelectionAndLimitKeepWholeUtf8Characters)
{
    const std::string text = "aΚαλή";  // 'a', then four letters of two bytes each
    const struct {
        int start, length;
        int wantStart, wantLength;
        const char* selected;
    } cases[] = {{2, 1, 1, 2, "Κ"}, {2, 3, 1, 4, "Κα"}, {0, 2, 0, 3, "aΚ"}, {3, 2, 3, 2, "α"},
                 {8, 5, 7, 2, "ή"}, {9, 0, 9, 0, ""},   {1, 0, 1, 0, ""}};
    for (const bool withWindow : {false, true}) {
        auto* edit = new TEdit(Form);
        edit->SetText(text);
        if (withWindow) {
            edit->SetParent(Form);
            ASSERT_NE(edit->Handle(), nullptr);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (withWindow ? "window " : "no window ") << c.start << "+" << c.length);
            edit->Select(c.start, c.length);
            EXPECT_EQ(edit->SelStart(), c.wantStart);
            EXPECT_EQ(edit->SelLength(), c.wantLength);
            EXPECT_EQ(edit->SelText(), c.selected);
        }
        edit->Select(2, 1);
        edit->SetSelText("Ж");
        EXPECT_EQ(edit->Text(), "aЖαλή");
        edit->Free();
    }

    auto* edit = NewEdit();
    edit->SetMaxLength(4);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    edit->SetFocus();
    testsupport::TypeUnicode("Спокойной");
    Pump();
    EXPECT_EQ(edit->Text(), "Спок") << "four characters, eight bytes";
}

TEST_F(TEditTest, AutoSizeTakesTheHeightOfTheFont)
{
    TEdit* edit = NewEdit();
    edit->HandleNeeded();
    const int small = edit->Height();
    // A negative height asks for the height of the characters and not of the whole line, which is
    // why the check below uses the measured line height.
    edit->Font()->SetHeight(-24);
    EXPECT_GT(edit->Height(), small);
    EXPECT_EQ(edit->Height(), FontLineHeight(edit->Font()->Handle()) + 8);
    RECT r;
    // Asks the system as well, so that a height noted only in the control would not pass.
    GetWindowRect(edit->Handle(), &r);
    EXPECT_EQ(r.bottom - r.top, edit->Height());

    edit->SetAutoSize(false);
    edit->SetHeight(40);
    // With AutoSize off the smaller font must leave the chosen height alone.
    edit->Font()->SetHeight(-11);
    EXPECT_EQ(edit->Height(), 40);
}

TEST_F(TEditTest, Ctl3DChangesTheFrameAndRaisesCmCtl3DChanged)
{
    auto* edit = NewEdit<TRecording<TEdit>>();
    // Overwritten by every creation, so it holds the style that the latest window was created
    // with.
    DWORD createdStyle = 0;
    edit->Watch = [&createdStyle](const TMessage& m) {
        // The edit draws a plain border itself and takes WS_BORDER out of its style at once.
        if (m.Msg == WM_NCCREATE) createdStyle = reinterpret_cast<CREATESTRUCTA*>(m.LParam)->style;
        // Only this message is kept in Seen; the style is picked up on the way without being
        // recorded.
        return m.Msg == CM_CTL3DCHANGED;
    };
    edit->SetText("kept");
    EXPECT_TRUE(GetWindowLongA(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    Form->SetCtl3D(false);  // the edit follows its parent
    EXPECT_EQ(edit->Count(CM_CTL3DCHANGED), 1u);
    EXPECT_FALSE(edit->Ctl3D());
    EXPECT_TRUE(edit->ParentCtl3D());
    EXPECT_FALSE(GetWindowLongA(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Without the 3D look the sunken edge gives way to a plain border, which only the style at
    // creation can still show.
    EXPECT_TRUE(createdStyle & WS_BORDER);
    EXPECT_EQ(edit->Text(), "kept");

    edit->SetCtl3D(true);
    EXPECT_EQ(edit->Count(CM_CTL3DCHANGED), 2u);
    // A value of its own cuts the tie to the parent, so the edit no longer follows the form.
    EXPECT_FALSE(edit->ParentCtl3D());
    edit->SetBorderStyle(TBorderStyle::bsNone);
    // No border means no sunken edge either, although Ctl3D is on again.
    EXPECT_FALSE(GetWindowLongA(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(TEditTest, TabMovesInTabOrderAndTheLeftControlHearsCmExitFirst)
{
    std::vector<std::string> log;
    std::vector<TRecording<TEdit>*> edits;
    for (int i = 0; i < 3; ++i) {
        auto* edit = NewEdit<TRecording<TEdit>>(10 + 30 * i);
        edit->SetName("Edit" + std::to_string(i));
        // All three edits write to one log, which gives the order between controls. Returning
        // false keeps their Seen lists empty.
        edit->Watch = [&log, edit](const TMessage& m) {
            if (m.Msg == CM_EXIT) log.push_back("exit " + edit->Name());
            if (m.Msg == CM_ENTER) log.push_back("enter " + edit->Name());
            return false;
        };
        edits.push_back(edit);
    }
    // Moving the last edit to the front shifts the other two back by one.
    edits[2]->SetTabOrder(0);  // order: Edit2, Edit0, Edit1
    ShowForm();
    edits[2]->SetFocus();
    Pump();
    log.clear();

    PostKey(edits[2]->Handle(), VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), edits[0]->Handle());
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit2", "enter Edit0"}));

    log.clear();
    PostKey(edits[0]->Handle(), VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), edits[1]->Handle());
    PostKey(edits[1]->Handle(), VK_TAB);  // wraps round
    Pump();
    EXPECT_EQ(GetFocus(), edits[2]->Handle());
    // The log was not cleared between the two Tabs, so it holds both moves, each with the exit
    // before the enter.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit0", "enter Edit1", "exit Edit1", "enter Edit2"}));
}

TEST_F(TEditTest, AutoSelectSelectsAllWhenTabbedInto)
{
    TEdit* first = NewEdit(10);
    TEdit* second = NewEdit(40);
    second->SetText("select me");
    ShowForm();
    first->SetFocus();
    Pump();
    PostKey(first->Handle(), VK_TAB);
    Pump();
    ASSERT_TRUE(second->Focused());
    // All nine characters of "select me".
    EXPECT_EQ(second->SelLength(), 9);

    second->SetAutoSelect(false);
    // Collapses the selection left from the first visit, since an edit keeps its selection when it
    // loses the focus. Without this the length would still be 9.
    second->SetSelStart(0);
    first->SetFocus();
    PostKey(first->Handle(), VK_TAB);
    Pump();
    EXPECT_EQ(second->SelLength(), 0);
}

}  // namespace
