#pragma once
// The modules (forms and data modules) that form descriptions can refer to by name, as in
// "Value = MainForm.Font". A module is registered while it exists; a freed module leaves the
// registry by itself.

#include <string_view>

class TComponent;

// Registering a module twice does nothing.
void RegisterModule(TComponent* module);
void UnregisterModule(TComponent* module);
// The registered module with that name (ignoring case), or null. When several have the name,
// the one registered first.
TComponent* FindModule(std::string_view name);
