// The binding between a bound control and its controller: the mutual link made once, the
// ownerless controller replaced by an owned copy, embedded controllers that stay with their
// control, the echo guard, removal in every direction, titles, and the stored form.

#include <gtest/gtest.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/DataModule.h"
#include "classlib/controls/Form.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/ModuleRegistry.h"
#include "tests/runtime/controls/BindingTestFamily.h"

using namespace bindingtest;

namespace {

// What a control is told when a link is made: range and change together, without vnLink. The tests
// compare whole recorded sets, so one flag more or less fails them.
const TValueNotifications kBindRefresh{vnRange, vnChange};

// Values belong to FSettings, edits to FForm, and both owners free what they own. An object a test
// makes with a null owner has to be freed by that test.
class Binding : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();  // once is enough; later calls change nothing
        RegisterBindingTestClasses();
        FSettings = new TDataModule(nullptr, 0);
        FSettings->SetName("Settings");
        // The stored form names its value Settings.Greeting, a path that starts at this module and
        // not at the form being read.
        RegisterModule(FSettings);
        FGreeting = MakeString("Greeting", "hello");
        FForm = new TForm(nullptr, 0);
        FForm->SetName("BindingForm");
    }
    void TearDown() override
    {
        // The form goes first, so the controllers on it unlink while their values still exist.
        // FreeAndNil also clears the pointers, which lets a test free either one early: the call
        // here then finds null.
        FreeAndNil(FForm);
        FreeAndNil(FSettings);
    }

    TTestString* MakeString(const std::string& name, const std::string& text)
    {
        auto* value = new TTestString(FSettings);
        value->SetName(name);
        value->SetValue(text);
        return value;
    }
    TTestBoundEdit* Edit(const std::string& name)
    {
        auto* edit = new TTestBoundEdit(FForm);
        edit->SetName(name);
        edit->SetParent(FForm);
        return edit;
    }
    // The value is linked before there is a viewer, so VNotify has nobody to pass the news to. The
    // first refresh an edit records is therefore the one from the bind itself.
    TTestEditController* Controller(TComponent* owner, const std::string& name, TScrValue* value)
    {
        auto* controller = new TTestEditController(owner);
        controller->SetName(name);
        controller->SetValue(value);
        return controller;
    }

    TDataModule* FSettings = nullptr;
    TTestString* FGreeting = nullptr;
    TForm* FForm = nullptr;
};

TEST_F(Binding, EitherSideMakesTheMutualLinkOnceAndRefreshesOnce)
{
    TTestBoundEdit* edit = Edit("Edit1");
    TTestEditController* controller = Controller(FForm, "conGreeting", FGreeting);

    edit->SetController(controller);
    EXPECT_EQ(edit->Controller(), controller);
    EXPECT_EQ(controller->Viewer(), edit);
    // One entry, not two: the edit sets the controller's side and the controller the edit's side,
    // yet the two halves must not each cause a refresh.
    EXPECT_EQ(edit->Refreshes, std::vector<TValueNotifications>{kBindRefresh});
    EXPECT_EQ(edit->Text(), "hello");

    // From the controller's side, to another edit: the first one lets go.
    TTestBoundEdit* other = Edit("Edit2");
    controller->SetViewer(other);
    EXPECT_EQ(edit->Controller(), nullptr);
    EXPECT_EQ(other->Controller(), controller);
    EXPECT_EQ(controller->Viewer(), other);
    EXPECT_EQ(other->Refreshes, std::vector<TValueNotifications>{kBindRefresh});
    // Still the one refresh from the first bind; letting go of a controller does not count as news
    // to show.
    EXPECT_EQ(edit->Refreshes.size(), 1u);
    EXPECT_EQ(edit->Losses, 0) << "unlinking a free-standing controller keeps the display";
}

TEST_F(Binding, TheControllerItHasAlreadyChangesNothingAndRefreshesNothing)
{
    TTestBoundEdit* edit = Edit("Edit1");
    TTestEditController* controller = Controller(FForm, "conGreeting", FGreeting);
    // Three requests for the same link, two from the control and one from the controller. The
    // first makes it, the others find it in place, so the count of refreshes stays at 1.
    edit->SetController(controller);
    edit->SetController(controller);
    controller->SetViewer(edit);
    EXPECT_EQ(edit->Refreshes.size(), 1u);
    EXPECT_EQ(controller->Viewer(), edit);
}

