/*
 * Reads textual form descriptions into component trees and checks the outcome: property values,
 * owners and parents, references, events, the order of Loaded calls and the error messages. The
 * fixture registers the test classes, clears the shared Loaded log and makes an empty form, which
 * most tests use as the root to fill. TearDown frees the form and expects no live component, so a
 * test that creates further roots has to free them itself. Failed reads are held to the same
 * count, as they must remove whatever they had already created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/ModuleRegistry.h"

using namespace formtest;

namespace {

struct FormReaderFixture : ::testing::Test {
    TSampleForm* Form = nullptr;

    void SetUp() override
    {
        // Runs before every test, so registering the same classes repeatedly has to be allowed.
        // Without registration the reader could not find the class names in the descriptions.
        RegisterFormTestClasses();
        gLoadedLog.clear();
        Form = new TSampleForm(nullptr);
    }
    void TearDown() override
    {
        if (Form) Form->Free();
        EXPECT_EQ(gLiveComponents, 0);
    }
    TSampleComponent* Find(const char* name) const
    {
        // Searches only the form's own components. One owned by a box inside the form gives null
        // here, as does a component of another class.
        return dynamic_cast<TSampleComponent*>(Form->FindComponent(name));
    }
};

// One example of each way to write a value. In the form's caption the doubled quote stands for one
// quote, #13#10 adds a line break, and the plus sign joins the text on the next line, which gives
// "It's a \r\ntest form". The font size $0C is 12, and the picture data 0001FF7F becomes four
// bytes. The second range leaves out Max, so that its default can be checked.
const char* const kEveryKind = R"(object TestForm: TSampleForm
  Caption = 'It''s a '#13#10'test' +
    ' form'
  object Thing: TSampleComponent
    Caption = 'thing'
    Count = -16
    Ratio = 2.5E-3
    Letter = 'z'
    Enabled = False
    Align = taClient
    Color = clBtnFace
    Font.Name = 'Courier New'
    Font.Size = $0C
    Font.Style = [tsBold, tsItalic]
    Font.Color = 255
    Items.Strings = (
      'first'
      'second line'
      '')
    Ranges = <
      item
        Caption = 'Slow'
        Min = 1
        Max = 7
      end
      item
        Caption = 'Fast'
        Scale = 1
      end>
    Picture.Data = {
      0001FF7F}
    OnChange = ButtonClick
  end
end
)";

TEST_F(FormReaderFixture, ReadsEveryKindOfValue)
{
    ReadComponentFromText(Form, kEveryKind);
    EXPECT_EQ(Form->Name(), "TestForm");
    EXPECT_EQ(Form->Caption, "It's a \r\ntest form");
    TSampleComponent* thing = Find("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Owner(), Form);
    EXPECT_EQ(Form->Thing, thing);  // the root's field
    EXPECT_EQ(thing->Caption, "thing");
    EXPECT_EQ(thing->Count, -16);
    EXPECT_DOUBLE_EQ(thing->Ratio, 2.5e-3);
    EXPECT_EQ(thing->Letter, 'z');
    EXPECT_FALSE(thing->Enabled);
    EXPECT_EQ(thing->Align, taClient);
    // Both sides are cast to a signed 32-bit type because the literal has its top bit set and
    // would otherwise be unsigned.
    EXPECT_EQ(static_cast<std::int32_t>(thing->Color), static_cast<std::int32_t>(0x8000000F));
    EXPECT_EQ(thing->Font()->Name, "Courier New");
    EXPECT_EQ(thing->Font()->Size, 12);
    EXPECT_EQ(thing->Font()->Style, (TSampleStyles{tsBold, tsItalic}));
    EXPECT_EQ(thing->Font()->Color, 255);
    // The empty string at the end of the list is an entry of its own and must not be dropped.
    EXPECT_EQ(thing->Items()->ToVector(), (std::vector<std::string>{"first", "second line", ""}));
    ASSERT_EQ(thing->Ranges()->Count(), 2);
    EXPECT_EQ(thing->Range(0)->Caption, "Slow");
    EXPECT_EQ(thing->Range(0)->Max, 7);
    // The description gives no Max for this range, so the item keeps its default of 100.
    EXPECT_EQ(thing->Range(1)->Max, 100);
    EXPECT_DOUBLE_EQ(thing->Range(1)->Scale, 1.0);
    EXPECT_EQ(thing->Picture()->Data, (std::vector<std::uint8_t>{0x00, 0x01, 0xFF, 0x7F}));
    // Calling the event then shows that the method name was bound to this form, as the form's
    // click count goes up to 1.
    ASSERT_TRUE(thing->OnChange.IsSet());
    thing->OnChange(thing);
    EXPECT_EQ(Form->Clicks, 1);
    EXPECT_FALSE(Form->IsLoading());
    EXPECT_FALSE(thing->IsLoading());
}

TEST_F(FormReaderFixture, ChildrenGetOwnerAndParentFromTheirEnclosingEntry)
{
    ReadComponentFromText(Form, R"(object TestForm: TSampleForm
  object Panel1: TSampleControl
    object Inner: TSampleControl
    end
    object Box: TSampleBox
      object Controller1: TSampleComponent
        Caption = 'embedded'
      end
    end
  end
end)");
    auto* panel = Find("Panel1");
    auto* inner = Find("Inner");
    auto* box = Find("Box");
    ASSERT_TRUE(panel && inner && box);
    EXPECT_EQ(Form->Panel1, panel);
    EXPECT_EQ(panel->GetParentComponent(), Form);
    EXPECT_EQ(inner->GetParentComponent(), panel);
    // Owner and parent are separate: Inner sits inside the panel but belongs to the form.
    EXPECT_EQ(inner->Owner(), Form);  // a plain control's children belong to the root
    EXPECT_EQ(box->GetParentComponent(), panel);
    auto* controller = dynamic_cast<TSampleComponent*>(box->FindComponent("Controller1"));
    ASSERT_NE(controller, nullptr);  // the box owns what is read inside it
    EXPECT_EQ(controller->Caption, "embedded");
    // Names are looked up per owner, so the form does not find a component that the box owns.
    EXPECT_EQ(Form->FindComponent("Controller1"), nullptr);
}

TEST_F(FormReaderFixture, ReferencesAreResolvedAfterReadingAndBeforeLoaded)
{
    auto* settings = new TSampleForm(nullptr);
    settings->SetName("Settings");
    auto* speed = new TSampleComponent(settings);
    speed->SetName("Speed");
    RegisterModule(settings);

    // Covers a name that is declared only later, a component of another registered module, one
    // inside a box through its dotted path, and the root itself. Controller1 is owned by the box,
    // yet its plain reference to First is found in the form around it.
    ReadComponentFromText(Form, R"(object TestForm: TSampleForm
  object First: TSampleComponent
    Buddy = Later
    Peer = Settings.Speed
  end
  object Box: TSampleBox
    object Controller1: TSampleComponent
      Buddy = First
    end
  end
  object Later: TSampleComponent
    Buddy = Box.Controller1
    Peer = TestForm
  end
end)");
    auto* first = Find("First");
    auto* later = Find("Later");
    ASSERT_TRUE(first && later);
    EXPECT_EQ(first->Buddy(), later);
    EXPECT_EQ(first->Peer, speed);
    EXPECT_EQ(later->Buddy()->Name(), "Controller1");
    EXPECT_EQ(later->Peer, Form);
    // Loaded: the root first, then each component in reading order, all references set.
    EXPECT_EQ(gLoadedLog, (std::vector<std::string>{"TestForm:root", "First:Later", "Box:-",
                                                    "Controller1:First", "Later:Controller1"}));
    // Loaded is called while the component still counts as loading; the flag is cleared only
    // afterwards.
    EXPECT_TRUE(first->WasLoadingWhenLoaded);
    // Settings is not owned by the form, so the test has to free it, together with Speed, before
    // TearDown counts what is left.
    settings->Free();
    EXPECT_EQ(FindModule("Settings"), nullptr);  // a freed module leaves the registry
}

TEST_F(FormReaderFixture, CreatesATreeFromScratch)
{
    TComponent* root = CreateComponentFromText(R"(object Made: TSampleForm
  Caption = 'made'
  object Thing: TSampleComponent
    Count = 3
  end
end)");
    auto* form = dynamic_cast<TSampleForm*>(root);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "Made");
    EXPECT_EQ(form->Caption, "made");
    ASSERT_NE(form->Thing, nullptr);
    EXPECT_EQ(form->Thing->Count, 3);
    EXPECT_EQ(gLoadedLog, (std::vector<std::string>{"Made:root", "Thing:-"}));
    // The caller owns the created root. It is freed here because the fixture knows only its own
    // form.
    root->Free();
}

TEST_F(FormReaderFixture, ASecondRootOfTheSameNameIsRenamed)
{
    // Registered while it still has no name; the read that follows names it TestForm, and the
    // second form then finds that name taken.
    RegisterModule(Form);
    ReadComponentFromText(Form, "object TestForm: TSampleForm\nend");
    auto* second = new TSampleForm(nullptr);
    ReadComponentFromText(second,
                          "object TestForm: TSampleForm\n  object A: TSampleComponent\n"
                          "    Peer = TestForm\n  end\nend");
    EXPECT_EQ(second->Name(), "TestForm_1");
    auto* a = dynamic_cast<TSampleComponent*>(second->FindComponent("A"));
    ASSERT_NE(a, nullptr);
    // The description says TestForm although the root was renamed to TestForm_1. The root's
    // written name has to win over the registered module of that name, or the reference would lead
    // into the wrong form.
    EXPECT_EQ(a->Peer, second);  // its own root, not the module that has the name now
    ReadComponentFromText(Form, "object TestForm: TSampleForm\nend");  // reading again keeps its name
    EXPECT_EQ(Form->Name(), "TestForm");
    // Modules are found without regard to case.
    EXPECT_EQ(FindModule("testform"), Form);
    UnregisterModule(Form);
    // The second form was never registered, so no module is left under this name.
    EXPECT_EQ(FindModule("TestForm"), nullptr);
    second->Free();
}

// One faulty description with the parts its message must contain. An empty Where matches any
// message, which suits errors that concern no component.
struct BadInput {
    const char* Text;
    const char* Line;   // "Line N:"
    const char* Where;  // the component or property named
    const char* Why;
};

TEST_F(FormReaderFixture, BadInputNamesLineAndPropertyAndLeavesNothingBehind)
{
    const BadInput cases[] = {
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Count = 1\n", "Line 4:", "A",
         "'end' expected"},
        {"object TestForm: TSampleForm\n  object A: TNoSuchClass\n  end\nend", "Line 2:", "A",
         "Class TNoSuchClass not found"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Colour = 1\n  end\nend",
         "Line 3:", "A.Colour", "does not exist"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Font.Weight = 1\n  end\nend",
         "Line 3:", "A.Font.Weight", "does not exist"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Count = 'ten'\n  end\nend",
         "Line 3:", "A.Count", "an integer expected"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Caption = 5\n  end\nend",
         "Line 3:", "A.Caption", "a string expected"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Align = alLeft\n  end\nend",
         "Line 3:", "A.Align", "alLeft"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Color = clNoSuch\n  end\nend",
         "Line 3:", "A.Color", "clNoSuch"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Font.Style = [tsBold, tsHuge]\n  "
         "end\nend",
         "Line 3:", "A.Font.Style", "tsHuge"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n  end\n  object B: TSampleComponent\n"
         "    Buddy = Nobody\n  end\nend",
         "Line 5:", "B.Buddy", "Unresolved reference to 'Nobody'"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n  end\n  object B: TSampleComponent\n"
         "    Buddy = Other.Thing\n  end\nend",
         "Line 5:", "B.Buddy", "Unresolved reference"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Buddy = TestForm\n  end\nend",
         "Line 3:", "A.Buddy", "cannot take a TSampleForm"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n  end\n  object a: TSampleComponent\n  "
         "end\nend",
         "Line 4:", "a", "already exists"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    OnChange = NoSuchMethod\n  "
         "end\nend",
         "Line 3:", "A.OnChange", "NoSuchMethod"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    OnChange = WrongShape\n  end\nend",
         "Line 3:", "A.OnChange", "signature"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Ranges = <\n      item\n        "
         "Mux = 1\n"
         "      end>\n  end\nend",
         "Line 5:", "A.Ranges[0].Mux", "does not exist"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Items.Strings = (\n      'a'\n",
         "Line 5:", "A.Items.Strings", "')' expected"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Picture.Data = { 0A0 }\n  end\nend",
         "Line 3:", "A.Picture.Data", "Odd number"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Caption = 'open\n  end\nend",
         "Line 3:", "A.Caption", "Unterminated string"},
        {"object TestForm: TSampleForm\n  object A: TSampleComponent\n    Name = ''\n  end\nend", "Line 3:",
         "A.Name", "cannot be left without a name"},
        {"object TestForm: TSampleForm\n  Caption = 'x'\n  Name = ''\nend", "Line 3:", "TestForm.Name",
         "cannot be left without a name"},
        {"object TestForm: TSampleComponent\nend", "Line 1:", "", "cannot be read into a TSampleForm"},
        {"object TestForm: TSampleForm\nend\nend", "Line 3:", "", "End of text expected"},
        {"", "Line 1:", "", "'object' expected"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the check at the end speaks for this text alone.
        gLoadedLog.clear();
        try {
            ReadComponentFromText(Form, c.Text);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error for:\n" << c.Text;
        } catch (const EReadError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // has to begin with the line number.
            EXPECT_EQ(message.rfind(c.Line, 0), 0u) << "got: " << message;
            EXPECT_NE(message.find(c.Where), std::string::npos) << message;
            EXPECT_NE(message.find(c.Why), std::string::npos) << message;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an EReadError: " << e.what();
        }
        // The form existed before the read and survives it, but the components read into it must
        // be gone, even those completed before the fault.
        EXPECT_EQ(Form->ComponentCount(), 0) << c.Text;
        EXPECT_EQ(gLiveComponents, 1) << c.Text;  // the form only
        // Loaded must not run for a description that fails, not even for the components that were
        // read without error.
        EXPECT_TRUE(gLoadedLog.empty()) << c.Text;
    }
}

// A component whose constructor already fills its collection, as a value with built-in
// ranges does.
class TPrefilledComponent : public TSampleComponent {
public:
    explicit TPrefilledComponent(TComponent* owner) : TSampleComponent(owner)
    {
        // Fills the collection before the reader sees the component, so reading a collection meets
        // items that are already there.
        for (const char* caption : {"built-in 1", "built-in 2"})
            static_cast<TSampleRange*>(Ranges()->Add())->Caption = caption;
    }
    static TClass StaticClass()
    {
        static const TClass meta =
            TClassBuilder<TPrefilledComponent, TSampleComponent>("TPrefilledComponent").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

TEST_F(FormReaderFixture, ACollectionReadReplacesTheItemsTheComponentHad)
{
    // The fixture registers only the shared test classes. Without this call the reader would stop
    // with a class not found.
    RegisterClasses({TPrefilledComponent::StaticClass()});
    // Three components differ only in their Ranges entry: A has one stored item, B an empty
    // collection and C no entry. They end with 1, 0 and 2 items, because an entry replaces the
    // built-in items and a missing one leaves them alone.
    ReadComponentFromText(Form,
                          "object TestForm: TSampleForm\n  object A: TPrefilledComponent\n    Ranges = <\n"
                          "      item\n        Caption = 'stored'\n      end>\n  end\n"
                          "  object B: TPrefilledComponent\n    Ranges = <>\n  end\n"
                          "  object C: TPrefilledComponent\n  end\nend");
    ASSERT_NE(Find("A"), nullptr);
    ASSERT_EQ(Find("A")->Ranges()->Count(), 1);
    EXPECT_EQ(Find("A")->Range(0)->Caption, "stored");
    EXPECT_EQ(Find("B")->Ranges()->Count(), 0) << "an empty collection in the description empties it";
    EXPECT_EQ(Find("C")->Ranges()->Count(), 2) << "without an entry the built-in items stay";
}

TEST_F(FormReaderFixture, AFailedCreationFreesTheNewRootToo)
{
    // The root already exists when the bad Count is met. The caller gets no pointer to it after an
    // exception, so the reader has to free it.
    EXPECT_THROW(CreateComponentFromText(
                     "object Made: TSampleForm\n  object A: TSampleComponent\n    Count = x\n  end\nend"),
                 EReadError);
    // Here the class is unknown and no root is made at all.
    EXPECT_THROW(CreateComponentFromText("object Made: TUnknownForm\nend"), EReadError);
    // The one component left is the fixture's form.
    EXPECT_EQ(gLiveComponents, 1);
}

TEST_F(FormReaderFixture, DefinedPropertiesGetTheirValuesThroughTheReader)
{
    // A list may hold any values; the string list's reader takes strings only.
    EXPECT_THROW(ReadComponentFromText(Form,
                                       "object TestForm: TSampleForm\n  object A: TSampleComponent\n"
                                       "    Items.Strings = (1 2)\n  end\nend"),
                 EReadError);
    // The same form is read again after the failure, which works because the failed read left no
    // component A behind. An empty list and empty binary data are both valid values.
    ReadComponentFromText(Form,
                          "object TestForm: TSampleForm\n  object A: TSampleComponent\n"
                          "    Items.Strings = ()\n    Picture.Data = {}\n  end\nend");
    EXPECT_EQ(Find("A")->Items()->Count(), 0);
}

TEST_F(FormReaderFixture, DefinedPropertiesSeeEachKindOfValue)
{
    // Ten values of different kinds in one list. The two strings joined by a plus sign count as a
    // single value.
    ReadComponentFromText(Form,
                          "object TestForm: TSampleForm\n  object A: TSampleComponent\n"
                          "    Picture.Values = (5 -2.5 True clRed 'x' + 'y' [a, b] < item end > ('n' 1) {0A}"
                          " False)\n  end\nend");
    // Simple values arrive with a prefix for their kind. The set, the collection, the inner list
    // and the binary data are skipped as one value each, and the final False is read correctly
    // only if each skip ended exactly behind its value.
    EXPECT_EQ(Find("A")->Picture()->Values,
              (std::vector<std::string>{"i:5", "f:-2.5", "b:1", "id:clRed", "s:xy", "skipped", "skipped",
                                        "skipped", "skipped", "b:0"}));
}

}  // namespace
