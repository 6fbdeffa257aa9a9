#pragma once
// One 8-bit channel of a colour, chosen by a bit shift: 0 red, 8 green, 16 blue (24 reaches
// the top byte, which marks system colours). The colour edits and the colour track bars show
// and set one channel each, so that three of them on one colour value edit its red, green and
// blue.

#include <cstdint>

#include "classlib/graphics/Colors.h"

// The shifts at which a whole channel lies inside the 32 bits of a colour. Controllers refuse
// any other shift, so that a stray number in a form description cannot shift past the word.
constexpr bool IsColorBitShift(int shift) { return shift >= 0 && shift <= 24; }

// (color shifted right by `shift`) and 255. `shift` must satisfy IsColorBitShift.
std::uint8_t GetColorChannelAt(TColor color, int shift);
// (channel shifted left by `shift`) or (color without the 8 bits at `shift`); the other
// channels stay as they are.
TColor SetColorChannelAt(TColor color, int shift, std::uint8_t channel);
