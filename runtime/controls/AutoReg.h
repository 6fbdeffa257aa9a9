#pragma once
// The controller classes that can be stored inside a control's entry of a form description
// (the form reader creates them by class name), registered once at start-up, and the
// enumeration a form-designing tool uses to learn them in registration order, whether it
// installs its callback before or after the registration.

#include <vector>

#include "classlib/core/Object.h"

using TScrEnumControllersProc = void (*)(TClass controllerClass);

// Registers each class by name, then hands each, in order, to the enumeration callback when
// one is installed, or keeps it in the pending list. `lastIndex` is the count minus one.
void RegisterScrControllers(const TClass* classes, int lastIndex);
// Installs the callback (not null), hands it every pending class in order and empties the
// pending list; classes registered later reach it directly.
void SetEnumScrControllersProc(TScrEnumControllersProc proc);

// The one instance is made at start-up: it registers the storable controller classes.
class TScrAutoReg {
public:
    TScrAutoReg();
    TScrAutoReg(const TScrAutoReg&) = delete;
    TScrAutoReg& operator=(const TScrAutoReg&) = delete;

    void Register(const TClass* classes, int lastIndex);
    void SetEnumProc(TScrEnumControllersProc proc);

private:
    std::vector<TClass> FPending;
    TScrEnumControllersProc FEnumProc = nullptr;
};

// The storable controller classes in registration order.
std::vector<TClass> StorableScrControllerClasses();
