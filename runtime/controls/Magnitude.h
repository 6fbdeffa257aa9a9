#pragma once
// An integer setting shown as a magnitude in a chosen unit (the password delay in seconds or
// minutes): the number shown is the setting divided by the unit's multiplier, cut toward zero,
// and a typed number stands for that number times the multiplier. The product is formed in 64
// bits, so that a large typed number cannot wrap round to a small valid setting.

// A multiplier is a unit only from 1 up; below that nothing can be shown or typed.
constexpr bool IsUnitMultiplier(int multiplier) { return multiplier >= 1; }

// value / multiplier, cut toward zero. `multiplier` must satisfy IsUnitMultiplier.
int MagnitudeOf(int value, int multiplier);

// Whether `magnitude` units of `multiplier` lie within min..max (bounds included); when they
// do, `value` receives the product. `value` is left alone otherwise.
bool ValueOfMagnitude(int magnitude, int multiplier, int min, int max, int& value);
