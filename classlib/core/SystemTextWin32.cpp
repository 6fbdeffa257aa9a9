/*
 * Returns the first byte of the user's separator, or '.' when the query fails.
 */
#ifdef _WIN32
#include "classlib/core/SystemText.h"

#include <windows.h>

char SystemDecimalSeparator()
{
    char buffer[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) > 0 && buffer[0] != 0)
        return buffer[0];
    return '.';
}
#endif
