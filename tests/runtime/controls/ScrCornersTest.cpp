// The corners picker bound to the hot-corners setting: the string travelling both ways with
// one change event and the bound control's echo guard, the blank picker once its controller
// or value has gone, the system agents asked once, the text that says whether the corners
// work, and a dialog read from and written to a form description.
#include "runtime/controls/ScrCorners.h"

#include <gtest/gtest.h>

#include "CornersTestSupport.h"
#include "classlib/controls/Label.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "runtime/Scrb4_controls.h"
#include "runtime/Scrb4_values.h"
#include "tests/support/SystemAgents.h"

using namespace cornerstest;
using testsupport::SystemAgents;

namespace {

// Compared character for character with what the text controller writes, so a change of wording
// has to be made in both places.
const std::string kAgentText =
    "You can display the screen saver immediately, or prevent it from appearing at all, by moving the mouse "
    "pointer to a corner on the screen. Click the corners you want to use.";
const std::string kNoAgentText =
    "The system agent must be active in order for you to display the screen saver immediately by moving the "
    "mouse pointer to a corner on the screen.";

// Counts the runs of a notify event.
struct TEventCounter {
    int Count = 0;
    void Handle(TObject*) { ++Count; }
    // The event keeps this object's address, so the counter must stay in place for as long as
    // something can still raise the event.
    TNotifyEvent Event() { return TNotifyEvent(this, &TEventCounter::Handle); }
};

// Keeps "Mouse Corners" as it was.
class TSavedCorners {
public:
    // A missing key or value leaves FHad false, and the destructor then deletes the value instead
    // of writing an empty one.
    TSavedCorners()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kScrScreenSaversKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
        char text[64] = {};
        // One byte is held back so that the zero-filled buffer stays terminated even if the stored
        // data has no terminator of its own.
        DWORD size = sizeof text - 1;
        FHad = RegQueryValueExA(key, "Mouse Corners", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) ==
               ERROR_SUCCESS;
        FText = text;
        RegCloseKey(key);
    }
    ~TSavedCorners()
    {
        if (FHad)
            Store(FText);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kScrScreenSaversKey, "Mouse Corners");
    }
    static void Store(const std::string& text)
    {
        // The size of a REG_SZ counts the terminator, so "Y---" is stored as 5 bytes.
        RegSetKeyValueA(HKEY_CURRENT_USER, kScrScreenSaversKey, "Mouse Corners", REG_SZ, text.c_str(),
                        static_cast<DWORD>(text.size() + 1));
    }

private:
    bool FHad = false;
    std::string FText;
};

// A picker that counts the refreshes its controller asks for and the menus it was asked for.
class TCountingCorners : public TScrCorners {
public:
    explicit TCountingCorners(TComponent* owner) : TScrCorners(owner) {}
    int Refreshes = 0;
    int MenuRequests = 0;

    void WndProc(TMessage& message) override
    {
        // Counted before the inherited handling, so the request is on record even if that handling
        // has not returned yet.
        if (message.Msg == WM_APP) ++MenuRequests;
        TScrCorners::WndProc(message);
    }

protected:
    // The count lets a test see that an echo was held back: the value changes while Refreshes
    // stays the same.
    void ShowController(TValueNotifications notifications) override
    {
        ++Refreshes;
        TScrCorners::ShowController(notifications);
    }
};

class ScrCorners : public TFormTest {
protected:
    // Builds one value with two controllers on it. ValueChanges merely counts the changes of the
    // value, while Controller is the one to be bound to the picker. The picker is left unbound,
    // because how and when it is bound is part of what the tests check.
    void SetUp() override
    {
        TFormTest::SetUp();
        Agents.Install("Sage.DLL");
        Agents.Install("ScrHots.dll");
        SystemAgents::SetRunning("ScrHots.dll", true);
        // Stored before the value object exists, so that the value starts from "Y---" and not from
        // the user's own setting.
        TSavedCorners::Store("Y---");
        Value = new TScrVSysCorners(Form);
        ValueChanges = new TScrValueController(Form);
        ValueChanges->OnChange = ValueEvents.Event();
        ValueChanges->SetValue(Value);
        Corners = new TCountingCorners(Form);
        Corners->SetParent(Form);
        Corners->SetBounds(20, 20, 160, 120);
        Corners->OnCornerChange = PickerChanges.Event();
        Controller = new TScrCornersStringController(Form);
        Controller->SetValue(Value);
    }

