#pragma once
// A real-valued setting on a track bar: a fixed scale of 100 steps from the value's minimum
// (step 0) to its maximum (step 100), whatever the value's range is.

// The nearest step to `x`, a half step going up: floor((x - min) * 100 / (max - min) + 0.5).
// A range without width (min equal to max) puts every number at step 0; a number that
// has no step (NaN) is at step 0 too; steps beyond what an int holds stop at its limits.
int RealToStep(double x, double min, double max);
// The number at step `step`: min + step * 0.01 * (max - min).
double StepToReal(int step, double min, double max);
