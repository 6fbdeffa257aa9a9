// Text controllers: the viewer rule, when the text is written, and the text of each kind.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/DataModule.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/TrackBar.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/ModuleRegistry.h"
#include "classlib/core/PropertyAccess.h"
#include "runtime/Scrb4_controls.h"
#include "runtime/Scrb4_values.h"

namespace {

// A control whose "Caption" is a number and whose "Text" is a string.
class TNumberCaption : public TGraphicControl {
public:
    explicit TNumberCaption(TComponent* owner) : TGraphicControl(owner) {}
    static TClass StaticClass()
    {
        // Built on the first call and shared by every later one. Caption is bound to the int field
        // Number, which makes it a property of the wrong kind for text, while Text stays a string
        // property the viewer rule could have picked.
        static const TClass meta = TClassBuilder<TNumberCaption, TGraphicControl>("TNumberCaption")
                                       .Property("Caption", &TNumberCaption::Number)
                                       .Property("Text", &TNumberCaption::Text, &TNumberCaption::SetText)
                                       .Build();
        return meta;
    }
    // Lets an instance seen only as a TControl still report the class with the two properties
    // above, which a check made through a base pointer depends on.
    TClass ClassType() const override { return StaticClass(); }
    int Number = 0;
};

// Each test gets a fresh module and form. The module owns the values and the form owns the
// controllers and viewers, so tests free by hand only what they want to see disappear.
class TextControllers : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();  // once is enough; later calls change nothing
        FSettings = new TDataModule(nullptr, 0);
        FSettings->SetName("TextSettings");
        // Registered under its name so that a form description can link to a value as
        // TextSettings.Speed.
        RegisterModule(FSettings);
        FForm = new TForm(nullptr, 0);
        FForm->SetName("TextForm");
    }
    void TearDown() override
    {
        // The form goes first: its controllers are destroyed while the values they link to still
        // exist.
        FreeAndNil(FForm);
        FreeAndNil(FSettings);
    }

    // A value of the module, loaded from a key nobody writes (so it holds its defaults).
    template <class V>
    V* Value(const std::string& name)
    {
        auto* value = new V(FSettings);
        value->SetName(name);
        value->SetRegistryPath("Software\\Drowsel\\SkyvaneControlsTest\\Unwritten\\<name>");
        // Comes after the path is set, so that the load reads from that key, and before the test
        // puts in a value of its own.
        value->ValueNeeded();
        return value;
    }
    template <class C>
    C* Make(const std::string& name)
    {
        auto* control = new C(FForm);
        control->SetName(name);
        // The cast lets the helper accept components that are not controls too; these are owned by
        // the form but get no parent.
        if (auto* win = dynamic_cast<TControl*>(control)) win->SetParent(FForm);
        return control;
    }
    // Links the value first and the viewer second, so the text appears when the viewer is set.
    // With a null viewer the controller stays linked to its value only, ready for a test to attach
    // a viewer later.
    template <class C>
    C* Text(TScrValue* value, TControl* viewer)
    {
        auto* controller = new C(FForm);
        controller->SetValue(value);
        controller->SetViewer(viewer);
        return controller;
    }
    TScrVInteger* Speed()
    {
        // The three ranges adjoin and cover 1 to 21 without a gap. 0, negative numbers and
        // anything from 22 up lie in no range, which the range texts below rely on.
        auto* speed = Value<TScrVInteger>("Speed");
        AddIntegerRange(speed->GetRanges(), "Slow", 1, 7, 4);
        AddIntegerRange(speed->GetRanges(), "Medium", 8, 14, 11);
        AddIntegerRange(speed->GetRanges(), "Fast", 15, 21, 18);
        return speed;
    }

    TDataModule* FSettings = nullptr;
    TForm* FForm = nullptr;
};

struct TViewerCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    TControl* (*make)(TComponent* owner);
    const char* property;  // nullptr: refused
};

