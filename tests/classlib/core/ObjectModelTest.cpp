/*
 * Tests the object model under the streaming code: class descriptions and inheritance, the name
 * registry, creation of objects from a run-time class, events, and the steps of destruction. The
 * registry is shared by the whole process, so its tests use a fixture that unregisters the classes
 * afterwards. The others create their objects directly and free them by hand or through an owner.
 */
#include <gtest/gtest.h>

#include "CoreTestClasses.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/MetaClass.h"

TEST(MetaClass, NamesParentsAndInheritance)
{
    TTestSubWidget* sub = new TTestSubWidget(nullptr);
    EXPECT_EQ(sub->ClassName(), "TTestSubWidget");
    EXPECT_EQ(sub->ClassType(), TTestSubWidget::StaticClass());
    EXPECT_EQ(sub->ClassParent(), TTestWidget::StaticClass());

    std::vector<std::string> chain;
    // Climbs from parent to parent until null, which follows TObject.
    for (TClass c = sub->ClassType(); c; c = c->ClassParent()) chain.push_back(c->ClassName());
    EXPECT_EQ(chain, (std::vector<std::string>{"TTestSubWidget", "TTestWidget", "TComponent", "TPersistent", "TObject"}));

    EXPECT_TRUE(sub->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(sub->InheritsFrom(TTestSubWidget::StaticClass()));
    EXPECT_FALSE(sub->InheritsFrom(TTestForm::StaticClass()));
    // Inheritance runs one way: a parent does not inherit from its subclass, although a class
    // counts as inheriting from itself.
    EXPECT_FALSE(TTestWidget::StaticClass()->InheritsFrom(TTestSubWidget::StaticClass()));
    EXPECT_TRUE(TTestWidget::StaticClass()->IsComponentClass());
    EXPECT_FALSE(TTestFont::StaticClass()->IsComponentClass());
    sub->Free();

    // A subclass that does not describe itself is seen as its nearest described ancestor.
    TTestUndeclared* undeclared = new TTestUndeclared(nullptr);
    EXPECT_EQ(undeclared->ClassName(), "TTestWidget");
    undeclared->Free();
}

class ClassRegistryTest : public ::testing::Test {
protected:
    // Removes all three classes even if the test registered fewer. Without this, a test expecting
    // GetClass to return null could fail because of the one before it.
    void TearDown() override
    {
        UnRegisterClass(TTestWidget::StaticClass());
        UnRegisterClass(TTestSubWidget::StaticClass());
        UnRegisterClass(TTestFont::StaticClass());
    }
};

TEST_F(ClassRegistryTest, FindsOnlyRegisteredClassesIgnoringCase)
{
    EXPECT_EQ(GetClass("TTestWidget"), nullptr);
    RegisterClasses({TTestWidget::StaticClass(), TTestSubWidget::StaticClass()});
    RegisterClass(TTestWidget::StaticClass());  // again: no effect, no error
    EXPECT_EQ(GetClass("TTestWidget"), TTestWidget::StaticClass());
    EXPECT_EQ(GetClass("ttestsubwidget"), TTestSubWidget::StaticClass());
    // FindClass and GetClass agree on a registered name; for an unknown one GetClass returns null
    // and FindClass raises.
    EXPECT_EQ(FindClass("TTestSubWidget"), TTestSubWidget::StaticClass());
    EXPECT_EQ(GetClass("TTestFont"), nullptr);

    UnRegisterClass(TTestWidget::StaticClass());
    EXPECT_EQ(GetClass("TTestWidget"), nullptr);
}

TEST_F(ClassRegistryTest, FindClassNamesTheMissingClass)
{
    try {
        FindClass("TNoSuchThing");
        FAIL() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuchThing not found");
    }
}

// Another class that calls itself by a registered name (differing only in case).
class TTwin : public TComponent {
public:
    using TComponent::TComponent;
    static TClass StaticClass()
    {
        // The name matches TTestWidget apart from case, and lookup ignores case, so the two
        // collide.
        static const TClass meta = TClassBuilder<TTwin, TComponent>("TTESTWIDGET").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

TEST_F(ClassRegistryTest, AnotherClassUnderATakenNameIsRefused)
{
    RegisterClass(TTestWidget::StaticClass());
    try {
        RegisterClass(TTwin::StaticClass());
        FAIL() << "no exception";
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message(), "A class named TTESTWIDGET is already registered");
    }
    // The refusal must leave the first class in place. TTwin never enters the registry, so
    // TearDown need not remove it.
    EXPECT_EQ(GetClass("TTestWidget"), TTestWidget::StaticClass());
}

TEST(VirtualConstructor, CreatesAComponentOfAClassKnownOnlyAtRunTime)
{
    TTestForm* owner = new TTestForm(nullptr);
    TClass cls = TTestSubWidget::StaticClass();
    // Only the class value is used here; the owner passed in must reach the constructor.
    TComponent* made = cls->CreateComponent(owner);
    EXPECT_EQ(made->ClassType(), TTestSubWidget::StaticClass());
    EXPECT_NE(dynamic_cast<TTestSubWidget*>(made), nullptr);
    EXPECT_EQ(made->Owner(), owner);
    EXPECT_EQ(owner->Components(0), made);
    EXPECT_EQ(static_cast<TTestWidget*>(made)->FCount, 5) << "the class's own constructor ran";
    // Also frees the created component, which the form owns. The font below has no owner and needs
    // its own Free.
    owner->Free();

    TObject* font = TTestFont::StaticClass()->Create();
    EXPECT_EQ(font->ClassName(), "TTestFont");
    font->Free();
}

// Two separate reasons for refusal: an abstract class cannot be created at all, and TTestFont can
// be created but is no component.
TEST(VirtualConstructor, RefusesClassesItCannotMake)
{
    EXPECT_FALSE(TTestAbstract::StaticClass()->CanCreate());
    try {
        TTestAbstract::StaticClass()->CreateComponent(nullptr);
        FAIL() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_NE(e.Message().find("TTestAbstract"), std::string::npos) << e.Message();
    }
    try {
        TTestFont::StaticClass()->CreateComponent(nullptr);
        FAIL() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "TTestFont is not a component class");
    }
}

// A receiver that is not a TObject: events bind any object.
struct Recorder {
    void Changed(TObject* sender) { Senders.push_back(sender); }
    void Other(TObject* sender) {}
    std::vector<TObject*> Senders;
};

TEST(Event, SetNotSetCallAndCompare)
{
    Recorder a, b;
    TNotifyEvent none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none, TNotifyEvent(nullptr));

    TNotifyEvent event(&a, &Recorder::Changed);
    EXPECT_TRUE(event);
    // Only the address is compared and it is never used as an object, so any distinct pointer will
    // do.
    TObject* sender = reinterpret_cast<TObject*>(&b);
    event(sender);
    EXPECT_EQ(a.Senders, std::vector<TObject*>{sender});

    EXPECT_EQ(event, TNotifyEvent(&a, &Recorder::Changed));
    // Equality needs both the same object and the same method; these two checks vary one at a
    // time.
    EXPECT_NE(event, TNotifyEvent(&b, &Recorder::Changed)) << "other object";
    EXPECT_NE(event, TNotifyEvent(&a, &Recorder::Other)) << "other method";
    EXPECT_NE(event, none);

    event.Clear();
    EXPECT_FALSE(event);
    // Calling an empty event raises an exception instead of jumping through a null pointer.
    EXPECT_THROW(event(nullptr), EInvalidOperation);
}

