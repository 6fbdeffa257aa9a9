/*
 * Drives the published-property functions by name against a form that owns two widgets, then
 * compares the result with the widget's own accessors and fields. Writes are followed from the
 * name lookup through kind and range checks to the setter or field, and refused ones are checked
 * for the exact message and, in places, for an untouched value. Later tests cover events bound by
 * method name, inheritance of property lists, and the stored and default checks that pick what
 * differs. Each fixture test gets its own form and widgets, so order between tests does not
 * matter.
 */
#include <gtest/gtest.h>

#include "CoreTestClasses.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/PropertyAccess.h"

namespace {

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TTestForm(nullptr);
        // Both widgets get the form as owner, which is why TearDown frees the form alone and why
        // their names must differ.
        Widget = new TTestWidget(Form);
        Widget->SetName("Widget1");
        Other = new TTestWidget(Form);
        Other->SetName("Widget2");
    }
    void TearDown() override { Form->Free(); }

    // Catches just the exception type named by the caller. Another type escapes and fails the test
    // instead of passing as a message.
    template <class E>
    std::string MessageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const E& e) {
            return e.Message();
        }
        return "no exception";
    }

    TTestForm* Form = nullptr;
    TTestWidget* Widget = nullptr;
    TTestWidget* Other = nullptr;
};

}  // namespace

TEST_F(PropertiesTest, FindsPropertiesByNameAndKind)
{
    struct Case { const char* name; TTypeKind kind; };
    const Case cases[] = {
        {"Caption", tkString}, {"Count", tkInteger}, {"Enabled", tkBool}, {"Ratio", tkFloat},
        {"Shape", tkEnumeration}, {"Shapes", tkSet}, {"Letter", tkChar}, {"Font", tkClass},
        {"Buddy", tkComponent}, {"OnChange", tkMethod}, {"Name", tkString}, {"Tag", tkInteger},
        {"caption", tkString},  // names ignore case
    };
    // The name is streamed into the failure text because the loop would otherwise not tell which
    // row broke.
    for (const Case& c : cases) EXPECT_EQ(PropType(Widget, c.name), c.kind) << c.name;
    EXPECT_FALSE(IsPublishedProp(Widget, "Colour"));
    // A missing name gives false or a null pointer from the query functions, while PropType
    // raises, so callers that probe should use the former.
    EXPECT_EQ(GetPropInfo(Widget, "Colour"), nullptr);
    EXPECT_EQ(MessageOf<EPropertyError>([&] { PropType(Widget, "Colour"); }),
              "Property TTestWidget.Colour does not exist");
    EXPECT_EQ(GetPropInfo(Widget, "Font")->PropType()->ClassType(), TTestFont::StaticClass());
    EXPECT_EQ(GetPropInfo(Widget, "Caption")->Declarer(), TTestWidget::StaticClass());
    // Declarer is the class that published the property, not the class of the object asked: Tag
    // comes from TComponent even on a widget.
    EXPECT_EQ(GetPropInfo(Widget, "Tag")->Declarer(), TComponent::StaticClass());
}

TEST_F(PropertiesTest, StringPropertiesGoThroughGetterAndSetter)
{
    SetStrProp(Widget, "Caption", "Hello");
    EXPECT_EQ(Widget->Caption(), "Hello");
    // The write counter shows that the value went through SetCaption once and was not stored
    // straight into the field.
    EXPECT_EQ(Widget->FCaptionWrites, 1);
    EXPECT_EQ(GetStrProp(Widget, "CAPTION"), "Hello");
    // Name is a published string property that goes through the virtual SetName.
    EXPECT_THROW(SetStrProp(Widget, "Name", "Widget2"), EComponentError);
    // Widget2 is already taken by the other widget of the same form, so the rename is refused and
    // the old name must survive.
    EXPECT_EQ(GetStrProp(Widget, "Name"), "Widget1");
}

