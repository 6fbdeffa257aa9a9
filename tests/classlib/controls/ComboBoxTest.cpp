// TComboBox: CB_* item messages, bulk updates, reflected selection notifications, the text of
// the three styles and the room of the dropped-down list.
#include <algorithm>

#include "StdControlsTestSupport.h"
#include "classlib/controls/ComboBox.h"

namespace {

// Holds the one helper the tests share; the form and the message pump come from the base fixture.
class TComboBoxTest : public TStdControlsTest {
protected:
    // Form is both owner and parent. TRecording adds the Watch filter and the Seen list that the
    // tests read back.
    TRecording<TComboBox>* NewCombo(TComboBoxStyle style)
    {
        auto* combo = new TRecording<TComboBox>(Form);
        combo->SetParent(Form);
        combo->SetStyle(style);
        combo->SetBounds(10, 10, 160, 21);
        return combo;
    }
};

TEST_F(TComboBoxTest, ItemChangesAreCbMessagesAndBulkUpdatesSwitchRedrawOnce)
{
    auto* combo = NewCombo(csDropDownList);
    // With the window in place before the items are added, each item call has to show up as a
    // message to it.
    combo->HandleNeeded();
    combo->Watch = [](const TMessage& m) {
        return m.Msg == CB_ADDSTRING || m.Msg == CB_INSERTSTRING || m.Msg == CB_DELETESTRING ||
               m.Msg == CB_RESETCONTENT || m.Msg == WM_SETREDRAW;
    };
    combo->Seen.clear();
    combo->Items()->BeginUpdate();
    for (int i = 0; i < 10; ++i) combo->Items()->Add("choice " + std::to_string(i));
    combo->Items()->EndUpdate();
    // One WParam of 0 and one of 1: redraw goes off at BeginUpdate and on again at EndUpdate, not
    // once for each of the ten items. The front and back checks show that the adds lie between the
    // two.
    EXPECT_EQ(combo->WParams(WM_SETREDRAW), (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(combo->Seen.front().Msg, static_cast<UINT>(WM_SETREDRAW));
    EXPECT_EQ(combo->Seen.back().Msg, static_cast<UINT>(WM_SETREDRAW));
    EXPECT_EQ(combo->Count(CB_ADDSTRING), 10u);
    EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETCOUNT, 0, 0), 10);

    combo->Seen.clear();
    combo->Items()->Insert(0, "first");
    // The insert made eleven items, 0 to 10, so index 10 is the last one, "choice 9".
    combo->Items()->Delete(10);
    combo->Items()->Clear();
    EXPECT_EQ(combo->Count(CB_INSERTSTRING), 1u);
    EXPECT_EQ(combo->Count(CB_DELETESTRING), 1u);
    EXPECT_EQ(combo->Count(CB_RESETCONTENT), 1u);
    EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(TComboBoxTest, SelectionByKeyArrivesAsCnCommandWithCbnSelChange)
{
    auto* combo = NewCombo(csDropDownList);
    combo->Items()->SetCommaText("High,Normal,Low");
    combo->SetItemIndex(0);
    combo->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
    TEventCounter changes, clicks;
    combo->OnChange = changes.Event();
    combo->OnClick = clicks.Event();
    ShowForm();
    combo->SetFocus();
    Pump();
    // Taking the focus sends the combo notifications of its own, which would otherwise be mixed
    // with those of the key.
    combo->Seen.clear();

    PostKey(combo->Handle(), VK_DOWN);
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Normal");
    const auto codes = combo->Codes(CN_COMMAND);
    // Searched for instead of compared as a whole list, because the system may send other codes
    // such as CBN_SELENDOK around this one.
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
    // A single CBN_SELCHANGE has to raise both events, each exactly once.
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(clicks.Count, 1);

    combo->SetItemIndex(2);  // from the program: no notification
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(TComboBoxTest, DropDownListTextSelectsTheItemOfThatText)
{
    auto* combo = new TComboBox(Form);  // no window yet
    combo->SetStyle(csDropDownList);
    combo->Items()->SetCommaText("seconds,minutes");
    // A drop-down list has no edit part, so its text can only be that of an item. "minutes" is the
    // second, which makes the index 1 even without a window.
    combo->SetText("minutes");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "minutes");
    combo->SetParent(Form);
    // The selection made without a window has to be carried into the new one.
    EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETCURSEL, 0, 0), 1);
    combo->SetText("hours");  // no such item: nothing selected
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(TComboBoxTest, TypingInTheEditPartChangesTheTextAndFocusesTheCombo)
{
    auto* combo = NewCombo(csDropDown);
    combo->Items()->SetCommaText("one,two");
    combo->SetText("t");
    TEventCounter changes;
    combo->OnChange = changes.Event();
    ShowForm();
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    ASSERT_NE(info.hwndItem, nullptr);
    // The focus goes to a child window of the combo and not to the combo's own handle, yet the
    // form has to name the combo as its active control.
    SetFocus(info.hwndItem);  // straight into the edit part
    Pump();
    EXPECT_EQ(Form->ActiveControl(), combo);

    combo->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
    combo->Seen.clear();
    // Puts the caret behind the "t" with nothing selected, so the "w" is appended. If the text
    // were still selected, the key would replace it and leave "w".
    SendMessageA(info.hwndItem, EM_SETSEL, 1, 1);
    PostChar(info.hwndItem, 'w');
    Pump();
    EXPECT_EQ(combo->Text(), "tw");
    // The counter was attached after SetText("t"), so it counts only the typed character.
    EXPECT_EQ(changes.Count, 1);
    const auto codes = combo->Codes(CN_COMMAND);
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_EDITCHANGE), codes.end());
}

TEST_F(TComboBoxTest, TheWindowHoldsTheRoomOfDropDownCountItems)
{
    auto* combo = NewCombo(csDropDownList);
    // Twenty items are more than the 16 asked for below, so the number of items does not limit the
    // room.
    for (int i = 0; i < 20; ++i) combo->Items()->Add(std::to_string(i));
    combo->HandleNeeded();
    // The system takes the height a drop-down combo is sized with as the room for its list, while
    // the window stays as high as its closed part. Height() has to report the closed part, and the
    // limit of 40 would catch a list counted in.
    const int closed = combo->Height();
    RECT window;
    GetWindowRect(combo->Handle(), &window);
    EXPECT_EQ(window.bottom - window.top, closed);
    EXPECT_LT(closed, 40);

    RECT dropped8;
    // Answers the rectangle of the list without opening it. Only "greater" is checked below, since
    // the exact height depends on the font.
    SendMessageA(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped8));
    combo->SetDropDownCount(16);
    RECT dropped16;
    SendMessageA(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped16));
    EXPECT_GT(dropped16.bottom - dropped16.top, dropped8.bottom - dropped8.top);
    EXPECT_EQ(combo->Height(), closed);

    combo->SetWidth(200);  // a new width, the same room
    EXPECT_EQ(combo->Width(), 200);
    EXPECT_EQ(combo->Height(), closed);
}

}  // namespace
