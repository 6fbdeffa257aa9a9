// The value controller: linking and unlinking, the fixed dispatch order, the events with the
// value as sender, the loss of the value, titles, copies and the offer of controller kinds.

#include <gtest/gtest.h>

#include "classlib/core/List.h"
#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

using Calls = std::vector<std::string>;

// Controllers are linked to values through SetValue, and their events are recorded as text. Each
// side knows the other: the controller holds its value and the value lists its controllers, so
// unlinking or destroying either has to clear both. A delivery calls the single events in a fixed
// order and then OnNotify with the whole set. Linking dispatches a set of its own and leaves the
// value's pending notifications alone, so tests call Flush and then empty the log before the step
// they check.
class ValueController : public TValueFixture {
protected:
    // The log is attached before any link, so the calls of linking are recorded too. Passing null
    // means the test module as owner; a controller without an owner has to be created directly.
    TScrValueController* Controller(TComponent* owner = nullptr)
    {
        auto* controller = new TScrValueController(owner ? owner : FModule);
        FLog.Attach(controller);
        return controller;
    }
};

TEST_F(ValueController, LinkingDispatchesLinkNameRangeWithTheValueAsSender)
{
    auto* speed = Make<TScrVInteger>("Speed");
    TScrValueController* controller = Controller();
    controller->SetValue(speed);
    // The events run as link, name, range, while the set in the last call is printed in its own
    // order, range, name, link. The two orders are unrelated.
    EXPECT_EQ(FLog.Take(),
              (Calls{"link(Speed)", "name(Speed)", "range(Speed)", "notify(Speed){range,name,link}"}));
    EXPECT_EQ(speed->ControllerCount(), 1);
    EXPECT_EQ(speed->Controllers(0), controller);

    controller->SetValue(speed);
    EXPECT_TRUE(FLog.Calls().empty()) << "the value it holds: nothing at all";
    EXPECT_EQ(speed->ControllerCount(), 1);

    controller->SetValue(nullptr);
    // The value is already let go when the events run, so the sender is none, and no name or range
    // follows.
    EXPECT_EQ(FLog.Take(), (Calls{"link(none)", "notify(none){link}"}));
    controller->SetValue(nullptr);
    EXPECT_TRUE(FLog.Calls().empty());
}

TEST_F(ValueController, DispatchFollowsTheFixedOrderWhateverTheRaisingOrder)
{
    auto* speed = Make<TScrVInteger>("Speed");
    speed->GetValue();
    Controller()->SetValue(speed);
    FLog.Take();
    // The bracket joins three notifications raised as change, name, range. They are delivered as
    // name, range, change.
    speed->SetUpdating(true);
    speed->SetValue(5);
    speed->SetName("Pace");
    speed->GetRanges()->Add();
    speed->SetUpdating(false);
    EXPECT_EQ(FLog.Take(),
              (Calls{"name(Pace)", "range(Pace)", "change(Pace)", "notify(Pace){range,name,change}"}));
}

TEST_F(ValueController, MovingTheLinkLeavesTheFirstValueBeforeJoiningTheSecond)
{
    auto* a = Make<TScrVInteger>("A");
    auto* b = Make<TScrVInteger>("B");
    a->GetValue();
    b->GetValue();
    TScrValueController* controller = Controller();
    controller->SetValue(a);
    // Delivers the name pending since creation, so it cannot turn up in the log later.
    Flush(a);
    FLog.Take();
    controller->SetValue(b);
    Flush(b);
    // The first four calls come from linking and the last two from the pending name that Flush
    // delivers. Leaving the first value adds no entry, so a move shows no link(none) in between.
    EXPECT_EQ(FLog.Take(), (Calls{"link(B)", "name(B)", "range(B)", "notify(B){range,name,link}", "name(B)",
                                  "notify(B){name}"}));
    EXPECT_EQ(a->ControllerCount(), 0);
    EXPECT_EQ(b->ControllerCount(), 1);
    // The number differs from the default of 0, so it is a real change; it goes unheard because
    // the controller has left.
    a->SetValue(1);
    EXPECT_TRUE(FLog.Calls().empty());
    b->SetValue(1);
    EXPECT_EQ(FLog.Take(), (Calls{"change(B)", "notify(B){change}"}));
}

TEST_F(ValueController, ASecondLinkOfTheSameControllerIsListedOnce)
{
    auto* speed = Make<TScrVInteger>("Speed");
    TScrValueController* controller = Controller();
    controller->SetValue(speed);
    // Adding a controller that is already listed changes nothing; a second entry would make it
    // hear each change twice.
    speed->AddValueNotification(controller);
    EXPECT_EQ(speed->ControllerCount(), 1);
    speed->RemoveValueNotification(controller);
    // Removing a controller that is no longer listed has no effect.
    speed->RemoveValueNotification(controller);
    EXPECT_EQ(speed->ControllerCount(), 0);
}

