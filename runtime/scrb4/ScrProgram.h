#pragma once
// The entry point of a saver that needs nothing more at its start than its settings module:
//
//   int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ScrRunProgram("Deepfield", Settings); }
//
// initialises the application under the saver's title (which also names its registry key),
// creates the forms (the settings module, whose saver control runs the mode the command line
// asks for), runs the message loop and shows the user whatever escapes the start or the loop.
#include <functional>

#include "classlib/controls/Application.h"

int ScrRunProgram(const char* title, const std::function<void()>& createForms);

template <class T>
int ScrRunProgram(const char* title, T*& settings)
{
    return ScrRunProgram(title, [&settings] { Application->CreateForm(T::StaticClass(), settings); });
}
