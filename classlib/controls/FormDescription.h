#pragma once
// Where forms and data modules find their stored description: a text compiled into the
// program as an RCDATA resource named after the class (in the .rc file:
// `TConfigForm RCDATA "Config.form"`), or a text registered in code under the class name
// (generated forms, tests). Registered texts take precedence. The same texts serve the
// `include 'Name'` of a description (a page or a set of components shared by programs).

#include <string>
#include <string_view>

#include "classlib/core/Exceptions.h"
#include "classlib/core/Object.h"

class TComponent;

// A form or data module class with no description of its own.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

void RegisterFormDescription(std::string_view className, std::string text);
void UnregisterFormDescription(std::string_view className);

// The description stored for a class name; false when there is none.
bool FindFormDescription(std::string_view className, std::string& text);

// Reads into `root` the description of its class or, when that has none, of the nearest
// ancestor class that has one, stopping before `stopClass`. False when none was found.
// Errors of the description raise EReadError.
bool ReadClassDescription(TComponent* root, TClass stopClass);
