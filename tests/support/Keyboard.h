#pragma once
// Typing as a keyboard does, through the system's input queue, into the window with the focus.
#include <string>

namespace testsupport {

// Each character of the UTF-8 text as the key presses an input method makes for it (one
// UTF-16 unit each), whatever the keyboard's own code page holds.
void TypeUnicode(const std::string& utf8);
// The UTF-8 text as UTF-16, for comparing with what the system's wide calls give.
std::wstring Wide(const std::string& utf8);

}  // namespace testsupport