    // Constructed with the fixture, before SetUp overwrites the setting, and destroyed after
    // TearDown. It therefore reads the user's own text and puts it back last.
    TSavedCorners Saved;
    SystemAgents Agents;
    TScrVSysCorners* Value = nullptr;
    TScrValueController* ValueChanges = nullptr;
    TEventCounter ValueEvents;
    TCountingCorners* Corners = nullptr;
    TScrCornersStringController* Controller = nullptr;
    TEventCounter PickerChanges;
};

TEST_F(ScrCorners, BindingFromEitherSideLinksBothWaysAndShowsTheStoredCorners)
{
    struct Case {
        const char* what;
        bool fromControl;
    };
    for (const Case c : {Case{"the control's Controller", true}, Case{"the controller's viewer", false}}) {
        PickerChanges.Count = 0;
        if (c.fromControl)
            Corners->SetController(Controller);
        else
            Controller->SetViewer(Corners);
        EXPECT_EQ(Corners->Controller(), Controller) << c.what;
        EXPECT_EQ(Controller->Viewer(), Corners) << c.what;
        EXPECT_EQ(Corners->GetStringFromCorners(), "Y---") << c.what;
        // The picker went from "----" to "Y---", which is one change however many corners are
        // involved.
        EXPECT_EQ(PickerChanges.Count, 1) << c.what;

        // Unbound, the picker keeps what it shows and the controller changes no value.
        Corners->SetController(nullptr);
        EXPECT_EQ(Controller->Viewer(), nullptr) << c.what;
        EXPECT_EQ(Corners->GetStringFromCorners(), "Y---") << c.what;
        Controller->SetCornersString("YYYY");
        EXPECT_EQ(Value->GetValue(), "Y---") << c.what;
        // Blank again, as at the start, so that the binding in the second case also has a change
        // to make and to count.
        Corners->SetCornersFromString("----");
    }

    Corners->SetController(Controller);
    // Taken after the binding, which refreshes the picker itself, so the comparison covers the two
    // repeated calls alone.
    const int refreshes = Corners->Refreshes;
    Corners->SetController(Controller);  // the one it has: nothing
    Controller->SetViewer(Corners);
    EXPECT_EQ(Corners->Refreshes, refreshes);
    EXPECT_TRUE(Controller->CanControlViewer(Corners));
    // A plain TNotifyCorners is refused: the controller needs the bindable picker, not just
    // something that shows corners.
    EXPECT_FALSE(Controller->CanControlViewer(new TNotifyCorners(Form)));
    EXPECT_FALSE(Controller->CanControlViewer(nullptr));
}