TEST_F(Binding, AnOwnerlessControllerIsReplacedByAnOwnedCopyNamedController1)
{
    TTestBoundEdit* edit = Edit("Edit1");
    auto* loose = new TTestEditController(nullptr);
    loose->SetValue(FGreeting);

    // The edit does not keep the pointer it is given. It makes a controller of the same class and
    // value that it owns itself, so the caller still has to free the original.
    edit->SetController(loose);
    TTestEditController* kept = edit->Controller();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, loose);
    EXPECT_EQ(kept->ClassType(), TTestEditController::StaticClass());
    EXPECT_EQ(kept->Owner(), edit);
    // The name matters beyond this test: after a stored form is read, the control finds its
    // embedded controller again as Controller1.
    EXPECT_EQ(kept->Name(), "Controller1");
    EXPECT_EQ(kept->Value(), FGreeting);
    EXPECT_EQ(kept->Viewer(), edit);
    EXPECT_EQ(edit->Text(), "hello");
    // The original is left to whoever made it, untouched.
    EXPECT_EQ(loose->Viewer(), nullptr);
    EXPECT_EQ(loose->Value(), FGreeting);
    loose->Free();
    // Original and copy are linked to the value separately, so freeing the original leaves the
    // edit's link alone.
    EXPECT_EQ(edit->Controller(), kept);
}

TEST_F(Binding, AnEmbeddedControllerIsFreedWhenTheControlGetsAnother)
{
    TTestBoundEdit* edit = Edit("Edit1");
    auto* loose = new TTestEditController(nullptr);
    loose->SetValue(FGreeting);
    edit->SetController(loose);
    // This pointer dangles as soon as the edit gets another controller, so the checks below look
    // the copy up by name and never go through it.
    TTestEditController* copy = edit->Controller();

    TTestEditController* standing = Controller(FForm, "conOther", MakeString("Other", "other"));
    edit->SetController(standing);
    EXPECT_EQ(edit->FindComponent("Controller1"), nullptr) << "the copy is freed";
    EXPECT_EQ(edit->Losses, 1) << "its removal notice resets the display first";
    EXPECT_EQ(edit->Controller(), standing);
    // This also proves the order. The old copy's removal sets the text to empty and the new bind
    // then writes "other"; the other way round the edit would end up blank.
    EXPECT_EQ(edit->Text(), "other");
    // Two controllers were linked to the greeting, the original and the copy, and freeing the copy
    // takes the count from 2 to 1. conOther holds a different value and does not count.
    EXPECT_EQ(FGreeting->ControllerCount(), 1) << "only the loose one is still linked";
    (void)copy;
    loose->Free();
}

TEST_F(Binding, AnEmbeddedControllerStaysWithItsControl)
{
    TTestBoundEdit* owner = Edit("Edit1");
    auto* loose = new TTestEditController(nullptr);
    loose->SetValue(FGreeting);
    owner->SetController(loose);
    loose->Free();
    TTestEditController* embedded = owner->Controller();
    TTestBoundEdit* other = Edit("Edit2");

    // Three attempts follow to take the controller from its owner: through another control,
    // through the controller, and with a null viewer. Each is ignored without an error, and the
    // link to the owning edit stays as it was.
    other->SetController(embedded);
    EXPECT_EQ(other->Controller(), nullptr);
    EXPECT_TRUE(other->Refreshes.empty());
    embedded->SetViewer(other);
    EXPECT_EQ(other->Controller(), nullptr);
    embedded->SetViewer(nullptr);
    EXPECT_EQ(owner->Controller(), embedded);
    EXPECT_EQ(embedded->Viewer(), owner);
    // The same rule can be asked without trying to link: the one viewer an embedded controller
    // accepts is the control that owns it.
    EXPECT_FALSE(embedded->AcceptsViewer(other));
    EXPECT_TRUE(embedded->AcceptsViewer(owner));
    EXPECT_EQ(embedded->EmbeddingControl(), owner);
}

