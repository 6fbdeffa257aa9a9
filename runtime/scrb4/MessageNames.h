#pragma once
// Names of window messages for the trace lines the saver windows write per message.
#include <cstddef>
#include <string>

// Where the class library numbers its component messages (CM_*) and the notifications it
// reflects back to child controls (CN_* = base + the window message).
inline constexpr unsigned kComponentMessageBase = 0xB000;
inline constexpr unsigned kReflectedNotificationBase = 0xBC00;

// "WM_MOUSEMOVE" for 0x0200, "CM_ENTER" for 0xB01A, "CN_KEYDOWN" for 0xBD00; "WM_????" for
// any number the table does not know (WM_USER, WM_APP and registered messages among them).
std::string MessageName(unsigned msg);

// How many message numbers have a name.
std::size_t MessageNameCount();
