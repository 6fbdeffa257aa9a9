// The registration of the storable controller classes and the enumeration callback of a
// form-designing tool, installed after some classes were registered and before others.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "classlib/core/ClassRegistry.h"
#include "classlib/core/MetaClass.h"
#include "tests/runtime/controls/BindingTestFamily.h"

using namespace bindingtest;

namespace {

std::vector<TClass> gHeard;
std::vector<TClass> gHeardLater;

void Hear(TClass cls) { gHeard.push_back(cls); }
void HearLater(TClass cls) { gHeardLater.push_back(cls); }

TEST(AutoReg, StorableClassesAreRegisteredByNameAtStartUp)
{
    for (TClass cls : StorableScrControllerClasses()) {
        EXPECT_EQ(GetClass(cls->ClassName()), cls);
        EXPECT_TRUE(cls->InheritsFrom(TScrValueViewerControllerAncestor::StaticClass())) << cls->ClassName();
    }
}

TEST(AutoReg, StorableClassesComeInTheOrderToolsKnow)
{
    const std::vector<std::string> expected = {
        "TScrTrackBarIntegerController",   "TScrTrackBarDoubleController",     "TScrTrackBarIndexController",
        "TScrTrackBarScreenModeController", "TScrTrackBarColorController",      "TScrListBoxIntegerController",
        "TScrListBoxDoubleController",     "TScrListBoxBooleanController",     "TScrListBoxStringsController",
        "TScrListBoxIndexController",      "TScrListBoxScreenModeController",  "TScrListBoxRGBColorController",
        "TScrEditStringController",        "TScrEditIntegerController",        "TScrEditColorController",
        "TScrEditDoubleController",        "TScrCheckBoxBooleanController",    "TScrRadioButtonBooleanController",
        "TScrRadioButtonIndexController",  "TScrCornersStringController",
    };
    std::vector<std::string> names;
    for (TClass cls : StorableScrControllerClasses()) names.push_back(cls->ClassName());
    EXPECT_EQ(names, expected);
}

// Installing the first callback empties the pending list for good: registrations before it and
// after it, and a second callback, are checked in one run.
TEST(AutoReg, TheCallbackHearsEveryClassInRegistrationOrderWhenEverItIsInstalled)
{
    const TClass before[] = {TTestEditController::StaticClass(), TScrValueController::StaticClass()};
    RegisterScrControllers(before, 1);
    EXPECT_EQ(GetClass("TTestEditController"), TTestEditController::StaticClass());
    EXPECT_TRUE(gHeard.empty());

    SetEnumScrControllersProc(Hear);
    std::vector<TClass> expected = StorableScrControllerClasses();
    expected.insert(expected.end(), std::begin(before), std::end(before));
    EXPECT_EQ(gHeard, expected);

    gHeard.clear();
    const TClass after[] = {TScrValueViewerControllerAncestor::StaticClass()};
    RegisterScrControllers(after, 0);
    EXPECT_EQ(gHeard, std::vector<TClass>{after[0]});
    EXPECT_EQ(GetClass("TScrValueViewerControllerAncestor"), after[0]);

    // The pending list was emptied: a new callback hears only later registrations.
    SetEnumScrControllersProc(HearLater);
    EXPECT_TRUE(gHeardLater.empty());
    RegisterScrControllers(before, 0);
    EXPECT_EQ(gHeardLater, std::vector<TClass>{before[0]});
    EXPECT_EQ(gHeard.size(), 1u);
}

}  // namespace
