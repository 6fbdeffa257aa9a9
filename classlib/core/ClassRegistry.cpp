/*
 * Holds the registered classes in one list for the whole process, which the other functions reach
 * through Registry(). Lookup scans that list in order, and RegisterClass uses the same lookup to
 * refuse a second class under a taken name, so a name leads to one class at most.
 */
#include "classlib/core/ClassRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/MetaClass.h"
#include "classlib/core/StrUtils.h"

namespace {

std::vector<TClass>& Registry()
{
    // Built on the first call, so a registration made during another source's static
    // initialisation finds a constructed list.
    static std::vector<TClass> classes;
    return classes;
}

}  // namespace

void RegisterClass(TClass cls)
{
    if (cls == nullptr) return;
    TClass existing = GetClass(cls->ClassName());
    if (existing == cls) return;
    if (existing != nullptr) throw EFilerError("A class named " + cls->ClassName() + " is already registered");
    Registry().push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes)
{
    // A clash raises midway; classes ahead of it stay registered.
    for (TClass cls : classes) RegisterClass(cls);
}

void RegisterClasses(const TClass* classes, int count)
{
    for (int i = 0; i < count; ++i) RegisterClass(classes[i]);
}

void UnRegisterClass(TClass cls)
{
    auto& classes = Registry();
    classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
}

TClass GetClass(std::string_view name)
{
    for (TClass cls : Registry())
        if (SameText(cls->ClassName(), name)) return cls;
    return nullptr;
}

TClass FindClass(std::string_view name)
{
    TClass cls = GetClass(name);
    if (cls == nullptr) throw EClassNotFound("Class " + std::string(name) + " not found");
    return cls;
}

std::vector<TClass> RegisteredClasses() { return Registry(); }
