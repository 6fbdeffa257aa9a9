/*
 * Keeps a set of enumeration members in one 64-bit word, with bit n standing for member n, so
 * union, difference, intersection and comparison are plain bit operations. Members 0 and 2 give
 * Bits() 5; excluding member 2 leaves 1.
 */
#pragma once
// A set of members of an enumeration (at most 64 members, numbered from 0), as the
// component model's option and state sets are: TSet<TFontStyle>{fsBold, fsItalic}.

#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E member : members) FBits |= Bit(member);
    }

    // Takes the word unchanged; bits that match no declared member are kept and count in Empty and
    // operator==.
    static constexpr TSet FromBits(std::uint64_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }
    constexpr std::uint64_t Bits() const { return FBits; }

    constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }

    constexpr TSet& Include(E member)
    {
        FBits |= Bit(member);
        return *this;
    }
    constexpr TSet& Exclude(E member)
    {
        FBits &= ~Bit(member);
        return *this;
    }
    constexpr TSet& operator<<(E member) { return Include(member); }
    constexpr TSet& operator>>(E member) { return Exclude(member); }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

private:
    // The 1 must be 64 bits wide before the shift, as an int is too narrow for the upper members.
    // Member values must stay below 64, or the shift is undefined.
    static constexpr std::uint64_t Bit(E member) { return std::uint64_t{1} << static_cast<unsigned>(member); }

    std::uint64_t FBits = 0;
};
