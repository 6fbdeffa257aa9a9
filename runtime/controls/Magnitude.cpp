#include "runtime/controls/Magnitude.h"

int MagnitudeOf(int value, int multiplier)
{
    // C++ division already cuts toward zero; with multiplier >= 1 it cannot overflow.
    return value / multiplier;
}

bool ValueOfMagnitude(int magnitude, int multiplier, int min, int max, int& value)
{
    if (!IsUnitMultiplier(multiplier)) return false;
    // Two 32-bit factors: the product always fits in 64 bits.
    const long long product = static_cast<long long>(magnitude) * multiplier;
    if (product < min || product > max) return false;
    value = static_cast<int>(product);
    return true;
}