TEST_F(ScrCorners, ChangesTravelBothWaysOnceAndTheValuesEchoLeavesThePickerAlone)
{
    Corners->SetController(Controller);
    // The binding has already raised a change of its own, so the counters start from zero here.
    PickerChanges.Count = 0;
    ValueEvents.Count = 0;

    // The value changed from code reaches the picker as one change; nothing goes back.
    Value->SetValue("NY");
    // The short text is filled up with "-" to four characters, and the value itself holds the
    // filled-up form too.
    EXPECT_EQ(Corners->GetStringFromCorners(), "NY--");
    EXPECT_EQ(PickerChanges.Count, 1);
    EXPECT_EQ(ValueEvents.Count, 1);
    EXPECT_EQ(Value->GetValue(), "NY--");

    // A corner set on the picker reaches the value as the whole string, once; the value's
    // echo does not refresh the picker.
    const int refreshes = Corners->Refreshes;
    // Bottom-left is the fourth character, so "NY--" becomes "NY-N"; caNever is written as N and
    // caNow as Y.
    Corners->SetCorner(scBotLeft, caNever);
    EXPECT_EQ(Value->GetValue(), "NY-N");
    EXPECT_EQ(ValueEvents.Count, 2);
    EXPECT_EQ(PickerChanges.Count, 2);
    EXPECT_EQ(Corners->Refreshes, refreshes);

    // A whole string set on the picker is one change of the value.
    Corners->SetCornersFromString("YYNN");
    EXPECT_EQ(Value->GetValue(), "YYNN");
    EXPECT_EQ(ValueEvents.Count, 3);
    EXPECT_EQ(PickerChanges.Count, 3);

    // The value reloaded from the registry shows in the picker.
    TSavedCorners::Store("-Y-Y");
    // Store wrote to the registry behind the value's back; the value takes up the new text with
    // this call.
    Value->LoadFromRegistry();
    EXPECT_EQ(Corners->GetStringFromCorners(), "-Y-Y");
    EXPECT_EQ(PickerChanges.Count, 4);
}

TEST_F(ScrCorners, ThePickerShowsNoCornerActionsOnceItsControllerOrValueHasGone)
{
    Corners->SetController(Controller);
    ASSERT_EQ(Corners->GetStringFromCorners(), "Y---");
    PickerChanges.Count = 0;
    // Both controllers are still linked to the value here. The link must be dropped as the value
    // dies, and the picker has to go blank without being asked.
    Value->Free();
    Value = nullptr;
    EXPECT_EQ(Controller->Value(), nullptr);
    EXPECT_EQ(Controller->GetCornersString(), "----");
    EXPECT_EQ(Corners->GetStringFromCorners(), "----");
    EXPECT_EQ(PickerChanges.Count, 1);

    // Nothing was saved in between, so the new value loads "Y---" from the registry again.
    Value = new TScrVSysCorners(Form);
    Controller->SetValue(Value);
    EXPECT_EQ(Corners->GetStringFromCorners(), "Y---");
    PickerChanges.Count = 0;
    // The picker blanks itself when its controller dies. That must not count as an edit, or "----"
    // would be written into the value, which the check of Value below would reveal.
    Controller->Free();
    Controller = nullptr;
    EXPECT_EQ(Corners->Controller(), nullptr);
    EXPECT_EQ(Corners->GetStringFromCorners(), "----");
    EXPECT_EQ(PickerChanges.Count, 1);
    EXPECT_EQ(Value->GetValue(), "Y---") << "the value keeps its corners";
    EXPECT_TRUE(Corners->AreHotServicesRunning()) << "unbound, the picker counts the agent as running";
}

TEST_F(ScrCorners, TheStringControllerTakesStringValuesOnlyAndCleansWhatOthersStored)
{
    auto* number = new TScrVInteger(Form);
    // An integer value is refused, and the refusal must not cost the controller the link it
    // already had.
    Controller->SetValue(number);
    EXPECT_EQ(Controller->Value(), Value) << "refused; the link stays";

    Corners->SetController(Controller);
    auto* text = new TScrVString(Form);
    text->SetName("Text");
    Controller->SetValue(text);
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Capital Y and N survive, another character becomes "-", and the result is cut or filled to
    // four. In "yNxY and more" the y and the x turn into "-" and the tail is dropped, giving
    // "-N-Y".
    const Case cases[] = {
        {"yNxY and more", "-N-Y"}, {"", "----"}, {"N", "N---"}, {"YYYYYY", "YYYY"}, {"-\tNy", "--N-"},
    };
    for (const Case& c : cases) {
        text->SetValue(c.stored);
        // Just the first four characters are compared, so the length of the controller's own
        // string is left open; the picker's string is checked whole.
        EXPECT_EQ(Controller->GetCornersString().substr(0, 4), c.shown) << c.stored;
        EXPECT_EQ(Corners->GetStringFromCorners(), c.shown) << c.stored;
    }

    // The corners setting itself, given a raw text by another controller through the string
    // interface: the picker shows it cleaned and a corner set on it stores a clean string.
    Controller->SetValue(Value);
    // The qualified call goes past the corners setting's own SetValue, which would have filled the
    // text up to "N---" before storing it.
    Value->TScrVCustomString::SetValue("N");
    EXPECT_EQ(Corners->GetStringFromCorners(), "N---");
    Corners->SetCorner(scBotLeft, caNow);
    // The picker writes its whole string back, so setting one corner also replaces the raw "N":
    // "N---" with its fourth character set to Y gives "N--Y".
    EXPECT_EQ(Value->GetValue(), "N--Y");
}