TEST_F(TextControllers, TheViewerRuleTakesAStringCaptionFirstThenAStringText)
{
    // The last two rows are refused for different reasons: the track bar offers no string to
    // write, while the number caption has a string Text but also a Caption that is not a string. A
    // Caption of the wrong kind ends the search instead of passing it on to Text.
    const TViewerCase cases[] = {
        {"label", [](TComponent* o) -> TControl* { return new TLabel(o); }, "Caption"},
        {"panel", [](TComponent* o) -> TControl* { return new TPanel(o); }, "Caption"},
        {"edit", [](TComponent* o) -> TControl* { return new TEdit(o); }, "Text"},
        {"combo box", [](TComponent* o) -> TControl* { return new TComboBox(o); }, "Text"},
        {"track bar", [](TComponent* o) -> TControl* { return new TTrackBar(o); }, nullptr},
        {"number caption", [](TComponent* o) -> TControl* { return new TNumberCaption(o); }, nullptr},
    };
    auto* probe = new TScrTextStringController(FForm);
    EXPECT_FALSE(probe->CanControlViewer(nullptr));
    for (const TViewerCase& c : cases) {
        // The control has an owner but no parent, so the rule has to answer from the class's
        // properties alone, without a window.
        TControl* control = c.make(FForm);
        EXPECT_EQ(probe->CanControlViewer(control), c.property != nullptr) << c.what;
        const TPropInfo* prop = TextViewerProperty(control);
        // A refused control turns both sides into an empty string, so one comparison serves both
        // outcomes and Name is not called through a null pointer.
        EXPECT_EQ(prop ? prop->Name() : "", c.property ? c.property : "") << c.what;
    }
}

TEST_F(TextControllers, TheTextGoesIntoTheCaptionOrTheTextAndARefusedViewerChangesNothing)
{
    auto* greeting = Value<TScrVString>("Greeting");
    greeting->SetValue("Hello");
    auto* label = Make<TLabel>("Label1");
    auto* edit = Make<TEdit>("Edit1");
    auto* controller = Text<TScrTextStringController>(greeting, label);
    EXPECT_EQ(label->Caption(), "Hello");

    auto* bar = Make<TTrackBar>("Bar1");
    auto* odd = Make<TNumberCaption>("Odd1");
    // A known text in the string property that the rule must not fall back to; a write by mistake
    // would replace it.
    odd->SetText("untouched");
    controller->SetViewer(bar);
    controller->SetViewer(odd);
    EXPECT_EQ(controller->Viewer(), label);
    EXPECT_EQ(odd->Text(), "untouched");

    controller->SetViewer(edit);
    EXPECT_EQ(controller->Viewer(), edit);
    EXPECT_EQ(edit->Text(), "Hello");
    // Nothing is called on the controller here: the value itself tells it of the change, and only
    // the current viewer is written.
    greeting->SetValue("Bye");
    EXPECT_EQ(edit->Text(), "Bye");
    EXPECT_EQ(label->Caption(), "Hello") << "the old viewer is left alone";
}

TEST_F(TextControllers, SettingTheViewerRaisesOnChangeOnceAndOnlyContentChangesRewrite)
{
    struct TCounter : TObject {
        int Changes = 0;
        void Change(TObject*) { ++Changes; }
    } counter;
    auto* speed = Speed();
    // Made by hand instead of with Text, because OnChange has to be connected before the value and
    // the viewer are linked.
    auto* controller = new TScrTextIntegerController(FForm);
    controller->OnChange = TNotifyEvent(&counter, &TCounter::Change);
    controller->SetValue(speed);
    EXPECT_EQ(counter.Changes, 0) << "linking is no change";
    // Counted although no viewer is set yet, so OnChange does not depend on a text being written.
    speed->SetValue(3);
    EXPECT_EQ(counter.Changes, 1);
    auto* label = Make<TLabel>("Label1");
    controller->SetViewer(label);
    EXPECT_EQ(counter.Changes, 2) << "a new viewer counts as a change";
    EXPECT_EQ(label->Caption(), "3");

    // Differs from the value's text, so any rewrite would show. The renaming and the new range
    // must leave it alone; only the next change of content replaces it.
    label->SetCaption("scribbled");
    speed->SetName("Pace");                                       // vnName
    AddIntegerRange(speed->GetRanges(), "Very fast", 22, 30, 25);  // vnRange
    EXPECT_EQ(label->Caption(), "scribbled");
    speed->SetValue(-12);
    EXPECT_EQ(label->Caption(), "-12");
    // 1 for the value 3, 1 for the viewer, 1 for -12: the renaming and the added range raised
    // nothing.
    EXPECT_EQ(counter.Changes, 3);
}