TEST_F(Binding, ReplacingAFreeStandingControllerUnlinksIt)
{
    TTestBoundEdit* edit = Edit("Edit1");
    TTestEditController* first = Controller(FForm, "conFirst", FGreeting);
    TTestEditController* second = Controller(FForm, "conSecond", FGreeting);
    edit->SetController(first);
    edit->SetController(second);
    // Being replaced has to clear the viewer on the controller's side too. A pointer left here
    // would make the edit look like this controller's old viewer at its next move, and the edit
    // would then lose the second controller.
    EXPECT_EQ(first->Viewer(), nullptr);
    EXPECT_EQ(second->Viewer(), edit);

    // The first controller, moved elsewhere later, must not take the second from the edit.
    TTestBoundEdit* other = Edit("Edit2");
    first->SetViewer(other);
    EXPECT_EQ(edit->Controller(), second);
    EXPECT_EQ(other->Controller(), first);

    // Null is a plain unlink on both sides. It does not go through ControllerLost, which is what
    // blanks the text when a controller is freed.
    edit->SetController(nullptr);
    EXPECT_EQ(second->Viewer(), nullptr);
    EXPECT_EQ(edit->Text(), "hello") << "dropping a free-standing controller keeps the display";
}

TEST_F(Binding, TheControlIgnoresTheEchoOfItsOwnPush)
{
    TTestBoundEdit* edit = Edit("Edit1");
    edit->SetController(Controller(FForm, "conGreeting", FGreeting));
    // Drops the record of the bind, so that whatever shows up below was caused by typing.
    edit->Refreshes.clear();

    // The text goes from the edit to the controller and on to the value, whose notification comes
    // back through VNotify to the same edit. Without the guard the edit would refresh itself in
    // the middle of its own push.
    edit->UserTypes("typed");
    EXPECT_EQ(FGreeting->GetValue(), "typed");
    EXPECT_TRUE(edit->Refreshes.empty()) << "the value's vnChange came back while FChanging was set";
    EXPECT_FALSE(edit->Changing());

    // The same way back, but with no push going on, so the edit takes the new text. The set holds
    // vnChange alone because the range did not change.
    FGreeting->SetValue("from elsewhere");
    EXPECT_EQ(edit->Refreshes, std::vector<TValueNotifications>{TValueNotifications{vnChange}});
    EXPECT_EQ(edit->Text(), "from elsewhere");

    edit->SetDesigning(true);
    // The edit's own text does change here, since UserTypes sets it before pushing; what design
    // mode stops is the step to the controller.
    edit->UserTypes("designed");
    EXPECT_EQ(FGreeting->GetValue(), "from elsewhere") << "a control being designed pushes nothing";
}

TEST_F(Binding, RemovalReachesEachSide)
{
    // The controller goes: the control forgets it and shows its blank state.
    TTestBoundEdit* edit = Edit("Edit1");
    TTestEditController* controller = Controller(FForm, "conGreeting", FGreeting);
    edit->SetController(controller);
    controller->Free();
    EXPECT_EQ(edit->Controller(), nullptr);
    EXPECT_EQ(edit->Losses, 1);
    EXPECT_EQ(edit->Text(), "");

    // The viewer goes: the controller forgets it and keeps its value.
    TTestEditController* survivor = Controller(FForm, "conSurvivor", FGreeting);
    TTestBoundEdit* doomed = Edit("Edit2");
    doomed->SetController(survivor);
    doomed->Free();
    EXPECT_EQ(survivor->Viewer(), nullptr);
    EXPECT_EQ(survivor->Value(), FGreeting);
    FGreeting->SetValue("still linked");  // nothing reaches the freed edit

    // The value goes: the controller loses its link and the control shows no text.
    TTestBoundEdit* shown = Edit("Edit3");
    // The surviving controller is used again with a new edit, which shows that losing a viewer
    // leaves it fit to be bound.
    survivor->SetViewer(shown);
    EXPECT_EQ(shown->Text(), "still linked");
    shown->Refreshes.clear();
    // The module owns the greeting, so this frees the value while controller and edit live on.
    // TearDown later finds FSettings null.
    FreeAndNil(FSettings);
    EXPECT_EQ(survivor->Value(), nullptr);
    // VNotify adds vnRange and vnChange to a set that holds vnLink, so losing the value reaches
    // the edit as an ordinary refresh. GetText then finds no string value and returns an empty
    // text.
    EXPECT_EQ(shown->Refreshes,
              (std::vector<TValueNotifications>{TValueNotifications{vnRange, vnChange, vnLink, vnRemove}}));
    EXPECT_EQ(shown->Text(), "");
    // Losing the value does not undo the bind: edit and controller stay linked, ready for another
    // value.
    EXPECT_EQ(shown->Controller(), survivor);
}