TEST_F(PropertiesTest, OrdinalKindsByValueAndByName)
{
    SetOrdProp(Widget, "Count", -12);
    EXPECT_EQ(Widget->FCount, -12);
    // Enumeration values can be written by name in any letter case, and reading gives back the
    // declared spelling. Booleans take the same route with False and True as their names.
    SetEnumProp(Widget, "Shape", "tsTriangle");
    EXPECT_EQ(Widget->Shape(), tsTriangle);
    EXPECT_EQ(GetEnumProp(Widget, "Shape"), "tsTriangle");
    SetEnumProp(Widget, "Shape", "TSCIRCLE");
    EXPECT_EQ(Widget->Shape(), tsCircle);
    SetEnumProp(Widget, "Enabled", "False");
    EXPECT_FALSE(Widget->FEnabled);
    EXPECT_EQ(GetEnumProp(Widget, "Enabled"), "False");
    SetOrdProp(Widget, "Enabled", 1);
    EXPECT_TRUE(Widget->FEnabled);
    SetSetProp(Widget, "Shapes", "[tsCircle, tsTriangle]");
    EXPECT_EQ(Widget->FShapes, (TTestShapes{tsCircle, tsTriangle}));
    // Blanks after a comma are accepted on input but not written on output; passing false leaves
    // out the brackets as well.
    EXPECT_EQ(GetSetProp(Widget, "Shapes"), "[tsCircle,tsTriangle]");
    EXPECT_EQ(GetSetProp(Widget, "Shapes", false), "tsCircle,tsTriangle");
    // Empty brackets are a valid value that clears the set, not a parse error.
    SetSetProp(Widget, "Shapes", "[]");
    EXPECT_TRUE(Widget->FShapes.Empty());
    SetOrdProp(Widget, "Letter", 'z');
    EXPECT_EQ(Widget->FLetter, 'z');
    // A hexadecimal pattern fits a narrow unsigned type, a larger number does not.
    SetOrdProp(Widget, "Level", 255);
    EXPECT_EQ(Widget->Level(), 255);
    // 255 was accepted just before, so 256 is the first value over the upper bound and must raise
    // instead of wrapping to 0.
    EXPECT_THROW(SetOrdProp(Widget, "Level", 256), EPropertyError);
}

TEST_F(PropertiesTest, BadOrdinalValuesNameThePropertyAndLeaveItAlone)
{
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetEnumProp(Widget, "Shape", "tsHexagon"); }),
              "'tsHexagon' is not a valid value for property TTestWidget.Shape");
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetOrdProp(Widget, "Shape", 3); }),
              "Value 3 is out of range for property TTestWidget.Shape");
    // tsCircle is valid here and tsOval is not. The whole text has to be checked before anything
    // is stored, since the set is expected to be empty afterwards.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetSetProp(Widget, "Shapes", "[tsCircle, tsOval]"); }),
              "'tsOval' is not a member of TTestShape (property TTestWidget.Shapes)");
    // Taken as a bit mask, 8 has just bit 3 set, and 3 is the ordinal that Shape refuses above.
    EXPECT_THROW(SetOrdProp(Widget, "Shapes", 8), EPropertyError);
    EXPECT_THROW(SetOrdProp(Widget, "Enabled", 2), EPropertyError);
    // These are the values the widget started with, so none of the refused writes may have stored
    // a partial or clamped result.
    EXPECT_EQ(Widget->Shape(), tsSquare);
    EXPECT_TRUE(Widget->FShapes.Empty());
    EXPECT_TRUE(Widget->FEnabled);
}

TEST_F(PropertiesTest, WrongKindsAndReadOnlyAreRefused)
{
    // The typed setter does not convert: "3" is refused for an integer property even though it
    // reads as a number.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetStrProp(Widget, "Count", "3"); }),
              "Property TTestWidget.Count is not a string");
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetPropValue(Widget, "Caption", std::int64_t{3}); }),
              "Property TTestWidget.Caption needs a string");
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetStrProp(Widget, "Secret", "x"); }),
              "Property TTestWidget.Secret is read-only");
    // Read-only blocks the write alone; the getter still works.
    EXPECT_EQ(GetStrProp(Widget, "Secret"), "hidden");
    EXPECT_THROW(GetFloatProp(Widget, "Caption"), EPropertyError);
    EXPECT_THROW(SetObjectProp(Widget, "Count", Other), EPropertyError);
}

