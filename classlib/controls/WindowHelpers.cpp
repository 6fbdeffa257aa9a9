#include "classlib/controls/WindowHelpers.h"

#include <string>

#include "classlib/core/Exceptions.h"

void RegisterWindowClassOnce(const WNDCLASSA& windowClass)
{
    WNDCLASSA existing{};
    if (GetClassInfoA(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
    if (!RegisterClassA(&windowClass))
        throw EInvalidOperation("Cannot register the window class " + std::string(windowClass.lpszClassName));
}