TEST_F(Binding, ControlsAndControllersOnDifferentOwnersStillHearOfEachOthersEnd)
{
    // Here no owner covers both sides. A removal notice passed around among the components of one
    // owner would not arrive, and the side left over would keep a pointer to freed memory.
    auto* elsewhere = new TDataModule(nullptr, 0);
    TTestEditController* controller = Controller(elsewhere, "conGreeting", FGreeting);
    TTestBoundEdit* edit = Edit("Edit1");
    edit->SetController(controller);
    elsewhere->Free();
    EXPECT_EQ(edit->Controller(), nullptr);

    auto* other = new TDataModule(nullptr, 0);
    TTestEditController* survivor = Controller(other, "conSurvivor", FGreeting);
    edit->SetController(survivor);
    // The edit takes itself off its form as it is freed, so TearDown does not free it again.
    edit->Free();
    EXPECT_EQ(survivor->Viewer(), nullptr);
    other->Free();
}

TEST_F(Binding, TitleIsTheNameOnAFormOrModuleAndTheValuesTitleOtherwise)
{
    TTestEditController* standing = Controller(FForm, "conGreeting", FGreeting);
    EXPECT_EQ(standing->GetTitle(), "conGreeting");
    TTestEditController* onModule = Controller(FSettings, "conModule", FGreeting);
    EXPECT_EQ(onModule->GetTitle(), "conModule");

    TTestBoundEdit* edit = Edit("Edit1");
    auto* loose = new TTestEditController(nullptr);
    loose->SetValue(FGreeting);
    // With no owner, the title comes from the value: the name of its module, an arrow and its own
    // name.
    EXPECT_EQ(loose->GetTitle(), "Settings->Greeting");
    edit->SetController(loose);
    // The copy has a name, Controller1, but its owner is an edit and neither form nor module, so
    // the value's title is used here as well.
    EXPECT_EQ(edit->Controller()->GetTitle(), "Settings->Greeting");
    loose->Free();
}

TEST_F(Binding, StoredFormKeepsEmbeddedAndFreeStandingControllers)
{
    TTestBoundEdit* embeddedEdit = Edit("EditEmbedded");
    auto* loose = new TTestEditController(nullptr);
    loose->SetValue(FGreeting);
    embeddedEdit->SetController(loose);
    loose->Free();
    TTestBoundEdit* standingEdit = Edit("EditStanding");
    standingEdit->SetController(Controller(FForm, "conOther", MakeString("Other", "other")));

    const std::string text = WriteComponentToText(FForm);
    EXPECT_NE(text.find("  object EditEmbedded: TTestBoundEdit\n"), std::string::npos) << text;
    // Depth is two spaces a level: the edit at 2, its controller at 4, the controller's properties
    // at 6. An embedded controller is thus written inside its edit, while a free-standing one
    // appears there as a reference by name.
    EXPECT_NE(text.find("    object Controller1: TTestEditController\n      Value = Settings.Greeting\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    Controller = conOther\n"), std::string::npos) << text;
    // The nested object already brings the embedded controller back, so IsControllerStored keeps a
    // second mention of it out of the text.
    EXPECT_EQ(text.find("Controller = EditEmbedded.Controller1"), std::string::npos) << text;

    // Read back into a new form of the same name (names of forms are unique).
    FreeAndNil(FForm);
    // FForm takes the new form, so TearDown frees it even if an ASSERT below ends the test early.
    FForm = new TForm(nullptr, 0);
    TForm* copy = FForm;
    ReadComponentFromText(copy, text);
    EXPECT_EQ(WriteComponentToText(copy), text);

    auto* edit1 = dynamic_cast<TTestBoundEdit*>(copy->FindComponent("EditEmbedded"));
    auto* edit2 = dynamic_cast<TTestBoundEdit*>(copy->FindComponent("EditStanding"));
    ASSERT_TRUE(edit1 && edit2);
    ASSERT_NE(edit1->Controller(), nullptr) << "Loaded finds Controller1 again";
    EXPECT_EQ(edit1->Controller()->Owner(), edit1);
    EXPECT_EQ(edit1->Controller()->Viewer(), edit1);
    EXPECT_EQ(edit1->Text(), "hello");
    // The embedded controller belongs to the edit, so a search among the form's own components
    // must not find it.
    EXPECT_EQ(copy->FindComponent("Controller1"), nullptr);
    ASSERT_NE(edit2->Controller(), nullptr);
    EXPECT_EQ(edit2->Controller(), copy->FindComponent("conOther"));
    EXPECT_EQ(edit2->Controller()->Viewer(), edit2);
    EXPECT_EQ(edit2->Text(), "other");
}

}  // namespace
