/*
 * Converts between real values and track bar steps; the result is limited before the cast, because
 * casting a double outside int's range is undefined.
 */
#include "runtime/controls/RealScale.h"

#include <climits>
#include <cmath>

int RealToStep(double x, double min, double max)
{
    const double width = max - min;
    if (width == 0.0) return 0;
    // For 0.25 in 0 to 2 this is floor(12.5 + 0.5) = 13; StepToReal turns 13 into 0.26, so a round
    // trip can move the value.
    const double step = std::floor((x - min) * 100.0 / width + 0.5);
    if (std::isnan(step)) return 0;
    if (step <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (step >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(step);
}

double StepToReal(int step, double min, double max)
{
    return min + step * 0.01 * (max - min);
}