TEST_F(ScrCorners, AMenuChoiceReachesTheValueAndTheRegistryOnSave)
{
    Corners->SetController(Controller);
    ShowForm();
    PickerChanges.Count = 0;
    ValueEvents.Count = 0;
    // Made before the click, so that it is ready when the menu opens. It picks item 1, counted
    // from zero, which is Never.
    TMenuDriver driver([](const TMenuSeen&, HWND popup, HMENU menu) { TMenuDriver::ClickItem(popup, menu, 1); });
    ClickAt(Corners->Handle(), 150, 110);  // bottom-right: Never
    ASSERT_TRUE(WaitFor([&] { return driver.Done() && PickerChanges.Count == 1; }));
    // The corner held "-" before the choice, so the check mark was on the third item.
    EXPECT_EQ(driver.Seen().Checked, (std::vector<bool>{false, false, true}));
    // Bottom-right is the third character of the string, so "Y---" becomes "Y-N-".
    EXPECT_EQ(Value->GetValue(), "Y-N-");
    EXPECT_EQ(ValueEvents.Count, 1);
    EXPECT_EQ(Corners->GetStringFromCorners(), "Y-N-");

    // Forgets the earlier detection calls, so that the list below holds what saving causes: one
    // notice to each installed agent library.
    SystemAgents::ForgetCalls();
    Value->SaveToRegistry();
    EXPECT_EQ(SystemAgents::Calls(),
              (std::vector<std::string>{"sage.dll:Screen_Saver_Changed", "scrhots.dll:Screen_Saver_Changed"}));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kScrScreenSaversKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char stored[16] = {};
    DWORD size = sizeof stored;
    DWORD type = 0;
    RegQueryValueExA(key, "Mouse Corners", nullptr, &type, reinterpret_cast<BYTE*>(stored), &size);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Four corners and the terminator.
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(stored, "Y-N-");
}

