// `include 'Name'`: a stored text read into a description as if it stood in the include's place.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FormTestClasses.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/ModuleRegistry.h"

using namespace formtest;

namespace {

// The texts by name. They are global because the source function receives only a name and an
// output; SetUp refills the whole table, so tests cannot affect each other through it.
std::map<std::string, std::string> gTexts;

bool FromTheTable(std::string_view name, std::string& text)
{
    // The map compares std::string keys and cannot search by string_view, hence the temporary. An
    // unknown name returns false and leaves the output as it was.
    const auto it = gTexts.find(std::string(name));
    if (it == gTexts.end()) return false;
    text = it->second;
    return true;
}

struct FormInclude : ::testing::Test {
    TSampleForm* Form = nullptr;
    TIncludedDescriptionSource Previous = nullptr;

    void SetUp() override
    {
        RegisterFormTestClasses();
        gLoadedLog.clear();
        // The source is a global setting. The former one is kept and put back in TearDown, so
        // other tests in the same program still find it.
        Previous = SetIncludedDescriptionSource(&FromTheTable);
        gTexts = {
            // A page of shared components: a control with a child, and one referring outwards.
            {"SharedPage", "Caption = 'shared'\n"
                           "object Panel1: TSampleControl\n"
                           "  object Inner: TSampleControl\n"
                           "    Buddy = Outer\n"
                           "  end\n"
                           "end\n"
                           "include 'Nested'\n"},
            {"Nested", "object Deep: TSampleComponent\n  Count = 7\nend\n"},
            {"Loop", "include 'Loop2'\n"},
            {"Loop2", "include 'Loop'\n"},
            {"Broken", "object A: TSampleComponent\n  Count = 1\nend\nobject B: TSampleComponent\n  Colour = 2\nend\n"},
            {"Closes", "object A: TSampleComponent\nend\nend\n"},
        };
        Form = new TSampleForm(nullptr);
    }
    void TearDown() override
    {
        // The form goes first, so that the live count below reaches zero only if nothing leaked.
        if (Form) Form->Free();
        SetIncludedDescriptionSource(Previous);
        EXPECT_EQ(gLiveComponents, 0);
    }
    TSampleComponent* Find(const char* name) const
    {
        return dynamic_cast<TSampleComponent*>(Form->FindComponent(name));
    }
};

TEST_F(FormInclude, WhatItDeclaresIsReadAsIfWrittenInPlace)
{
    ReadComponentFromText(Form, R"(object TestForm: TSampleForm
  object Box: TSampleControl
    include 'SharedPage'
  end
  object Outer: TSampleComponent
    Buddy = Inner
  end
end)");
    auto* box = Find("Box");
    auto* panel = Find("Panel1");
    auto* inner = Find("Inner");
    auto* deep = Find("Deep");
    auto* outer = Find("Outer");
    // Stops the test here if a component is missing, before the checks below use the pointers.
    ASSERT_TRUE(box && panel && inner && deep && outer);
    EXPECT_EQ(box->Caption, "shared") << "the included properties belong to the entry it stands in";
    EXPECT_EQ(panel->GetParentComponent(), box);
    EXPECT_EQ(inner->GetParentComponent(), panel);
    EXPECT_EQ(Form->Panel1, panel) << "bound to the root's field like any component";
    EXPECT_EQ(deep->Count, 7) << "an included text may include another";
    // References cross the include both ways.
    EXPECT_EQ(inner->Buddy(), outer);
    EXPECT_EQ(outer->Buddy(), inner);
    // Loaded runs in reading order with the included components at the include's place: Deep, from
    // the nested text, comes after Inner and before Outer. The part after the colon is the buddy,
    // so references were already set by then.
    EXPECT_EQ(gLoadedLog, (std::vector<std::string>{"TestForm:root", "Box:-", "Panel1:-", "Inner:Outer", "Deep:-",
                                                    "Outer:Inner"}));
}

TEST_F(FormInclude, AFaultyIncludeIsNamedAndLeavesNothingBehind)
{
    struct Case {
        const char* Include;
        const char* Why;
    };
    // Loop includes Loop2, which includes Loop again, and the error names the text that came round
    // twice. In Broken the faulty property is on the fifth line, after A has been read completely,
    // so A has to be freed again. In Closes the second "end" has no entry of its own text left to
    // close.
    const Case cases[] = {
        {"Missing", "Line 3: Error reading Box: No stored text named Missing to include"},
        {"Loop", "The text Loop includes itself"},
        // The line is the included text's; the message says which text and where it stood.
        {"Broken", "Line 5: Error reading B.Colour: Property TSampleComponent.Colour does not exist (in Broken, included at line 3)"},
        {"Closes", "An included text cannot end the entry it stands in (in Closes, included at line 3)"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("object TestForm: TSampleForm\n  object Box: TSampleControl\n    include '") +
                                 c.Include + "'\n  end\nend";
        try {
            ReadComponentFromText(Form, text);
            ADD_FAILURE() << "no error for " << c.Include;
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Why), std::string::npos) << e.what();
        }
        // The same form serves each case, so a component left behind would also disturb the next
        // one.
        EXPECT_EQ(Form->ComponentCount(), 0) << c.Include;
        EXPECT_EQ(gLiveComponents, 1) << c.Include;  // the form only
    }
}

}  // namespace
