/*
 * Objects report their description through the virtual ClassType, which forwards to the class's
 * own StaticClass, so code holding a base pointer still gets the most derived description
 * declared. A class that leaves out this pair inherits its ancestor's answer. Several fields are
 * public so that the descriptions can bind to them directly and tests can inspect them.
 */
#pragma once
// Small classes that exercise the object model: a persistent with two properties, a widget
// publishing one property of every kind, a subclass redeclaring one, and a form that
// publishes event handlers.

#include <string>
#include <vector>

#include "classlib/core/Component.h"
#include "classlib/core/Event.h"
#include "classlib/core/TypeInfo.h"

enum TTestShape { tsCircle, tsSquare, tsTriangle };
// The specialization has to be visible before code that needs type information for TTestShape,
// such as the class descriptions.
template <>
struct TTypeInfoOf<TTestShape> {
    static const TTypeInfo* Get()
    {
        // Only names are passed, so their position ties them to the values: tsCircle is 0,
        // tsSquare 1, tsTriangle 2. Keep the list in the order of the enum.
        return EnumerationType<TTestShape>("TTestShape", {"tsCircle", "tsSquare", "tsTriangle"});
    }
};
using TTestShapes = TSet<TTestShape>;

using TCountEvent = TEvent<void(TObject* Sender, int& Count)>;

class TTestFont : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Assign(TPersistent* source) override;

    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    const std::string& FaceName() const { return FFaceName; }
    void SetFaceName(const std::string& name) { FFaceName = name; }

private:
    int FSize = 8;
    std::string FFaceName = "Arial";
};

class TTestWidget : public TComponent {
public:
    explicit TTestWidget(TComponent* owner);
    ~TTestWidget() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const std::string& Caption() const { return FCaption; }
    // Counts each call, even one that sets the same text, so a test can tell whether a write went
    // through the setter and how often.
    void SetCaption(const std::string& caption) { FCaption = caption; ++FCaptionWrites; }
    double Ratio() const { return FRatio; }
    void SetRatio(double ratio) { FRatio = ratio; }
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape shape) { FShape = shape; }
    TTestFont* Font() const { return FFont; }
    // Copies the contents, so the caller keeps ownership of the font passed in and the pointer
    // from Font() stays the same.
    void SetFont(TTestFont* font) { FFont->Assign(font); }
    TTestWidget* Buddy() const { return FBuddy; }
    void SetBuddy(TTestWidget* buddy);
    unsigned char Level() const { return FLevel; }
    std::string Secret() const { return "hidden"; }
    // Only the exact text "none" keeps the hint from being stored; an empty hint counts as stored.
    bool IsHintStored() const { return FHint != "none"; }

    void Notification(TComponent* component, TOperation operation) override;

    int FCount = 5;
    bool FEnabled = true;
    TTestShapes FShapes;
    char FLetter = 'A';
    unsigned char FLevel = 0;
    std::string FHint;
    TNotifyEvent FOnChange;
    TCountEvent FOnCount;
    int FCaptionWrites = 0;

private:
    std::string FCaption;
    double FRatio = 0;
    TTestShape FShape = tsSquare;
    // Owned by the widget and set in the constructor, hence no initializer.
    TTestFont* FFont;
    // Not owned; Notification resets it when the buddy is removed.
    TTestWidget* FBuddy = nullptr;
};

class TTestSubWidget : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int FExtra = 0;
};

// A subclass without a description of its own: it is known as its ancestor.
class TTestUndeclared : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
};

class TTestForm : public TComponent {
public:
    using TComponent::TComponent;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WidgetChange(TObject* sender) { Changes.push_back(sender); }
    // Records null instead of the sender, so the entries in Changes show which of the two handlers
    // ran.
    void OtherChange(TObject* sender) { Changes.push_back(nullptr); }
    // Answers through the reference, so the caller of the event sees 42 in its own variable.
    void CountQuery(TObject* sender, int& count) { count = 42; }

    std::vector<TObject*> Changes;
};

class TTestAbstract : public TComponent {
public:
    using TComponent::TComponent;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    virtual void Run() = 0;
};