TEST_F(ScrCorners, TheAgentsAreAskedOnceAndWithoutOneThePickerIsVeiledAndOpensNothing)
{
    // Has to come before the picker is bound, because the answer is asked for once and then kept.
    SystemAgents::SetRunning("ScrHots.dll", false);
    Corners->SetColor(RGBColor(0, 128, 128));
    Corners->SetController(Controller);
    ShowForm();
    // Painting twice shows that a repaint does not ask the agents again; the list of calls below
    // still has one detection per library.
    for (int i = 0; i < 2; ++i) {
        Corners->Invalidate();
        Corners->Update();
    }
    EXPECT_FALSE(Corners->AreHotServicesRunning());
    EXPECT_EQ(SystemAgents::Calls(),
              (std::vector<std::string>{"sage.dll:System_Agent_Detect", "scrhots.dll:System_Agent_Detect"}));
    // Expected picture row for each corner of "Y---": row 0 stands for Y and row 2 for "-". Row 1,
    // for N, appears in the dialog test below.
    const int rows[] = {0, 2, 2, 2};
    for (int i = 0; i < 4; ++i)
        ExpectCell(Corners->Handle(), Corners->GetCornerRect(i), rows[i], RGB(0, 128, 128), true, "veiled");

    // A click opens nothing. An unbound picker's click comes through the same input queue
    // after ours: once its menu is open, ours has been handled.
    ClickAt(Corners->Handle(), 5, 5);
    auto* probe = new TCountingCorners(Form);
    probe->SetParent(Form);
    probe->SetBounds(200, 20, 60, 60);
    probe->Update();
    // Escape closes the probe's menu again, so that the test does not stay stuck in it.
    TMenuDriver driver([](const TMenuSeen&, HWND, HMENU) { TMenuDriver::PressEscape(); });
    ClickAt(probe->Handle(), 5, 5);
    ASSERT_TRUE(WaitFor([&] { return probe->MenuRequests == 1 && driver.Done(); }));
    EXPECT_EQ(Corners->MenuRequests, 0);
    EXPECT_EQ(Value->GetValue(), "Y---");

    // The answer is kept until Recheck; then the picker repaints without its veil.
    SystemAgents::SetRunning("ScrHots.dll", true);
    EXPECT_FALSE(Controller->GetHots());
    Controller->Recheck();
    // Paints the pending area now, so that the cells below are compared with the new picture.
    Corners->Update();
    EXPECT_TRUE(Corners->AreHotServicesRunning());
    // Two libraries asked at the first painting and the same two again at Recheck.
    EXPECT_EQ(SystemAgents::Calls().size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectCell(Corners->Handle(), Corners->GetCornerRect(i), rows[i], RGB(0, 128, 128), false, "unveiled");
}

TEST_F(ScrCorners, TheHotServicesTextSaysWhetherTheCornersWorkAndLinksNoValue)
{
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    auto* text = new TScrTextHotServicesController(Form);
    TEventCounter textChanges;
    // Connected before the viewer, so that the first writing of the text is counted as well.
    text->OnChange = textChanges.Event();
    text->SetViewer(label);
    EXPECT_EQ(label->Caption(), kAgentText);
    EXPECT_EQ(textChanges.Count, 1);

    text->SetValue(Value);
    EXPECT_EQ(text->Value(), nullptr) << "it links to no value";
    const TPropInfo* valueProp = text->ClassType()->FindProperty("Value");
    ASSERT_NE(valueProp, nullptr);
    EXPECT_TRUE(valueProp->IsReadOnly());

    SystemAgents::SetRunning("ScrHots.dll", false);
    EXPECT_EQ(text->GetText(), kAgentText) << "asked once until Recheck";
    text->Recheck();
    EXPECT_EQ(label->Caption(), kNoAgentText);
    EXPECT_EQ(textChanges.Count, 2);
    text->Recheck();  // the same answer: nothing to show anew
    EXPECT_EQ(textChanges.Count, 2);
    // Three questions to two libraries: the first text and two calls of Recheck. The GetText in
    // between was answered from the kept result.
    EXPECT_EQ(SystemAgents::Calls().size(), 6u);

    // No agent library at all.
    Agents.Remove("Sage.DLL");
    Agents.Remove("ScrHots.dll");
    // A new controller is needed, since the old one would go on giving its kept answer until
    // Recheck.
    auto* fresh = new TScrTextHotServicesController(Form);
    EXPECT_EQ(fresh->GetText(), kNoAgentText);
}

TEST_F(ScrCorners, TheClassesAreKnownByNameAndTheStringControllerIsTheLastStorableOne)
{
    for (const char* name : {"TScrCorners", "TScrCornersController", "TScrCornersStringController",
                             "TScrTextHotServicesController", "TNotifyCorners"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    const std::vector<TClass> storable = StorableScrControllerClasses();
    ASSERT_FALSE(storable.empty());
    // Pins the position as well as the presence: a class added behind this one in the list fails
    // the test.
    EXPECT_EQ(storable.back(), TScrCornersStringController::StaticClass());
}

// The picker with its embedded controller and the explanatory label, as the options dialog
// holds them, with and without a running agent; the dialog written out reads back the same.
TEST_F(ScrCorners, ADialogReadFromItsDescriptionShowsCellsOrTheVeilAndIsWrittenBackTheSame)
{
    // Controller1 sits inside the picker, yet its Value names a component of the dialog, so the
    // reader has to resolve the name beyond the controller's own owner. No Viewer is given for it:
    // being read inside the picker is what links the two.
    const char* description = R"(object CornersDialog: TForm
  Left = 100
  Top = 100
  ClientWidth = 340
  ClientHeight = 150
  Caption = 'Hot corners'
  object Corners: TScrVSysCorners
  end
  object ScrCorners1: TScrCorners
    Left = 10
    Top = 10
    Width = 160
    Height = 120
    Color = clTeal
    object Controller1: TScrCornersStringController
      Value = Corners
    end
  end
  object HotsLabel: TLabel
    Left = 180
    Top = 10
    Width = 150
    Height = 130
    AutoSize = False
    WordWrap = True
  end
  object HotsText: TScrTextHotServicesController
    Viewer = HotsLabel
  end
end
)";
    struct Case {
        bool running;
        const std::string* label;
        const char* screenshot;
    };
    for (const Case c : {Case{true, &kAgentText, "corners-bound.bmp"}, Case{false, &kNoAgentText, "corners-bound-veiled.bmp"}}) {
        SystemAgents::SetRunning("ScrHots.dll", c.running);
        // Written before the description is read, because the dialog's own corners value loads its
        // text from the registry.
        TSavedCorners::Store("YN-N");
        auto* dialog = new TForm(Application, 0);
        ReadComponentFromText(dialog, description);
        auto* corners = dynamic_cast<TScrCorners*>(dialog->FindComponent("ScrCorners1"));
        auto* label = dynamic_cast<TLabel*>(dialog->FindComponent("HotsLabel"));
        ASSERT_TRUE(corners && label);
        ASSERT_NE(corners->Controller(), nullptr);
        EXPECT_EQ(corners->Controller()->Owner(), corners);
        EXPECT_EQ(corners->Controller()->Value(), dialog->FindComponent("Corners"));
        EXPECT_EQ(dialog->FindComponent("Controller1"), nullptr) << "the control owns it";
        EXPECT_EQ(corners->GetStringFromCorners(), "YN-N");
        EXPECT_EQ(label->Caption(), *c.label);

        dialog->Show();
        SetForegroundWindow(dialog->Handle());
        Pump();
        corners->Update();
        // Rows for "YN-N": Y is 0, N is 1 and "-" is 2.
        const int rows[] = {0, 1, 2, 1};
        for (int i = 0; i < 4; ++i)
            ExpectCell(corners->Handle(), corners->GetCornerRect(i), rows[i], RGB(0, 128, 128), !c.running,
                       c.screenshot);
        EXPECT_TRUE(SaveScreenshot(dialog->Handle(), c.screenshot));

        const std::string text = WriteComponentToText(dialog);
        EXPECT_NE(text.find("  object ScrCorners1: TScrCorners\n"), std::string::npos) << text;
        // The deeper indentation is part of the check: the controller must be written inside the
        // picker and not beside it.
        EXPECT_NE(text.find("    object Controller1: TScrCornersStringController\n      Value = Corners\n"),
                  std::string::npos)
            << text;
        // The nested object already expresses the link, so the picker must not write its
        // controller a second time as a property.
        EXPECT_EQ(text.find("Controller = "), std::string::npos) << text;
        // Gone before the copy is read, so that the copy cannot find its links in the first
        // dialog.
        dialog->Free();
        auto* copy = new TForm(Application, 0);
        ReadComponentFromText(copy, text);
        // Reading and writing once more must give the same text, which would reveal a property
        // that is lost or added on the way.
        EXPECT_EQ(WriteComponentToText(copy), text);
        auto* copied = dynamic_cast<TScrCorners*>(copy->FindComponent("ScrCorners1"));
        ASSERT_NE(copied, nullptr);
        ASSERT_NE(copied->Controller(), nullptr);
        EXPECT_EQ(copied->Controller()->Owner(), copied);
        EXPECT_EQ(copied->Controller()->Viewer(), copied);
        EXPECT_EQ(copied->GetStringFromCorners(), "YN-N");
        copy->Free();
    }
}

}  // namespace