TEST_F(ValueController, DestroyingTheValueUnlinksEveryControllerWithSenderNone)
{
    auto* speed = Make<TScrVInteger>("Speed");
    TScrValueController* first = Controller();
    TEventLog secondLog;
    auto* second = new TScrValueController(FModule);
    secondLog.Attach(second);
    first->SetValue(speed);
    second->SetValue(speed);
    FLog.Take();
    secondLog.Take();

    speed->Free();
    // The sender is none although a value was linked, so a handler for removal cannot reach the
    // value through it.
    EXPECT_EQ(FLog.Take(), (Calls{"link(none)", "remove(none)", "notify(none){link,remove}"}));
    EXPECT_EQ(secondLog.Take(), (Calls{"link(none)", "remove(none)", "notify(none){link,remove}"}));
    EXPECT_EQ(first->Value(), nullptr);
    EXPECT_EQ(second->Value(), nullptr);
    first->SetValue(nullptr);
    EXPECT_TRUE(FLog.Calls().empty()) << "already unlinked";
}

TEST_F(ValueController, DestroyingALinkedControllerRemovesItFromTheValue)
{
    auto* speed = Make<TScrVInteger>("Speed");
    speed->GetValue();
    TScrValueController* gone = Controller();
    TEventLog stayingLog;
    auto* staying = new TScrValueController(FModule);
    stayingLog.Attach(staying);
    gone->SetValue(speed);
    staying->SetValue(speed);
    // Delivers the name pending since creation, so that what follows comes from the destruction
    // and the change alone.
    Flush(speed);
    FLog.Take();
    stayingLog.Take();

    // The controller takes itself off the list as it goes. Were it left there, the SetValue below
    // would call a freed object.
    gone->Free();
    EXPECT_TRUE(FLog.Calls().empty()) << "the value raises nothing when a controller goes";
    EXPECT_EQ(speed->ControllerCount(), 1);
    EXPECT_EQ(speed->Controllers(0), staying);
    speed->SetValue(2);
    EXPECT_EQ(stayingLog.Take(), (Calls{"change(Speed)", "notify(Speed){change}"}));
}

// Freeing the module frees its components last first: both creation orders.
TEST_F(ValueController, FreeingTheModuleEndsValuesAndControllersInEitherOrder)
{
    for (bool valueFirst : {true, false}) {
        // A module of its own, since the test frees it and the fixture's module has to stay.
        TComponent* module = new TComponent(nullptr);
        TScrValue* value = nullptr;
        TScrValueController* controller = nullptr;
        if (valueFirst) value = Make<TScrVInteger>("Speed", module);
        controller = Controller(module);
        if (!valueFirst) value = Make<TScrVInteger>("Speed", module);
        controller->SetValue(value);
        // Drops the calls of linking. The log is not owned by the module, so it can be read after
        // the module is gone.
        FLog.Take();
        module->Free();
        // The controller hears of the value only when the value goes first (it is freed last).
        if (valueFirst)
            EXPECT_TRUE(FLog.Take().empty()) << "controller freed first: nobody is told";
        else
            EXPECT_EQ(FLog.Take(), (Calls{"link(none)", "remove(none)", "notify(none){link,remove}"}));
    }
}

TEST_F(ValueController, AnEventHandlerMayUnlinkDuringDelivery)
{
    // A controller that unlinks itself when told of a change: the others still hear of it.
    struct TUnlinker {
        // The controller that unlinks itself, called from within the value's delivery loop.
        TScrValueController* Controller;
        void Change(TObject*) { Controller->SetValue(nullptr); }
    };
    auto* speed = Make<TScrVInteger>("Speed");
    speed->GetValue();
    auto* leaving = new TScrValueController(FModule);
    TUnlinker unlinker{leaving};
    leaving->OnChange = TNotifyEvent(&unlinker, &TUnlinker::Change);
    leaving->SetValue(speed);
    // The order of linking matters here: the unlinking controller is at 0, this one at 1 and the
    // last at 2.
    Controller()->SetValue(speed);
    auto* last = new TScrValueController(FModule);
    TEventLog lastLog;
    lastLog.Attach(last);
    last->SetValue(speed);
    Flush(speed);
    FLog.Take();
    lastLog.Take();

    // At index 0 the first controller leaves and the others move to 0 and 1. The loop goes on at
    // index 1 and finds the last one, so the controller now at 0 gets no call for this change.
    speed->SetValue(3);
    EXPECT_EQ(leaving->Value(), nullptr);
    EXPECT_EQ(speed->ControllerCount(), 2);
    // The list shrank under the loop: the count is read again, so the one that moved into the
    // freed place is skipped this time and the last one is still told.
    EXPECT_EQ(lastLog.Take(), (Calls{"change(Speed)", "notify(Speed){change}"}));
    EXPECT_TRUE(FLog.Take().empty());
}