TEST_F(TextControllers, ADestroyedValueOrViewerIsLetGo)
{
    auto* greeting = Value<TScrVString>("Greeting");
    greeting->SetValue("Hello");
    auto* label = Make<TLabel>("Label1");
    auto* controller = Text<TScrTextStringController>(greeting, label);
    // The value goes while the controller and label live on. The controller has to drop its
    // pointer and also clear the text, which would otherwise show a value that no longer exists.
    greeting->Free();
    EXPECT_EQ(controller->Value(), nullptr);
    EXPECT_EQ(label->Caption(), "");

    label->Free();
    EXPECT_EQ(controller->Viewer(), nullptr);
    controller->SetValue(Value<TScrVString>("Other"));  // writes into no viewer
}

// Whichever viewer shows the text and whatever kind the value is, the value going away
// leaves the viewer empty.
TEST_F(TextControllers, AValueThatGoesAwayLeavesItsLabelOrEditEmpty)
{
    for (bool edit : {false, true}) {
        for (bool number : {false, true}) {
            SCOPED_TRACE(std::string(edit ? "edit, " : "label, ") + (number ? "integer" : "string"));
            // The cast gives both branches of the conditional a common type; TEdit and TLabel
            // pointers have none by themselves.
            TControl* viewer = edit ? static_cast<TControl*>(Make<TEdit>("Viewer")) : Make<TLabel>("Viewer");
            TScrValue* value = nullptr;
            if (number) {
                auto* integer = Speed();
                integer->SetValue(12);
                value = integer;
                // The controller is not kept: the form owns it, and it stays alive to see the
                // value freed below.
                Text<TScrTextIntegerController>(value, viewer);
            } else {
                auto* string = Value<TScrVString>("Greeting");
                string->SetValue("Hello");
                value = string;
                Text<TScrTextStringController>(value, viewer);
            }
            // Looked up through the viewer rule, so the same checks read the label's Caption and
            // the edit's Text.
            const TPropInfo* shown = TextViewerProperty(viewer);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(GetStrProp(viewer, *shown), number ? "12" : "Hello");
            value->Free();
            EXPECT_EQ(GetStrProp(viewer, *shown), "");
            // Frees the name Viewer for the next round, which makes another control under it.
            viewer->Free();
        }
    }
}

TEST_F(TextControllers, AValueOfAnotherClassIsRefusedAndTheLinkStays)
{
    auto* speed = Speed();
    auto* greeting = Value<TScrVString>("Greeting");
    auto* controller = new TScrTextIntegerController(FForm);
    controller->SetValue(speed);
    // A refused value does not clear the link: the controller keeps speed, just as a refused
    // viewer leaves the old viewer in place.
    controller->SetValue(greeting);
    EXPECT_EQ(controller->Value(), speed);
    auto* ranged = new TScrTextIntegerRangeController(FForm);
    ranged->SetValue(greeting);
    EXPECT_EQ(ranged->Value(), nullptr);
    auto* index = new TScrTextIndexController(FForm);
    // An integer value is refused here even though both kinds of value hold integer ranges; the
    // class of the value decides.
    index->SetValue(speed);
    EXPECT_EQ(index->Value(), nullptr);
}

