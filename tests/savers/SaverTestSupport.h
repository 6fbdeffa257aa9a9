#pragma once
// What the tests of every saver need to build its parts in their own process: the settings
// module from the saver's own description, with its saver control registered but starting no
// run, and saver windows created the way the saver control creates a preview.
#include <functional>

#include "classlib/controls/Application.h"

namespace savertest {

// Runs `create` while saver controls start no run (they only register themselves).
void WithoutRun(const std::function<void()>& create);
template <class T>
void CreateSettings(T*& module)
{
    WithoutRun([&module] { Application->CreateForm(T::StaticClass(), module); });
}

// Runs `create` with the saver control's creation suggestions for a window with a client area
// of this size (preview-like, without a parent, not shown).
void WithSuggestions(int clientWidth, int clientHeight, const std::function<void()>& create);
template <class T>
T* NewSaverWindow(int clientWidth, int clientHeight)
{
    T* form = nullptr;
    WithSuggestions(clientWidth, clientHeight, [&form] { Application->CreateForm(T::StaticClass(), form); });
    return form;
}

}  // namespace savertest