TEST_F(PropertiesTest, FloatsAcceptWholeNumbers)
{
    SetFloatProp(Widget, "Ratio", 2.5);
    EXPECT_EQ(Widget->Ratio(), 2.5);
    // The generic setter widens an integer to a floating-point value, so 3 arrives as 3.0. The
    // opposite mismatch, a number for a string property, is refused in the test above.
    SetPropValue(Widget, "Ratio", std::int64_t{3});
    EXPECT_EQ(GetFloatProp(Widget, "Ratio"), 3.0);
}

TEST_F(PropertiesTest, ObjectPropertiesReadTheOwnedObjectAndAssignOnWrite)
{
    TTestFont* font = static_cast<TTestFont*>(GetObjectProp(Widget, "Font"));
    EXPECT_EQ(font, Widget->Font());
    // Nested paths (Font.Size) are the owned object's own properties.
    SetOrdProp(font, "Size", 12);
    EXPECT_EQ(Widget->Font()->Size(), 12);

    // Writing an owned object property copies the contents into the existing object. The widget
    // does not keep the source pointer, so the source can be freed right after the write.
    TTestFont* source = new TTestFont;
    source->SetFaceName("Courier New");
    SetObjectProp(Widget, "Font", source);
    EXPECT_EQ(Widget->Font(), font) << "the widget keeps its own font";
    EXPECT_EQ(font->FaceName(), "Courier New");
    source->Free();

    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetObjectProp(Widget, "Font", Other); }),
              "Property TTestWidget.Font cannot take a TTestWidget");
}

TEST_F(PropertiesTest, ComponentReferences)
{
    SetObjectProp(Widget, "Buddy", Other);
    EXPECT_EQ(Widget->Buddy(), Other);
    EXPECT_EQ(GetObjectProp(Widget, "Buddy"), Other);
    // Null is a legal value for a component reference and clears it.
    SetObjectProp(Widget, "Buddy", nullptr);
    EXPECT_EQ(Widget->Buddy(), nullptr);
    // The form is a component too, but the check uses the declared class of the property, not
    // merely the kind.
    EXPECT_THROW(SetObjectProp(Widget, "Buddy", Form), EPropertyError) << "a TTestForm is not a TTestWidget";
}

TEST_F(PropertiesTest, EventsBindToPublishedMethodsByName)
{
    // The lookup ignores case, and the reverse lookup below returns the declared spelling,
    // WidgetChange.
    SetMethodProp(Widget, "OnChange", BindPublishedMethod(Form, "widgetchange"));
    ASSERT_TRUE(Widget->FOnChange);
    Widget->FOnChange(Widget);
    EXPECT_EQ(Form->Changes, std::vector<TObject*>{Widget});
    EXPECT_EQ(PublishedMethodName(Form, GetMethodProp(Widget, "OnChange")), "WidgetChange");
    // Events compare equal when object and method both match, so binding by name must give the
    // same result as binding in code.
    EXPECT_EQ(Widget->FOnChange, TNotifyEvent(Form, &TTestForm::WidgetChange));

    SetMethodProp(Widget, "OnCount", BindPublishedMethod(Form, "CountQuery"));
    int n = 0;
    // The second argument is passed by reference; the handler on the form answers through it by
    // setting n from 0 to 42.
    Widget->FOnCount(Widget, n);
    EXPECT_EQ(n, 42);

    // An empty TMethod unbinds the event, after which it tests as false.
    SetMethodProp(Widget, "OnChange", TMethod());
    EXPECT_FALSE(Widget->FOnChange);

    EXPECT_EQ(MessageOf<EPropertyError>([&] { BindPublishedMethod(Form, "Missing"); }),
              "TTestForm has no published method Missing");
    // CountQuery is published and binds without error; it is the assignment to OnChange that
    // compares signatures and refuses it.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetMethodProp(Widget, "OnChange", BindPublishedMethod(Form, "CountQuery")); }),
              "The method does not fit the signature of event TTestWidget.OnChange");
    EXPECT_THROW(BindPublishedMethod(Widget, "WidgetChange"), EPropertyError);
    // The method belongs to the form, so asking the widget for its name gives an empty string and
    // not an error.
    EXPECT_EQ(PublishedMethodName(Widget, TNotifyEvent(Form, &TTestForm::WidgetChange).Method()), "");
}

