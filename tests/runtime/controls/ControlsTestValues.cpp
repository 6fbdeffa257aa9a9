/*
 * Builds loaded integer, index and boolean values for tests under a registry key of their own. The
 * key is deleted before the first value is made and again at the end, so loading finds nothing and
 * the content falls back to the default set beforehand. One root component owns the values, and
 * the pointers handed out die with it.
 */
#include "ControlsTestValues.h"

#include <windows.h>

namespace controls_test {

void DeleteTestKey()
{
    // A key that is not there is no failure: both results are ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
}

TTestValues::TTestValues()
{
    DeleteTestKey();
    FModule = new TComponent(nullptr);
    FModule->SetName("TestSettings");
}

TTestValues::~TTestValues()
{
    FModule->Free();
    DeleteTestKey();
}

TScrVInteger* TTestValues::MakeInteger(const std::string& name, int min, int max, int content)
{
    auto* value = Make<TScrVInteger>(name);
    AddIntegerRange(value->GetRanges(), "Range0", min, max, min);
    value->SetDef(content);
    value->GetValue();  // loaded: nothing is stored, so the content is the default
    return value;
}

TScrVIndex* TTestValues::MakeIndex(const std::string& name, std::initializer_list<const char*> captions, int index)
{
    auto* value = Make<TScrVIndex>(name);
    int i = 0;
    for (const char* caption : captions) {
        AddIntegerRange(value->GetRanges(), caption, 10 * i, 10 * i + 9, 10 * i + 5);
        ++i;
    }
    // The first read loads the value, so loading is over before the wanted index is set.
    value->GetIndex();
    value->SetIndex(index);
    return value;
}

TScrVBoolean* TTestValues::MakeBoolean(const std::string& name, bool content)
{
    auto* value = Make<TScrVBoolean>(name);
    value->SetDef(content);
    value->GetValue();
    return value;
}

}  // namespace controls_test