TEST(Event, PassesReferencesAndConvertsThroughTMethod)
{
    TTestForm* form = new TTestForm(nullptr);
    TCountEvent count(form, &TTestForm::CountQuery);
    int n = 0;
    // The handler writes 42 into n, which works only if the event passes the reference on and not
    // a copy.
    count(nullptr, n);
    EXPECT_EQ(n, 42);

    // TMethod drops the static type of the event but still allows its signature to be checked.
    // Converting back to TCountEvent gives an equal event, while TNotifyEvent refuses it.
    const TMethod method = count.Method();
    EXPECT_TRUE(TCountEvent::Accepts(method));
    EXPECT_FALSE(TNotifyEvent::Accepts(method));
    EXPECT_THROW(TNotifyEvent{method}, EConvertError);
    EXPECT_EQ(TCountEvent(method), count);
    form->Free();
}

TEST(Free, RunsBeforeDestructionOnTheWholeObject)
{
    // BeforeDestruction calls a virtual method, so the log shows that the object is still complete
    // at that moment.
    struct TProbe : TObject {
        explicit TProbe(std::vector<std::string>& log) : Log(log) {}
        ~TProbe() override { Log.push_back("destructor"); }
        void BeforeDestruction() override { Log.push_back("before:" + Who()); }
        virtual std::string Who() const { return "probe"; }
        // A reference to a vector outside the probe, so the entries can be read after the probe is
        // gone.
        std::vector<std::string>& Log;
    };
    std::vector<std::string> log;
    TProbe* probe = new TProbe(log);
    probe->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"before:probe", "destructor"}));

    TProbe* other = new TProbe(log);
    FreeAndNil(other);
    EXPECT_EQ(other, nullptr);
    TProbe* nothing = nullptr;
    // A null pointer is accepted and nothing is freed.
    FreeAndNil(nothing);
}