TEST_F(PropertiesTest, PropertyOfAnotherClassIsNotAppliedToAnObject)
{
    // A property descriptor can outlive the object it was looked up on, so each access with one
    // has to check that the object's class really has that property.
    const TPropInfo* caption = GetPropInfo(Widget, "Caption");
    EXPECT_EQ(MessageOf<EPropertyError>([&] { GetStrProp(Form, *caption); }),
              "Property TTestWidget.Caption does not belong to a TTestForm");
}

TEST(PublishedProperties, SubclassesInheritAndRedeclare)
{
    std::vector<std::string> names;
    for (const TPropInfo* prop : TTestSubWidget::StaticClass()->Properties()) names.push_back(prop->Name());
    // Inherited properties come first, in order of declaration, and new ones go last. Count is
    // redeclared by the subclass but keeps its inherited place after Caption, so the list holds it
    // once.
    const std::vector<std::string> expected = {"Name", "Tag", "Caption", "Count", "Enabled", "Ratio", "Shape",
                                               "Shapes", "Letter", "Level", "Hint", "Font", "Buddy", "Secret",
                                               "OnChange", "OnCount", "Extra"};
    EXPECT_EQ(names, expected);
    const TPropInfo* count = TTestSubWidget::StaticClass()->FindProperty("Count");
    EXPECT_EQ(count->Declarer(), TTestSubWidget::StaticClass());
    EXPECT_EQ(count->Default(), TPropValue(std::int64_t{7}));
    // The redeclaration changes the default to 7 for the subclass alone; the parent class still
    // reports 5, and Extra does not leak up to it.
    EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Count")->Default(), TPropValue(std::int64_t{5}));
    EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Extra"), nullptr);
}

TEST_F(PropertiesTest, DefaultsAndStoredFlagsForAWriter)
{
    // Collects names the way a writer would choose them: stored, and different from the default.
    // Class-typed properties are skipped, so Font does not appear in the results.
    auto storedDifferences = [&](TTestWidget* w) {
        std::vector<std::string> names;
        for (const TPropInfo* prop : GetPropList(w))
            if (IsStoredProp(w, *prop) && prop->Kind() != tkClass && !IsDefaultPropValue(w, *prop))
                names.push_back(prop->Name());
        return names;
    };
    // Fresh: only properties without a declared default that never count as default.
    EXPECT_EQ(storedDifferences(Widget), (std::vector<std::string>{"Letter", "Level"}));

    Widget->SetCaption("Go");
    // The declared default is 5, so 6 is enough to make Count show up as a difference.
    Widget->FCount = 6;
    Widget->FShapes << tsCircle;
    Widget->SetRatio(0.5);
    Widget->SetBuddy(Other);
    Widget->FOnChange = TNotifyEvent(Form, &TTestForm::WidgetChange);
    Widget->FHint = "none";  // its stored function says no
    // Names follow the property order, not the order of the edits above. Hint has changed too but
    // is missing, because its stored function rejects "none"; "tip" is accepted further down.
    EXPECT_EQ(storedDifferences(Widget),
              (std::vector<std::string>{"Caption", "Count", "Ratio", "Shapes", "Letter", "Level", "Buddy",
                                        "OnChange"}));
    EXPECT_FALSE(IsStoredProp(Widget, *GetPropInfo(Widget, "Name")));
    Widget->FHint = "tip";
    EXPECT_TRUE(IsStoredProp(Widget, *GetPropInfo(Widget, "Hint")));
}
