/*
 * Creates a component through its class value, rejecting a null class before the virtual
 * constructor is reached.
 */
#include "runtime/Scrb4_pascreate.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/MetaClass.h"

TComponent* ScrCreateOwnedComponent(TComponent* owner, TClass componentClass)
{
    if (componentClass == nullptr) throw EComponentError("ScrCreateOwnedComponent: no class given");
    return componentClass->CreateComponent(owner);
}
