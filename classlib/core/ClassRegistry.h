#pragma once
// The registry of classes that form descriptions and the runtime can name. A class is found
// only after it has been registered (usually at program start).

#include <initializer_list>
#include <string_view>
#include <vector>

#include "classlib/core/Object.h"

// Registering the same class again does nothing; another class under a name already taken
// (names compare ignoring case) raises EFilerError.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void RegisterClasses(const TClass* classes, int count);
void UnRegisterClass(TClass cls);
// The registered class of that name, or null.
TClass GetClass(std::string_view name);
// The registered class of that name; raises EClassNotFound "Class TX not found".
TClass FindClass(std::string_view name);
// Every registered class, in the order of registration.
std::vector<TClass> RegisteredClasses();
