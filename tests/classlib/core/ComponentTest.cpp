/*
 * Checks how components own each other, announce insertion and removal, and drop their links
 * before memory goes away. Most tests build small trees of a logging component: hearing a notice
 * adds a line such as "B -A" (B is told that A leaves), and its destructor adds "~A". A test
 * usually clears the log, performs one action and compares the lines, whole or filtered by
 * Matching. The logging component can also free another one in the middle of a notice, which tests
 * the walks over owned components. Errors raised while freeing go to a reporter that stores them
 * as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"

namespace {

// A component that logs every notice it hears, and reads the dying component's own (derived)
// data while hearing of a removal, which must still be whole then.
class TLogged : public TComponent {
public:
    // The base constructor joins the owner before this class's part exists, so a new component
    // does not hear of its own insertion.
    TLogged(TComponent* owner, const std::string& name, std::vector<std::string>& log)
        : TComponent(owner), FLog(log), FLabel(name)
    {
        SetName(name);
    }
    // Logged while FLabel is still alive, so "~A" marks the moment when destruction really starts,
    // after the removal notices.
    ~TLogged() override { FLog.push_back("~" + FLabel); }

    virtual std::string Label() const { return FLabel; }

    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // While a newcomer's base part is being built this cast gives null and the name is still
        // empty, so the line reads "A +". A component that is already whole gives "A +Moved".
        auto* logged = dynamic_cast<TLogged*>(component);
        const std::string who = logged ? logged->Label() : component->Name();
        FLog.push_back(FLabel + (operation == opInsert ? " +" : " -") + who);
        // The usual duty of a listener: forget the pointer while the notice is running, since the
        // component is gone soon after.
        if (operation == opRemove && component == Watched) Watched = nullptr;
        if (operation == opRemove && component == FreeOnRemovalOf && Victim) {
            // Victim is cleared before Free because Free sends notices that can re-enter this
            // method. With the pointer still set, the same victim could be freed again from the
            // nested call.
            TComponent* victim = Victim;
            Victim = nullptr;
            victim->Free();
        }
    }

    TComponent* Watched = nullptr;
    TComponent* FreeOnRemovalOf = nullptr;
    TComponent* Victim = nullptr;

private:
    // A reference to the fixture's log, so components must be freed before the test ends.
    std::vector<std::string>& FLog;
    // Kept apart from the component's name, in the derived part. A correct label in a "-" line
    // therefore proves that the sender had not yet begun to be destroyed.
    std::string FLabel;
};

// Keeps the lines that contain the part anywhere, in their logged order. This is a substring test:
// "~C" would match "~Controller" too, so the labels within a test must not overlap by accident.
std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& part)
{
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

class ComponentTest : public ::testing::Test {
protected:
    std::vector<std::string> Log;
};

}  // namespace

TEST_F(ComponentTest, OwnerKeepsItsComponentsInOrder)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* a = new TLogged(owner, "A", Log);
    TLogged* b = new TLogged(owner, "B", Log);
    TLogged* c = new TLogged(owner, "C", Log);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(c->ComponentIndex(), 2);
    // A component without an owner has no position, shown as -1.
    EXPECT_EQ(owner->ComponentIndex(), -1);
    EXPECT_EQ(a->Owner(), owner);
    EXPECT_EQ(a->GetOwner(), owner);
    EXPECT_THROW(owner->Components(3), EListError);
    EXPECT_THROW(owner->Components(-1), EListError);

    // Moving C to the front turns A, B, C into C, A, B.
    c->SetComponentIndex(0);
    EXPECT_EQ(owner->Components(0), c);
    EXPECT_EQ(owner->Components(2), b);
    // An index past the end is clamped to the last place, giving C, B, A, whereas reading
    // Components(3) throws.
    a->SetComponentIndex(99);
    EXPECT_EQ(owner->Components(2), a);

    // Lookup ignores case. An empty name finds nothing, even though components may be unnamed.
    EXPECT_EQ(owner->FindComponent("b"), b);
    EXPECT_EQ(owner->FindComponent("D"), nullptr);
    EXPECT_EQ(owner->FindComponent(""), nullptr);

    // Removal only detaches B. It then has no owner to free it, so the test does that itself
    // below.
    owner->RemoveComponent(b);
    EXPECT_EQ(b->Owner(), nullptr);
    EXPECT_EQ(owner->ComponentCount(), 2);
    TLogged* other = new TLogged(nullptr, "Other", Log);
    other->InsertComponent(a);  // moves from its previous owner
    EXPECT_EQ(a->Owner(), other);
    EXPECT_EQ(owner->FindComponent("A"), nullptr);
    b->Free();
    other->Free();
    owner->Free();
}

TEST_F(ComponentTest, InsertAndRemoveReachTheOwnerAndEveryOwnedComponentOnce)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* a = new TLogged(owner, "A", Log);
    TLogged* b = new TLogged(owner, "B", Log);
    Log.clear();
    // A component joins its owner while its base part is constructed, before it has a name
    // and before its own overrides exist: the owner and the earlier components hear of it.
    TLogged* c = new TLogged(owner, "C", Log);
    std::vector<std::string> inserts = Matching(Log, "+");
    // Sorted because this test fixes who is told and how often, not the order.
    std::sort(inserts.begin(), inserts.end());
    EXPECT_EQ(inserts, (std::vector<std::string>{"A +", "B +", "Owner +"}));

    // A whole component taken in by InsertComponent hears of it as well.
    TLogged* elsewhere = new TLogged(nullptr, "Elsewhere", Log);
    TLogged* moved = new TLogged(elsewhere, "Moved", Log);
    Log.clear();
    owner->InsertComponent(moved);
    inserts = Matching(Log, "+");
    std::sort(inserts.begin(), inserts.end());
    // The moved component hears of its own arrival too, as it is whole by now.
    EXPECT_EQ(inserts, (std::vector<std::string>{"A +Moved", "B +Moved", "C +Moved", "Moved +Moved", "Owner +Moved"}));
    // Compared unsorted, so the old owner must hear before the moved component.
    EXPECT_EQ(Matching(Log, "-"), (std::vector<std::string>{"Elsewhere -Moved", "Moved -Moved"}))
        << "the previous owner and its components heard of the removal first";
    elsewhere->Free();

    Log.clear();
    owner->RemoveComponent(a);
    std::vector<std::string> removals = Matching(Log, "-");
    std::sort(removals.begin(), removals.end());
    // The component being removed is among those told, and so is Moved, which joined later.
    EXPECT_EQ(removals, (std::vector<std::string>{"A -A", "B -A", "C -A", "Moved -A", "Owner -A"}));
    a->Free();
    owner->Free();
    (void)b;
    (void)c;
}

TEST_F(ComponentTest, OwnerFreesItsComponentsLastFirstAndTellsTheRestWhileWhole)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    new TLogged(owner, "A", Log);
    new TLogged(owner, "B", Log);
    new TLogged(owner, "C", Log);
    Log.clear();
    owner->Free();
    const std::vector<std::string> expected = {
        // C goes first; the owner, then the others from the last, hear of it by its label.
        "Owner -C", "C -C", "B -C", "A -C", "~C",
        "Owner -B", "B -B", "A -B", "~B",
        "Owner -A", "A -A", "~A",
        "~Owner",
    };
    // The whole log is compared in order: "~C" stands before the first line about B, so one child
    // is completely gone before the next is begun. The root has no owner and gets no line about
    // its own end.
    EXPECT_EQ(Log, expected);
}

TEST_F(ComponentTest, DestroyingIsSetOnTheOwnerAndAllItOwnsBeforeAnyNotice)
{
    struct TStateProbe : TComponent {
        TStateProbe(TComponent* owner, std::vector<std::string>& seen) : TComponent(owner), Seen(seen) {}
        void Notification(TComponent* component, TOperation operation) override
        {
            TComponent::Notification(component, operation);
            // Its own removal is left out, so only a sibling's end is recorded, at a time when the
            // probe still has an owner to ask.
            if (operation == opRemove && component != this)
                Seen.push_back(std::string(Owner()->IsDestroying() ? "owner ending" : "owner alive") +
                               (IsDestroying() ? ", probe ending" : ", probe alive"));
        }
        std::vector<std::string>& Seen;
    };
    TComponent* owner = new TComponent(nullptr);
    new TStateProbe(owner, Log);
    new TComponent(owner);
    // Index 1 is the plain sibling, since the probe was created first. Neither the owner nor the
    // probe is ending here, so both must read as alive.
    owner->Components(1)->Free();  // a sibling goes alone
    new TComponent(owner);
    // Children go from the last, so the probe is still present to hear of its sibling. Both flags
    // must already be set by then, although the probe's own turn has not come.
    owner->Free();  // the probe hears of its last sibling's end, then goes itself
    EXPECT_EQ(Log, (std::vector<std::string>{"owner alive, probe alive", "owner ending, probe ending"}));
}

TEST_F(ComponentTest, FreeNotificationReachesAListenerOnAnotherOwnerOnceWhileWhole)
{
    TLogged* settings = new TLogged(nullptr, "Settings", Log);
    TLogged* value = new TLogged(settings, "Value", Log);
    TLogged* form = new TLogged(nullptr, "Form", Log);
    TLogged* controller = new TLogged(form, "Controller", Log);
    controller->Watched = value;
    value->FreeNotification(controller);
    // The second request must not add a second link; the single "Controller -Value" line below
    // depends on that.
    value->FreeNotification(controller);  // asking twice changes nothing
    EXPECT_TRUE(value->ComponentState().Contains(csFreeNotification));

    Log.clear();
    value->Free();
    EXPECT_EQ(Matching(Log, "Controller -"), std::vector<std::string>{"Controller -Value"});
    EXPECT_EQ(controller->Watched, nullptr);
    EXPECT_EQ(Matching(Log, "Form -"), std::vector<std::string>{}) << "only the listener, not its owner";

    // The other way: the controller dies first, the value (were it alive) would not be called
    // later; here a fresh value outlives it and is told once.
    TLogged* value2 = new TLogged(settings, "Value2", Log);
    // The request names the controller as listener, yet value2 is the one told when the controller
    // dies. The link therefore works in both directions.
    value2->FreeNotification(controller);
    value2->Watched = controller;
    Log.clear();
    // The form frees the controller it owns, and that must also remove the link held by value2.
    form->Free();
    EXPECT_EQ(Matching(Log, "Value2 -"), std::vector<std::string>{"Value2 -Controller"});
    EXPECT_EQ(value2->Watched, nullptr);
    Log.clear();
    settings->Free();  // must not call the freed controller
    // The log was cleared just before, so a line with this label could only come from a call to
    // the dead controller.
    EXPECT_TRUE(Matching(Log, "Controller").empty());
}

TEST_F(ComponentTest, ListenerThatIsAlsoASiblingOrTheOwnerHearsOnce)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* value = new TLogged(owner, "Value", Log);
    TLogged* sibling = new TLogged(owner, "Sibling", Log);
    // The sibling and the owner would hear of the removal anyway through ownership. The extra
    // links must merge with that path, not add a second notice.
    value->FreeNotification(sibling);
    value->FreeNotification(owner);
    Log.clear();
    value->Free();
    EXPECT_EQ(Matching(Log, "Sibling -"), std::vector<std::string>{"Sibling -Value"});
    EXPECT_EQ(Matching(Log, "Owner -"), std::vector<std::string>{"Owner -Value"});
    owner->Free();
}

// A listener that, told of a component's end, asks that dying component for another link.
class TRelinker : public TLogged {
public:
    using TLogged::TLogged;
    void Notification(TComponent* component, TOperation operation) override
    {
        TLogged::Notification(component, operation);
        if (operation == opRemove && component == RelinkFrom) {
            // The dying component is still whole here, so the calls themselves are valid, but both
            // requests must be ignored.
            component->FreeNotification(this);
            component->FreeNotification(Other);
        }
    }
    TComponent* RelinkFrom = nullptr;
    TComponent* Other = nullptr;
};

TEST_F(ComponentTest, ADyingComponentMakesNoNewLinks)
{
    TLogged* value = new TLogged(nullptr, "Value", Log);
    TRelinker* listener = new TRelinker(nullptr, "Listener", Log);
    TLogged* bystander = new TLogged(nullptr, "Bystander", Log);
    listener->RelinkFrom = value;
    listener->Other = bystander;
    value->FreeNotification(listener);
    value->Free();
    // A link made now would leave the bystander (and the listener) pointing at freed memory.
    ASSERT_FALSE(bystander->ComponentState().Contains(csFreeNotification)) << "linked to a dead component";
    // The check above is an ASSERT so that the test stops before these frees, which would follow a
    // link into freed memory.
    Log.clear();
    bystander->Free();
    listener->Free();
    // Neither hears of the other, so no link was left between them either.
    EXPECT_EQ(Log, (std::vector<std::string>{"~Bystander", "~Listener"}));
}

TEST_F(ComponentTest, RemoveFreeNotificationStopsTheNotice)
{
    TLogged* value = new TLogged(nullptr, "Value", Log);
    TLogged* listener = new TLogged(nullptr, "Listener", Log);
    value->FreeNotification(listener);
    // Undoes the link made just above, so freeing the value must not reach the listener.
    value->RemoveFreeNotification(listener);
    Log.clear();
    value->Free();
    EXPECT_TRUE(Matching(Log, "Listener -").empty());
    listener->Free();
}

TEST_F(ComponentTest, FreeingASiblingFromANotificationKeepsTheWalkSafe)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* a = new TLogged(owner, "A", Log);
    TLogged* b = new TLogged(owner, "B", Log);
    TLogged* c = new TLogged(owner, "C", Log);
    TLogged* d = new TLogged(owner, "D", Log);
    // When A goes, D frees C, which the walk has not reached yet.
    d->FreeOnRemovalOf = a;
    // Notices run from the last component to the first, so D hears of A before C would. Freeing C
    // at that point takes out the very entry the walk was to visit next.
    d->Victim = c;
    Log.clear();
    a->Free();
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), b);
    EXPECT_EQ(owner->Components(1), d);
    // C adds no line here because it was gone before its turn.
    EXPECT_EQ(Matching(Log, "-A").size(), 4u) << "Owner, D, B and A itself, once each";
    EXPECT_EQ(Matching(Log, "C -A").size(), 0u);
    EXPECT_EQ(Matching(Log, "~C").size(), 1u);

    // The same while the owner frees its components: E goes first, B then frees D, which
    // was next in the owner's walk; the walk goes on with B.
    TLogged* e = new TLogged(owner, "E", Log);
    // The owner now holds B, D, E. E goes first, and D hears of it before B does; B then frees D
    // from inside that notice.
    b->FreeOnRemovalOf = e;
    b->Victim = d;
    Log.clear();
    owner->Free();
    // "~D" precedes "~E" because D is destroyed inside the notice about E, whose own destructor
    // runs only once its notices are done.
    EXPECT_EQ(Matching(Log, "~"), (std::vector<std::string>{"~D", "~E", "~B", "~Owner"}));
    EXPECT_EQ(Matching(Log, "D -"), (std::vector<std::string>{"D -E", "D -D"}));
}

TEST_F(ComponentTest, FreeingTheDyingComponentAgainFromANotificationIsHarmless)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* a = new TLogged(owner, "A", Log);
    TLogged* b = new TLogged(owner, "B", Log);
    b->FreeOnRemovalOf = a;
    b->Victim = a;
    // B answers the notice by calling Free on A again. The nested call must return without effect,
    // leaving the outer one to delete A once.
    a->Free();
    EXPECT_EQ(Matching(Log, "~A").size(), 1u);
    EXPECT_EQ(owner->ComponentCount(), 1);
    owner->Free();
}

namespace {

// A listener that throws on hearing of a removal; the destruction must still finish.
class TThrowingListener : public TLogged {
public:
    using TLogged::TLogged;
    void Notification(TComponent* component, TOperation operation) override
    {
        TLogged::Notification(component, operation);
        // Thrown after logging, so the log still shows that this listener was reached.
        if (operation == opRemove) throw EComponentError("listener failed");
    }
};

// A component whose own clean-up fails.
class TFailingClean : public TLogged {
public:
    using TLogged::TLogged;
    void BeforeDestruction() override
    {
        // The base step runs first, so the failure comes after it and not in place of it.
        TLogged::BeforeDestruction();
        throw EComponentError("clean-up failed");
    }
};

// Kept outside the fixture because RecordReport is a free function that receives only the sender.
std::vector<std::string> gReported;
void RecordReport(TObject* sender)
{
    try {
        // Rethrows the exception being handled to get at its text. This works only when called
        // from within a handler; with no current exception, a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        gReported.push_back(sender->ClassName() + ": " + e.what());
    }
}

}  // namespace

TEST_F(ComponentTest, FailuresWhileFreeingAreReportedAndTheDestructionFinishes)
{
    gReported.clear();
    // The reporter is global state, so the test resets it before it ends; otherwise later tests
    // would report here too.
    SetExceptionReporter(RecordReport);
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TLogged* dying = new TLogged(owner, "Dying", Log);
    TThrowingListener* thrower = new TThrowingListener(nullptr, "Thrower", Log);
    TLogged* quiet = new TLogged(nullptr, "Quiet", Log);
    dying->FreeNotification(thrower);
    dying->FreeNotification(quiet);

    // The listener's exception must stop at the reporter and never reach the caller of Free.
    EXPECT_NO_THROW(dying->Free());
    EXPECT_EQ(Matching(Log, "~Dying").size(), 1u);  // deleted, not left flagged as being freed
    EXPECT_EQ(Matching(Log, "Quiet -Dying").size(), 1u);  // the others still heard of it
    EXPECT_EQ(Matching(Log, "Owner -Dying").size(), 1u);
    EXPECT_EQ(owner->ComponentCount(), 0);
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_NE(gReported[0].find("listener failed"), std::string::npos);

    TFailingClean* failing = new TFailingClean(owner, "Failing", Log);
    EXPECT_NO_THROW(failing->Free());
    EXPECT_EQ(Matching(Log, "~Failing").size(), 1u);
    EXPECT_EQ(owner->ComponentCount(), 0);
    ASSERT_EQ(gReported.size(), 2u);
    // Reports add up over the test, so the second failure is entry 1.
    EXPECT_NE(gReported[1].find("clean-up failed"), std::string::npos);

    SetExceptionReporter(nullptr);
    owner->Free();
    thrower->Free();
    quiet->Free();
}

TEST_F(ComponentTest, DeletedWithoutFreeStillLeavesNoDanglingPointers)
{
    TLogged* owner = new TLogged(nullptr, "Owner", Log);
    TComponent* child = new TComponent(owner);
    TLogged* listener = new TLogged(nullptr, "Listener", Log);
    child->FreeNotification(listener);
    // Without Free, the destructor itself has to leave the owner and cut the link to the listener.
    delete child;  // misuse, but owner and listener must forget it
    EXPECT_EQ(owner->ComponentCount(), 0);
    {
        TComponent onStack(owner);  // also a misuse: leaves its owner when it goes out of scope
        EXPECT_EQ(owner->ComponentCount(), 1);
    }
    EXPECT_EQ(owner->ComponentCount(), 0);
    // These two frees would touch the destroyed child if the owner or the listener still held a
    // pointer to it.
    owner->Free();
    listener->Free();
}

TEST_F(ComponentTest, NamesAreValidIdentifiersUniqueInTheOwner)
{
    TComponent* owner = new TComponent(nullptr);
    owner->SetName("Form1");
    TComponent* a = new TComponent(owner);
    TComponent* b = new TComponent(owner);
    a->SetName("Button1");
    // Returns the message so that the exact wording can be compared. If nothing is thrown, the
    // fixed text makes the comparison fail readably.
    auto messageOf = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const EComponentError& e) {
            return e.Message();
        }
        return "no exception";
    };
    // Uniqueness ignores case, but the message repeats the name as it was asked for.
    EXPECT_EQ(messageOf([&] { b->SetName("button1"); }), "A component named button1 already exists in Form1");
    EXPECT_EQ(messageOf([&] { b->SetName("2Button"); }), "'2Button' is not a valid component name");
    EXPECT_EQ(messageOf([&] { b->SetName("my button"); }), "'my button' is not a valid component name");
    // A refused name leaves the old one in place, here still empty.
    EXPECT_EQ(b->Name(), "");
    // The uniqueness check must skip the component itself, or this change of case would clash with
    // its own name.
    a->SetName("BUTTON1");  // only the case changes: allowed
    EXPECT_EQ(a->Name(), "BUTTON1");
    // An empty name is allowed and takes no part in the uniqueness check: A and B were both
    // unnamed at the start.
    a->SetName("");
    b->SetName("Button1");  // the name is free again
    EXPECT_EQ(owner->FindComponent("button1"), b);

    // Taking in a component whose name is already used is refused, and nothing moves.
    TComponent* stranger = new TComponent(nullptr);
    stranger->SetName("Button1");
    EXPECT_THROW(owner->InsertComponent(stranger), EComponentError);
    // The clash must be found before ownership changes, so the newcomer stays without an owner and
    // has to be freed separately below.
    EXPECT_EQ(stranger->Owner(), nullptr);
    EXPECT_EQ(owner->ComponentCount(), 2);

    // An owner cannot be given to its own component.
    EXPECT_THROW(a->InsertComponent(owner), EComponentError);
    stranger->Free();
    owner->Free();
}

TEST_F(ComponentTest, RenamingGoesThroughTheVirtualSetName)
{
    struct TRenamed : TComponent {
        using TComponent::TComponent;
        // Records only names the base accepted, since a refusal throws before the push.
        void SetName(const std::string& name) override
        {
            TComponent::SetName(name);
            Renames.push_back(name);
        }
        std::vector<std::string> Renames;
    };
    TRenamed* renamed = new TRenamed(nullptr);
    renamed->SetName("Speed");
    // Renaming through a base pointer must still reach the override.
    TComponent* base = renamed;
    base->SetName("Speed2");
    EXPECT_EQ(renamed->Renames, (std::vector<std::string>{"Speed", "Speed2"}));
    // Without an owner, the path is just the name.
    EXPECT_EQ(renamed->GetNamePath(), "Speed2");
    renamed->Free();
}

TEST_F(ComponentTest, DesigningAndLoadingStates)
{
    TComponent* owner = new TComponent(nullptr);
    TComponent* early = new TComponent(owner);
    // By default the state also spreads to components already owned, as the check on early shows.
    owner->SetDesigning(true);
    EXPECT_TRUE(owner->IsDesigning());
    EXPECT_TRUE(early->IsDesigning());
    TComponent* late = new TComponent(owner);
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning)) << "inherited from the owner on insertion";
    // The second argument keeps the change to the owner alone, so late stays in design mode.
    owner->SetDesigning(false, false);
    EXPECT_FALSE(owner->IsDesigning());
    EXPECT_TRUE(late->IsDesigning());

    late->Loading();
    // Loading and reading are separate states: each is switched on and off by its own calls, and
    // both must be clear at the end.
    late->SetReading(true);
    EXPECT_TRUE(late->IsLoading());
    EXPECT_TRUE(late->ComponentState().Contains(csReading));
    late->SetReading(false);
    late->Loaded();
    EXPECT_FALSE(late->IsLoading());
    EXPECT_FALSE(late->ComponentState().Contains(csReading));
    late->SetTag(7);
    EXPECT_EQ(late->Tag(), 7);
    owner->Free();
}
