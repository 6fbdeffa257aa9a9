#pragma once
// The runtime's unit Scrb4_pascreate: creating a component of a class known only at run time.

#include "classlib/core/Component.h"
#include "classlib/core/Object.h"

// Runs the class's virtual constructor with `owner` and returns the new component. An
// exception from the construction propagates unchanged; a class that is not a component
// class raises EComponentError naming it.
TComponent* ScrCreateOwnedComponent(TComponent* owner, TClass componentClass);
