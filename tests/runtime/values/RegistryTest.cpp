// The four registry functions: the key/value split, the stored types, and what other programs
// may have left behind.

#include <gtest/gtest.h>

#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

// Shared by the tests below, each of which puts a TScratchKey on it.
// MissingDataFailsAndLeavesTheOutputAlone needs the key to be absent when it starts.
constexpr const char* kKey = "Software\\SkyvaneValuesTest\\Registry";

TEST(RegistryPath, SplitsAtTheLastBackslash)
{
    struct Case {
        const char* Path;
        const char* Key;
        const char* Name;
    };
    // What follows the last backslash is the value name, and what precedes it is the key. A
    // trailing backslash gives an empty name, a leading one an empty key, and a text without any
    // backslash serves as both.
    const Case cases[] = {
        {"Software\\Drowsel\\Skyvane\\Speed", "Software\\Drowsel\\Skyvane", "Speed"},
        {"Software\\Drowsel\\", "Software\\Drowsel", ""},
        {"Settings", "Settings", "Settings"},
        {"\\Top", "", "Top"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string key, name;
        SplitRegistryPath(c.Path, key, name);
        EXPECT_EQ(key, c.Key) << c.Path;
        EXPECT_EQ(name, c.Name) << c.Path;
    }
}

TEST(RegistryFunctions, IntegersAndStringsRoundTripWithTheirTypes)
{
    TScratchKey scratch(kKey);
    // A negative number goes into an unsigned DWORD: -7 is stored as 4294967289 and must come back
    // with its sign.
    WriteRegistryInteger(scratch.Path("Number"), -7);
    WriteRegistryString(scratch.Path("Text"), "Hello, world");
    WriteRegistryString(scratch.Path("Empty"), "");

    EXPECT_EQ(StoredDword(scratch.Path("Number")), static_cast<DWORD>(-7));
    auto empty = ReadRaw(scratch.Path("Empty"));
    // The lines below look into the result, so the test has to stop here if nothing was read.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(empty->Data, std::vector<unsigned char>{0}) << "an empty text writes its terminator only";

    int number = 0;
    EXPECT_TRUE(ReadRegistryInteger(scratch.Path("Number"), number));
    EXPECT_EQ(number, -7);
    std::string text;
    EXPECT_TRUE(ReadRegistryString(scratch.Path("Text"), text));
    EXPECT_EQ(text, "Hello, world");
    // text still holds "Hello, world" from the read before, so reading an empty value has to clear
    // it and still report success.
    EXPECT_TRUE(ReadRegistryString(scratch.Path("Empty"), text));
    EXPECT_EQ(text, "");
}

TEST(RegistryFunctions, MissingDataFailsAndLeavesTheOutputAlone)
{
    TScratchKey scratch(kKey);
    int number = 42;
    std::string text = "kept";
    // The first pair of reads finds no key at all. The write below then creates the key, so the
    // second pair finds the key but not the value. Both failures must leave 42 and "kept" in
    // place.
    EXPECT_FALSE(ReadRegistryInteger(scratch.Path("Nothing"), number));
    EXPECT_FALSE(ReadRegistryString(scratch.Path("Nothing"), text));
    EXPECT_FALSE(KeyExists(kKey)) << "reading creates no key";
    WriteRegistryInteger(scratch.Path("Other"), 1);
    EXPECT_FALSE(ReadRegistryInteger(scratch.Path("Nothing"), number));
    EXPECT_FALSE(ReadRegistryString(scratch.Path("Nothing"), text));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, "kept");
}

TEST(RegistryFunctions, IntegerReadsTakeTheBytesOfAnyTypeUpToFour)
{
    TScratchKey scratch(kKey);
    // "123" and its terminator are four bytes: they read as the number made of them.
    WriteRawString(scratch.Path("ShortText"), "123");
    // Four characters and the terminator make five bytes, one more than an integer can take.
    WriteRawString(scratch.Path("LongText"), "1234");
    WriteRaw(scratch.Path("TwoBytes"), REG_BINARY, {0x34, 0x12});
    WriteRaw(scratch.Path("Eight"), REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0});

    int number = -1;
    EXPECT_TRUE(ReadRegistryInteger(scratch.Path("ShortText"), number));
    // The first character is the lowest byte, so the number is 0x00333231.
    EXPECT_EQ(number, '1' | ('2' << 8) | ('3' << 16));
    EXPECT_TRUE(ReadRegistryInteger(scratch.Path("TwoBytes"), number));
    // The stored data supplies two bytes, low byte first, so the check is limited to the lower
    // half of the number.
    EXPECT_EQ(number & 0xFFFF, 0x1234);
    // A new marker, so that the two failing reads below can be shown to leave the output alone.
    number = 99;
    EXPECT_FALSE(ReadRegistryInteger(scratch.Path("LongText"), number)) << "five bytes do not fit";
    EXPECT_FALSE(ReadRegistryInteger(scratch.Path("Eight"), number));
    EXPECT_EQ(number, 99);
}

TEST(RegistryFunctions, StringReadsStopAtTheFirstZeroByteWhateverTheType)
{
    TScratchKey scratch(kKey);
    WriteRawDword(scratch.Path("Dword"), 0x00434241);  // "ABC" then a zero byte
    // No zero byte is stored here, so the reader has to end the text at the length of the data.
    WriteRaw(scratch.Path("NoTerminator"), REG_SZ, {'a', 'b'});
    // The zero after "one" ends the read, and the second string is never seen.
    WriteRaw(scratch.Path("Multi"), REG_MULTI_SZ, {'o', 'n', 'e', 0, 't', 'w', 'o', 0, 0});
    std::string text;
    EXPECT_TRUE(ReadRegistryString(scratch.Path("Dword"), text));
    EXPECT_EQ(text, "ABC");
    EXPECT_TRUE(ReadRegistryString(scratch.Path("NoTerminator"), text));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(ReadRegistryString(scratch.Path("Multi"), text));
    EXPECT_EQ(text, "one");
}

TEST(RegistryFunctions, APathEndingInABackslashUsesTheDefaultValue)
{
    TScratchKey scratch(kKey);
    // The split gives an empty value name, which in the registry means the key's default value.
    // Writing, raw reading and reading must agree on that.
    WriteRegistryString(std::string(kKey) + "\\", "unnamed");
    auto raw = ReadRaw(std::string(kKey) + "\\");
    ASSERT_TRUE(raw);
    std::string text;
    EXPECT_TRUE(ReadRegistryString(std::string(kKey) + "\\", text));
    EXPECT_EQ(text, "unnamed");
}

TEST(RegistryFunctions, APathWithoutBackslashIsKeyAndValueName)
{
    TScratchKey scratch("SkyvaneValuesTestTop");
    WriteRegistryInteger("SkyvaneValuesTestTop", 5);
    // The raw path spells out what the split makes of the short one: a key and, inside it, a value
    // of the same name.
    EXPECT_EQ(StoredDword("SkyvaneValuesTestTop\\SkyvaneValuesTestTop"), 5u);
    int number = 0;
    EXPECT_TRUE(ReadRegistryInteger("SkyvaneValuesTestTop", number));
    EXPECT_EQ(number, 5);
}

TEST(RegistryFunctions, WritingCreatesMissingKeysOnTheWay)
{
    TScratchKey scratch(kKey);
    // Neither Deeper nor Still exists yet, so the write must create two levels before it can store
    // the value.
    WriteRegistryString(std::string(kKey) + "\\Deeper\\Still\\Name", "x");
    EXPECT_EQ(StoredString(std::string(kKey) + "\\Deeper\\Still\\Name"), "x");
}

}  // namespace
