#pragma once
// What the class library asks the system about text. The Windows build asks Win32; the host
// build (the sanitizer tests and fuzzers on Linux) answers as a Windows machine with the
// default locale does. Keep it to what the library really calls.

// The user's decimal separator: from the locale settings on Windows, '.' on the host.
char SystemDecimalSeparator();
