#pragma once
// Texts for the system's wide ("W") text-drawing calls. The narrow ("A") drawing calls read
// their bytes in the code page of the font's character set, not in the program's code page,
// so a UTF-8 greeting drawn with them would come out as one odd letter per byte. The library
// hands the system its texts as UTF-16, read in the program's own code page: UTF-8 where the
// system gives it, the ANSI code page (as before) where it does not.
#include <windows.h>

#include <string>
#include <string_view>

std::wstring WideText(std::string_view text);
