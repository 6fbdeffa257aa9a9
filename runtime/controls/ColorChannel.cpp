#include "runtime/controls/ColorChannel.h"

// Unsigned arithmetic: shifting a channel into the top byte must not overflow a signed int.

std::uint8_t GetColorChannelAt(TColor color, int shift)
{
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(color) >> shift) & 0xFFu);
}

TColor SetColorChannelAt(TColor color, int shift, std::uint8_t channel)
{
    const std::uint32_t mask = 0xFFu << shift;
    const std::uint32_t bits = (static_cast<std::uint32_t>(channel) << shift) | (static_cast<std::uint32_t>(color) & ~mask);
    return static_cast<TColor>(static_cast<std::int32_t>(bits));
}
