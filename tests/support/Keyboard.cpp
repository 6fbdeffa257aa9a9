/*
 * Converts UTF-8 text to UTF-16 and queues a key press and release for each unit, in text order.
 */
#include "tests/support/Keyboard.h"

#include <windows.h>

#include <vector>

namespace testsupport {

std::wstring Wide(const std::string& utf8)
{
    // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough; the resize then
    // cuts to the count written: "é" has 2 bytes, 1 unit.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

void TypeUnicode(const std::string& utf8)
{
    std::vector<INPUT> inputs;
    for (wchar_t unit : Wide(utf8))
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    // One call for the whole batch keeps other input from landing between these events.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace testsupport
