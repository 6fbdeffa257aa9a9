#pragma once
// The benchmark groups; each runs its benchmarks and returns their results.

#include <vector>

#include "bench/BenchHarness.h"

// Changing pictures: decoding a 1024 x 768 JPEG and stretching it over the screen.
std::vector<TBenchResult> PictureBenchmarks();
// One animation step: the greeting over a screen-sized back buffer, copied to a window.
std::vector<TBenchResult> FrameBenchmarks();
// One step of a star field in the runtime's pixel frame, put out whole or in tiles.
std::vector<TBenchResult> FieldBenchmarks();
// Opening a dialog: a form with about thirty controls read from its description and shown.
std::vector<TBenchResult> DialogBenchmarks();
// A saver process from its start until its full-screen window shows, and its memory.
std::vector<TBenchResult> StartupBenchmarks();

// The screen's size (the benchmarks draw screen-sized pictures).
int ScreenWidth();
int ScreenHeight();
// Handles the messages waiting for this thread's windows.
void PumpMessages();
