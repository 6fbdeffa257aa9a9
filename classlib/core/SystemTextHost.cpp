/*
 * Gives a fixed answer, whatever the host's own locale says.
 */
#ifndef _WIN32
#include "classlib/core/SystemText.h"

char SystemDecimalSeparator() { return '.'; }
#endif
