#pragma once
// Settings values for the controller tests, kept under a key of the tests' own in the scratch
// prefix (emptied when a fixture starts and deleted when it ends).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runtime/Scrb4_values.h"

namespace controls_test {

inline constexpr const char* kTestKey = "Software\\Drowsel\\SkyvaneControlsTest";

// Deletes kTestKey and everything under it.
void DeleteTestKey();

// A root owning the values of one test; the values are stored under kTestKey.
class TTestValues {
public:
    TTestValues();
    ~TTestValues();
    TTestValues(const TTestValues&) = delete;
    TTestValues& operator=(const TTestValues&) = delete;

    TComponent* Module() const { return FModule; }

    template <class V>
    V* Make(const std::string& name)
    {
        auto* value = new V(FModule);
        value->SetName(name);
        value->SetRegistryPath(std::string(kTestKey) + "\\<name>");
        return value;
    }
    // An integer with one range min..max, loaded, holding `content`.
    TScrVInteger* MakeInteger(const std::string& name, int min, int max, int content);
    // An index with ranges named `captions`, range i covering 10*i .. 10*i+9 (Def 10*i+5),
    // loaded, at position `index`.
    TScrVIndex* MakeIndex(const std::string& name, std::initializer_list<const char*> captions, int index);
    // A boolean, loaded, holding `content`.
    TScrVBoolean* MakeBoolean(const std::string& name, bool content);

private:
    TComponent* FModule;
};

}  // namespace controls_test
