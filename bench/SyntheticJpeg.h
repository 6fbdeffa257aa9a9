#pragma once
// A picture for the benchmarks made on the spot: a night sky (a gradient, a glowing cloud,
// stars and grain, so that it compresses like a photograph rather than a flat test card),
// compressed as a baseline JPEG by libjpeg-turbo.

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> SyntheticSkyJpeg(int width, int height, int quality = 90);
