/*
 * Checks the text that WriteComponentToText produces from component trees, and that
 * ReadComponentFromText rebuilds the same tree from it. The fixture registers the sample classes,
 * keeps every root form, and frees them after each test while checking that no component is left
 * alive. One test compares exact text, another makes a full round trip, and the rest cover omitted
 * values, refused values and the formatting of single strings and floats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/ModuleRegistry.h"

using namespace formtest;

namespace {

struct FormWriterFixture : ::testing::Test {
    // Forms without an owner, which TearDown must free. Components added below them die with their
    // owners.
    std::vector<TComponent*> Roots;

    void SetUp() override { RegisterFormTestClasses(); }
    void TearDown() override
    {
        // Newest first, because a later form may point into an earlier one, as Peer does with
        // Settings.Speed.
        for (auto it = Roots.rbegin(); it != Roots.rend(); ++it)
            (*it)->Free();
        EXPECT_EQ(gLiveComponents, 0);
    }
    TSampleForm* NewForm(const char* name)
    {
        auto* form = new TSampleForm(nullptr);
        form->SetName(name);
        Roots.push_back(form);
        return form;
    }
    // The owner decides who frees the component; the optional parent only decides whose entry it
    // is written in. The two may differ, as with a control owned by the form but nested in a
    // panel.
    template <class T>
    T* Add(TComponent* owner, const char* name, TComponent* parent = nullptr)
    {
        auto* component = new T(owner);
        component->SetName(name);
        if (parent) component->SetParentComponent(parent);
        return component;
    }
};

// Properties left at their defaults, such as Letter and Align, must be absent from the expected
// text.
TEST_F(FormWriterFixture, WritesTheFormatTheReaderReads)
{
    TSampleForm* form = NewForm("Form1");
    // Covers both escapes in one string: the quote is doubled and the tab becomes #9 between two
    // quoted pieces.
    form->Caption = "Bob's\tform";
    auto* thing = Add<TSampleComponent>(form, "Thing");
    thing->Count = -5;
    thing->Ratio = 0.1;
    thing->Enabled = false;
    thing->Color = static_cast<TSampleColor>(0x8000000F);
    thing->Font()->Style = TSampleStyles{tsBold, tsUnderline};
    thing->Items()->SetCommaText("a,\"b c\"");
    // Min and Scale keep their defaults, so the item shows only Caption and Max.
    auto* range = static_cast<TSampleRange*>(thing->Ranges()->Add());
    range->Caption = "Slow";
    range->Max = 7;
    thing->Picture()->Data = {0x0A, 0xFF};
    // A reference to itself is written as its own name.
    thing->SetBuddy(thing);
    thing->OnChange = TNotifyEvent(form, &TSampleForm::ButtonClick);

    EXPECT_EQ(WriteComponentToText(form), R"(object Form1: TSampleForm
  Caption = 'Bob''s'#9'form'
  object Thing: TSampleComponent
    Count = -5
    Ratio = 0.1
    Enabled = False
    Color = clBtnFace
    Font.Style = [tsBold, tsUnderline]
    Items.Strings = (
      'a'
      'b c')
    Ranges = <
      item
        Caption = 'Slow'
        Max = 7
      end>
    Picture.Data = {
      0AFF}
    Buddy = Thing
    OnChange = ButtonClick
  end
end
)");
}

TEST_F(FormWriterFixture, ARoundTripGivesTheSameTree)
{
    auto* settings = NewForm("Settings");
    auto* speed = Add<TSampleComponent>(settings, "Speed");
    // Makes Settings findable by name, so the path Settings.Speed can be resolved when the copy is
    // read.
    RegisterModule(settings);

    TSampleForm* form = NewForm("Form1");
    auto* panel = Add<TSampleControl>(form, "Panel1", form);
    auto* box = Add<TSampleBox>(form, "Box", panel);
    // Owned by the box and not the form, so references to it need the path Box.Controller1.
    auto* embedded = Add<TSampleComponent>(box, "Controller1");
    embedded->Peer = speed;
    auto* label = Add<TSampleControl>(form, "Label", panel);
    // 158 characters holding a control character, a byte outside ASCII and a quote, so length and
    // escaping are tested together.
    label->Caption = std::string("long ") + std::string(150, 'x') + "\x01\xE9'";
    label->Letter = '\n';
    label->Ratio = 1e300;
    label->Align = taTop;
    label->SetBuddy(embedded);
    // Empty differs from the default "Arial". It must be written, or the copy would come back with
    // Arial.
    label->Font()->Name = "";
    // Gives Min 0, -1, -2 and Scale 0, 1/3, 2/3; the thirds have no exact decimal form, so they
    // show whether enough digits are written.
    for (int i = 0; i < 3; ++i) {
        auto* item = static_cast<TSampleRange*>(label->Ranges()->Add());
        item->Caption = "R" + std::to_string(i);
        item->Min = -i;
        item->Scale = i / 3.0;
    }
    label->Picture()->Data.assign(70, 0x5A);
    label->Picture()->Values = {"i:-7", "f:0.125", "b:0", "id:clBtnFace", "s:it's", "b:1"};
    auto* plain = Add<TSampleComponent>(form, "Plain");
    // A list holding one empty string has to stay distinct from an empty list.
    plain->Items()->Add("");
    form->Panel1 = panel;

    const std::string text = WriteComponentToText(form);
    // Left unnamed on purpose of the comparison below: the texts match only if reading also
    // restores the name Form1.
    auto* copy = new TSampleForm(nullptr);
    Roots.push_back(copy);
    ReadComponentFromText(copy, text);
    // Writing the copy again compares the whole tree at once; the checks that follow guard against
    // losses that both writes would share.
    EXPECT_EQ(WriteComponentToText(copy), text);

    auto* label2 = dynamic_cast<TSampleControl*>(copy->FindComponent("Label"));
    ASSERT_NE(label2, nullptr);
    EXPECT_EQ(label2->Caption, label->Caption);
    EXPECT_EQ(label2->Letter, '\n');
    EXPECT_EQ(label2->Ratio, 1e300);
    EXPECT_EQ(label2->Font()->Name, "");
    EXPECT_EQ(label2->Range(1)->Scale, 1 / 3.0);  // the same double, not a near one
    EXPECT_EQ(label2->Range(2)->Min, -2);
    EXPECT_EQ(label2->Picture()->Data, label->Picture()->Data);
    EXPECT_EQ(label2->Picture()->Values, label->Picture()->Values);
    EXPECT_EQ(label2->GetParentComponent(), copy->Panel1);
    auto* box2 = copy->FindComponent("Box");
    ASSERT_NE(box2, nullptr);
    auto* embedded2 = dynamic_cast<TSampleComponent*>(box2->FindComponent("Controller1"));
    ASSERT_NE(embedded2, nullptr);
    EXPECT_EQ(embedded2->Peer, speed);
    EXPECT_EQ(label2->Buddy(), embedded2);
    auto* plain2 = dynamic_cast<TSampleComponent*>(copy->FindComponent("Plain"));
    ASSERT_NE(plain2, nullptr);
    EXPECT_EQ(plain2->Items()->ToVector(), std::vector<std::string>{""});
    // The references read as the paths they were written with.
    EXPECT_NE(text.find("Peer = Settings.Speed"), std::string::npos);
    EXPECT_NE(text.find("Buddy = Box.Controller1"), std::string::npos);
}

TEST_F(FormWriterFixture, DefaultsAndFieldsAreLeftOut)
{
    TSampleForm* form = NewForm("Form1");
    // The Thing field is set, yet no line for it may appear, since the component has its own
    // entry.
    form->Thing = Add<TSampleComponent>(form, "Thing");
    // An empty collection is written, so that reading it clears items a constructor may make.
    EXPECT_EQ(WriteComponentToText(form),
              "object Form1: TSampleForm\n  object Thing: TSampleComponent\n"
              "    Ranges = <>\n  end\nend\n");
}

TEST_F(FormWriterFixture, ValuesThatCannotBeWrittenRaise)
{
    TSampleForm* form = NewForm("Form1");
    auto* thing = Add<TSampleComponent>(form, "Thing");
    // Gives infinity, which is refused; the message must name the component and the property.
    thing->Ratio = 1.0 / 0.0;
    try {
        WriteComponentToText(form);
        FAIL();
    } catch (const EWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("Thing.Ratio"), std::string::npos) << e.what();
    }
    // Removes the first cause, so the second exception can only come from the nameless buddy. The
    // form owns that buddy and frees it.
    thing->Ratio = 0;
    thing->SetBuddy(new TSampleComponent(form));  // no name
    EXPECT_THROW(WriteComponentToText(form), EWriteError);
}

// Neighbouring control characters join without empty quotes between them. A whole float keeps its
// ".0", which tells it apart from an integer.
TEST(FormWriterValues, StringsAndFloats)
{
    EXPECT_EQ(TWriter::QuoteString(""), "''");
    EXPECT_EQ(TWriter::QuoteString("a'b"), "'a''b'");
    EXPECT_EQ(TWriter::QuoteString("\r\n"), "#13#10");
    EXPECT_EQ(TWriter::QuoteString("x\ty"), "'x'#9'y'");
    EXPECT_EQ(TWriter::FormatFloat(2.0), "2.0");
    EXPECT_EQ(TWriter::FormatFloat(-0.25), "-0.25");
    EXPECT_EQ(TWriter::FormatFloat(1e-7), "1e-07");
}

}  // namespace