TEST_F(TextControllers, EachKindWritesItsText)
{
    auto* label = Make<TLabel>("Label1");
    // Attaching the label makes the controller write, and the caption is copied before detaching.
    // Detaching matters because several controllers take turns on this one label, and one left
    // attached would write into it at the next change of its value.
    auto shown = [&](TScrTextController* controller) {
        controller->SetViewer(label);
        std::string text = label->Caption();
        controller->SetViewer(nullptr);
        return text;
    };

    auto* speed = Speed();
    auto* integer = Text<TScrTextIntegerController>(speed, nullptr);
    auto* integerRange = Text<TScrTextIntegerRangeController>(speed, nullptr);
    // 21 is the last number of Fast and still belongs to it, so integer ranges include their upper
    // end. 0, -7 and 1234567 lie in no range and give an empty range text, while the number itself
    // is still written.
    for (auto [n, number, range] : std::vector<std::tuple<int, const char*, const char*>>{
             {1, "1", "Slow"}, {10, "10", "Medium"}, {21, "21", "Fast"}, {0, "0", ""}, {-7, "-7", ""}, {1234567, "1234567", ""}}) {
        speed->SetValue(n);
        EXPECT_EQ(shown(integer), number);
        EXPECT_EQ(shown(integerRange), range) << n;
    }

    auto* ratio = Value<TScrVDouble>("Ratio");
    for (auto [caption, min, max] : std::vector<std::tuple<const char*, double, double>>{{"Low", 0.0, 0.5}, {"High", 0.5, 2.0}}) {
        TScrVDoubleRange* range = ratio->GetRanges()->Add();
        range->SetCaption(caption);
        range->SetMin(min);
        range->SetMax(max);
    }
    auto* real = Text<TScrTextDoubleController>(ratio, nullptr);
    auto* realRange = Text<TScrTextDoubleRangeController>(ratio, nullptr);
    // 0.5 is both the Max of Low and the Min of High, and reads as High. A third is written with
    // 15 digits, and 100.0 without a decimal point.
    for (auto [x, number, range] : std::vector<std::tuple<double, const char*, const char*>>{
             {0.1, "0.1", "Low"}, {2.5, "2.5", ""}, {100.0, "100", ""}, {1.0 / 3, "0.333333333333333", "Low"}, {0.5, "0.5", "High"}, {-0.25, "-0.25", ""}}) {
        ratio->SetValue(x);
        EXPECT_EQ(shown(real), number) << x;
        EXPECT_EQ(shown(realRange), range) << x;
    }

    auto* choice = Value<TScrVIndex>("Choice");
    AddIntegerRange(choice->GetRanges(), "First", 0, 0, 0);
    AddIntegerRange(choice->GetRanges(), "Second", 1, 1, 1);
    auto* index = Text<TScrTextIndexController>(choice, nullptr);
    choice->SetIndex(1);
    EXPECT_EQ(shown(index), "Second");
    // -1 selects no entry, so the text is empty and does not stay at Second.
    choice->SetIndex(-1);
    EXPECT_EQ(shown(index), "");

    auto* greeting = Value<TScrVString>("Greeting");
    greeting->SetValue("Clear skies!");
    EXPECT_EQ(shown(Text<TScrTextStringController>(greeting, nullptr)), "Clear skies!");

    auto* mode = Value<TScrVScreenMode>("Mode");
    auto* modeText = Text<TScrTextScreenModeController>(mode, nullptr);
    mode->SetIndex(0);
    EXPECT_EQ(shown(modeText), "normal");
    // The number of modes is not fixed, so a second one is tested only if there is one, and the
    // expected text is taken from the value itself.
    if (mode->GetCount() > 1) {
        mode->SetIndex(1);
        EXPECT_EQ(shown(modeText), mode->StringFromIndex(1));
        // Keeps the comparison above from passing with two empty strings.
        EXPECT_NE(shown(modeText), "");
    }

    // Without a value every kind writes "".
    label->SetCaption("x");
    for (TScrTextController* unlinked : std::vector<TScrTextController*>{
             new TScrTextStringController(FForm), new TScrTextIntegerController(FForm),
             new TScrTextIntegerRangeController(FForm), new TScrTextDoubleController(FForm),
             new TScrTextDoubleRangeController(FForm), new TScrTextIndexController(FForm),
             new TScrTextScreenModeController(FForm)}) {
        // Reset for each controller, since the one before has just left the label empty and a
        // controller that wrote nothing would go unnoticed.
        label->SetCaption("x");
        EXPECT_EQ(shown(unlinked), "") << unlinked->ClassName();
    }
}

TEST_F(TextControllers, AFormDescriptionWritesTheTextWhicheverLinkComesLast)
{
    auto* speed = Speed();
    // 16 lies in Fast, 15 to 21. Both values are made and set before the description is read,
    // because it refers to them by name.
    speed->SetValue(16);
    auto* interval = Value<TScrVInteger>("ImgSpeed");
    interval->SetValue(12);
    // SpeedText names its Value before its Viewer and IntervalText the other way round; both
    // labels must end up written. The 'before' caption shows that a text from the description is
    // replaced as well.
    ReadComponentFromText(FForm, R"(object TextForm: TForm
  object SpeedLabel: TLabel
    Caption = 'before'
  end
  object IntervalLabel: TLabel
  end
  object SpeedText: TScrTextIntegerRangeController
    Value = TextSettings.Speed
    Viewer = SpeedLabel
  end
  object IntervalText: TScrTextIntegerController
    Viewer = IntervalLabel
    Value = TextSettings.ImgSpeed
  end
end)");
    EXPECT_EQ(dynamic_cast<TLabel*>(FForm->FindComponent("SpeedLabel"))->Caption(), "Fast");
    EXPECT_EQ(dynamic_cast<TLabel*>(FForm->FindComponent("IntervalLabel"))->Caption(), "12");
    auto* controller = dynamic_cast<TScrTextController*>(FForm->FindComponent("SpeedText"));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetTitle(), "SpeedText");
}

}  // namespace