TEST_F(ValueController, TitleNamesTheValueAndItsOwner)
{
    TScrValueController* controller = Controller();
    EXPECT_EQ(controller->GetTitle(), "");
    // Without an owner the title is the bare name, with no arrow in front. The test has to free
    // this value itself.
    auto* loose = new TScrVInteger(nullptr);
    loose->SetName("Speed");
    controller->SetValue(loose);
    EXPECT_EQ(controller->GetTitle(), "Speed");
    FModule->SetName("MainForm");
    controller->SetValue(Make<TScrVInteger>("Speed"));
    EXPECT_EQ(controller->GetTitle(), "MainForm->Speed");
    // The controller has already moved to the other value, so nothing is linked to this one when
    // it goes.
    loose->Free();
}

TEST_F(ValueController, AssignTakesTheValueOfAnotherControllerOnly)
{
    auto* speed = Make<TScrVInteger>("Speed");
    auto* source = new TScrValueController(FModule);
    source->SetValue(speed);
    TScrValueController* target = Controller();
    target->Assign(source);
    EXPECT_EQ(target->Value(), speed);

    // A source that is not a controller; like null, it leaves the existing link as it was.
    TStringList other;
    target->Assign(&other);
    target->Assign(nullptr);
    EXPECT_EQ(target->Value(), speed) << "other sources are ignored without error";
}

TEST_F(ValueController, CopiesKeepTheirClassAndLinkToTheSameValue)
{
    auto* speed = Make<TScrVInteger>("Speed");
    // Has no owner, so it is freed by hand at the end. The copy belongs to the owner passed to
    // CreateCopy and goes with it.
    auto* original = new TIntegerOnlyController(nullptr);
    original->SetValue(speed);
    auto* owner = new TComponent(FModule);
    TScrValueController* copy = original->CreateCopy(owner);
    // The copy is returned as the base type, so its real class is checked here.
    EXPECT_EQ(copy->ClassType(), TIntegerOnlyController::StaticClass());
    EXPECT_EQ(copy->Owner(), owner);
    EXPECT_EQ(copy->Value(), speed);
    EXPECT_EQ(speed->ControllerCount(), 2);
    original->Free();
}

TEST_F(ValueController, OfferingAKindAddsALinkedCopyOnlyWhenTheKindAcceptsTheValue)
{
    auto* speed = Make<TScrVInteger>("Speed");
    auto* greeting = Make<TScrVString>("Greeting");
    auto* kind = new TIntegerOnlyController(FModule);
    TList offered;

    // This kind takes integers and the value is a text, so the list stays empty.
    kind->EnumControllersOfValue(FModule, greeting, &offered);
    EXPECT_EQ(offered.Count(), 0);
    kind->EnumControllersOfValue(FModule, speed, &offered);
    ASSERT_EQ(offered.Count(), 1);
    // The list holds untyped pointers, so the entry is cast back to a controller.
    auto* copy = static_cast<TScrValueController*>(offered[0]);
    EXPECT_EQ(copy->ClassType(), TIntegerOnlyController::StaticClass());
    EXPECT_EQ(copy->Value(), speed);
    EXPECT_EQ(kind->Value(), nullptr) << "the offering controller is unlinked again";
    // The copy alone is left on the value's list; an offering controller that stayed linked would
    // make this 2.
    EXPECT_EQ(speed->ControllerCount(), 1);

    // A refused value leaves an existing link alone and dispatches nothing.
    kind->SetValue(speed);
    // Attached after linking, so the log can show only calls from the refused attempt.
    FLog.Attach(kind);
    kind->SetValue(greeting);
    EXPECT_EQ(kind->Value(), speed);
    EXPECT_TRUE(FLog.Calls().empty());
}

TEST_F(ValueController, SubclassOperationsRunForDeliveredNotifications)
{
    auto* speed = Make<TScrVInteger>("Speed");
    speed->GetValue();
    auto* controller = new TIntegerOnlyController(FModule);
    controller->SetValue(speed);
    EXPECT_EQ(controller->ChangeCalls, 0) << "linking carries no change";
    speed->SetValue(4);
    // The same number again is no change, so the counter stays at 1.
    speed->SetValue(4);
    EXPECT_EQ(controller->ChangeCalls, 1);
}

TEST_F(ValueController, PublishesItsLinkAndEvents)
{
    TClass cls = TScrValueController::StaticClass();
    // These names are looked up at run time, so a property that was renamed would show up here and
    // not when compiling.
    for (const char* name : {"Value", "OnRange", "OnName", "OnChange", "OnLink", "OnRemove", "OnNotify"})
        EXPECT_NE(cls->FindProperty(name), nullptr) << name;
}

}  // namespace
