// TPopupMenu and TMenuItem: items in order, a menu opened at a screen point and chosen from
// the keyboard while it is open, commands posted to the menus' window.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/Panel.h"

namespace {

class TMenuTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        TStdControlsTest::SetUp();
        Menu = new TPopupMenu(Form);
        for (auto [caption, tag] : {std::pair{"Now", 'Y'}, {"Never", 'N'}, {"Default", '-'}}) {
            auto* item = new TMenuItem(Form);
            item->SetCaption(caption);
            item->SetTag(tag);
            item->OnClick = Clicks.Event();
            Menu->Items()->Add(item);
            Items.push_back(item);
        }
    }

    TPopupMenu* Menu = nullptr;
    std::vector<TMenuItem*> Items;
    TEventCounter Clicks;
};

TEST_F(TMenuTest, ItemsKeepTheOrderTheyWereAddedIn)
{
    ASSERT_EQ(Menu->Items()->Count(), 3);
    EXPECT_EQ(Menu->Items()->Items(0)->Caption(), "Now");
    EXPECT_EQ(Menu->Items()->Items(2)->Tag(), '-');
    EXPECT_EQ(Items[1]->Parent(), Menu->Items());
    EXPECT_EQ(Items[1]->Menu(), Menu);

    auto* sub = new TMenuItem(Form);
    Menu->Items()->Insert(1, sub);
    EXPECT_EQ(Menu->Items()->IndexOf(Items[1]), 2);
    Items[0]->Add(Items[2]);  // moves into a submenu
    EXPECT_EQ(Menu->Items()->Count(), 3);
    EXPECT_EQ(Items[2]->Parent(), Items[0]);
    EXPECT_THROW(Items[2]->Add(Items[0]), EInvalidOperation);
    sub->Free();
    EXPECT_EQ(Menu->Items()->Count(), 2);
    EXPECT_THROW(Menu->Items()->Items(5), EListError);
    EXPECT_EQ(TMenuItem::FindCommand(Items[1]->Command()), Items[1]);
}

// While the menu is open: check what it shows, then choose the second item with the keys.
class TMenuDriver {
public:
    static TMenuDriver* Current;
    bool SawMenu = false;
    bool FirstChecked = false;
    int ItemCount = 0;
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND popup = FindWindowA("#32768", nullptr);
        Current->SawMenu = popup && IsWindowVisible(popup);
        if (popup) {
            HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
            Current->ItemCount = GetMenuItemCount(menu);
            Current->FirstChecked = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
        }
        HWND target = TPopupMenu::CommandWindow();
        for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostKey(target, key);
    }
};
TMenuDriver* TMenuDriver::Current = nullptr;

TEST_F(TMenuTest, PopupOpensAtAPointAndTheChosenItemClicksAfterwards)
{
    ShowForm();
    Items[0]->SetChecked(true);
    Items[2]->SetVisible(false);
    TMenuDriver driver;
    TMenuDriver::Current = &driver;
    TEventCounter popups;
    Menu->OnPopup = popups.Event();
    SetTimer(nullptr, 0, 200, &TMenuDriver::Fire);
    Menu->Popup(150, 150);
    EXPECT_EQ(popups.Count, 1);
    EXPECT_TRUE(driver.SawMenu);
    EXPECT_TRUE(driver.FirstChecked);
    EXPECT_EQ(driver.ItemCount, 2);  // the hidden item is left out
    EXPECT_EQ(Clicks.Count, 0);      // the command is still on its way
    Pump();
    ASSERT_EQ(Clicks.Count, 1);
    EXPECT_EQ(Clicks.Senders[0], Items[1]);
}

TEST_F(TMenuTest, APostedCommandClicksItsItemUnlessItIsDisabled)
{
    PostMessageA(TPopupMenu::CommandWindow(), WM_COMMAND, Items[2]->Command(), 0);
    Pump();
    ASSERT_EQ(Clicks.Count, 1);
    EXPECT_EQ(Clicks.Senders[0], Items[2]);
    Items[2]->SetEnabled(false);
    PostMessageA(TPopupMenu::CommandWindow(), WM_COMMAND, Items[2]->Command(), 0);
    const UINT gone = Items[0]->Command();
    Items[0]->Free();  // the command of a freed item finds nothing
    PostMessageA(TPopupMenu::CommandWindow(), WM_COMMAND, gone, 0);
    Pump();
    EXPECT_EQ(Clicks.Count, 1);
    EXPECT_EQ(Menu->Items()->Count(), 2);
}

// Records which menu opened and closes it again at once.
class TPopupRecorder {
public:
    std::vector<TObject*> Opened;
    void Popup(TObject* sender)
    {
        Opened.push_back(sender);
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            EndMenu();
        });
    }
};

TEST_F(TMenuTest, ARightClickOpensTheMenuOfTheControlUnderItOrElseOfItsParent)
{
    auto* picture = new TImage(Form);
    picture->SetParent(Form);
    picture->SetBounds(10, 10, 80, 60);
    auto* plain = new TPanel(Form);
    plain->SetParent(Form);
    plain->SetBounds(150, 10, 100, 60);
    auto* formMenu = new TPopupMenu(Form);
    formMenu->Items()->Add(new TMenuItem(Form));
    Form->SetPopupMenu(formMenu);
    picture->SetPopupMenu(Menu);
    TPopupRecorder recorder;
    Menu->OnPopup = TNotifyEvent(&recorder, &TPopupRecorder::Popup);
    formMenu->OnPopup = TNotifyEvent(&recorder, &TPopupRecorder::Popup);
    ShowForm();

    // What the system sends to the window under a right click at a point of `over`.
    auto rightClick = [](HWND window, TControl* over) {
        const TPoint at = over->ClientToScreen(TPoint(5, 5));
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(at.x, at.y));
    };
    rightClick(Form->Handle(), picture);  // a graphic control: its own menu
    rightClick(plain->Handle(), plain);   // no menu of its own: the form's
    rightClick(Form->Handle(), Form);
    EXPECT_EQ(recorder.Opened, (std::vector<TObject*>{Menu, formMenu, formMenu}));

    Menu->Free();  // the control forgets a menu that is gone
    Menu = nullptr;
    EXPECT_EQ(picture->PopupMenu(), nullptr);
    rightClick(Form->Handle(), picture);
    EXPECT_EQ(recorder.Opened.size(), 4u) << "the form's menu, now that the picture has none";
}

}  // namespace
