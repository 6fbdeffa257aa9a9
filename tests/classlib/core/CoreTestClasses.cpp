/*
 * Gives the test classes their run-time descriptions and holds the few methods that manage object
 * lifetimes. A StaticClass function builds its description in a local static on the first call,
 * and later calls return the same one. The builder's template arguments name the class and its
 * ancestor, and chained calls such as Default and StoredIf refine the property named just before
 * them. The widget code shows two kinds of link: a font it owns and a buddy it only refers to.
 */
#include "CoreTestClasses.h"

#include "classlib/core/ClassBuilder.h"

TClass TTestFont::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestFont, TPersistent>("TTestFont")
                                   .Property("Size", &TTestFont::Size, &TTestFont::SetSize)
                                   .Default(8)
                                   .Property("FaceName", &TTestFont::FaceName, &TTestFont::SetFaceName)
                                   .Build();
    return meta;
}

// Copies both fields when the source is a font. Any other source, including null, makes the cast
// yield null and is left to the base class.
void TTestFont::Assign(TPersistent* source)
{
    if (auto* font = dynamic_cast<TTestFont*>(source)) {
        FSize = font->FSize;
        FFaceName = font->FFaceName;
        return;
    }
    TPersistent::Assign(source);
}

// The font exists for the widget's whole life: it is made here and freed in the destructor, and
// SetFont copies into it instead of replacing it.
TTestWidget::TTestWidget(TComponent* owner) : TComponent(owner), FFont(new TTestFont) {}

TTestWidget::~TTestWidget() { FFont->Free(); }

// Keeps one free notification registered, with the current buddy. The old buddy is told to forget
// this widget before the pointer is overwritten, since afterwards it couldn't be reached; setting
// the same buddy again changes nothing.
void TTestWidget::SetBuddy(TTestWidget* buddy)
{
    if (FBuddy == buddy) return;
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = buddy;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TTestWidget::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Without this, Buddy() would return a dangling pointer after the buddy is destroyed. It
    // relies on the registration made in SetBuddy.
    if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
}

TClass TTestWidget::StaticClass()
{
    // Properties are bound in four ways: getter and setter (Caption), a field for both directions
    // (Count), a getter with a field to write to (Level), and a getter alone (Secret), which gives
    // no way to write.
    static const TClass meta = TClassBuilder<TTestWidget, TComponent>("TTestWidget")
                                   .Property("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption)
                                   .Property("Count", &TTestWidget::FCount)
                                   .Default(5)
                                   .Property("Enabled", &TTestWidget::FEnabled)
                                   .Default(true)
                                   .Property("Ratio", &TTestWidget::Ratio, &TTestWidget::SetRatio)
                                   .Property("Shape", &TTestWidget::Shape, &TTestWidget::SetShape)
                                   .Default(tsSquare)
                                   .Property("Shapes", &TTestWidget::FShapes)
                                   .Default(TTestShapes{})
                                   .Property("Letter", &TTestWidget::FLetter)
                                   .Property("Level", &TTestWidget::Level, &TTestWidget::FLevel)
                                   .Property("Hint", &TTestWidget::FHint)
                                   .StoredIf(&TTestWidget::IsHintStored)
                                   .Property("Font", &TTestWidget::Font, &TTestWidget::SetFont)
                                   .Property("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
                                   .Property("Secret", &TTestWidget::Secret)
                                   .Property("OnChange", &TTestWidget::FOnChange)
                                   .Property("OnCount", &TTestWidget::FOnCount)
                                   .Build();
    return meta;
}

TClass TTestSubWidget::StaticClass()
{
    // Count is declared again over the inherited FCount, with 7 in place of 5 as its default. That
    // changes the description only: the field of a new object still starts at 5.
    static const TClass meta = TClassBuilder<TTestSubWidget, TTestWidget>("TTestSubWidget")
                                   .Property("Count", &TTestSubWidget::FCount)
                                   .Default(7)
                                   .Property("Extra", &TTestSubWidget::FExtra)
                                   .Build();
    return meta;
}

TClass TTestForm::StaticClass()
{
    // Methods are listed under a text name so that they can be looked up by it. CountQuery takes
    // an extra int reference, so its signature differs from the other two.
    static const TClass meta = TClassBuilder<TTestForm, TComponent>("TTestForm")
                                   .Method("WidgetChange", &TTestForm::WidgetChange)
                                   .Method("OtherChange", &TTestForm::OtherChange)
                                   .Method("CountQuery", &TTestForm::CountQuery)
                                   .Build();
    return meta;
}

TClass TTestAbstract::StaticClass()
{
    // The class has a pure virtual method, so its description has to be built without any means of
    // creating an instance.
    static const TClass meta = TClassBuilder<TTestAbstract, TComponent>("TTestAbstract").Build();
    return meta;
}
