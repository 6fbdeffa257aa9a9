// The JPEG decoder on the host's libjpeg-turbo: header, size guard and decode of the graphics
// tests' pictures, whole, cut and declaring a huge size.
#include "classlib/graphics/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps bytes such as 0D 0A unchanged. A file that cannot be opened gives an empty
// vector, not an error.
Bytes Fixture(const std::string& name)
{
    std::ifstream file(std::string(SKYVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The picture with the width and height of its frame header replaced.
Bytes WithDimensions(Bytes jpeg, int width, int height)
{
    // The search starts behind the two-byte start marker, and its limit keeps the last byte
    // written, i + 8, inside the data.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        // FF C0 opens a baseline frame header and FF C2 a progressive one. Two length bytes and
        // one precision byte follow, then the height and after it the width, each with the high
        // byte first: 65500 is written as FF DC.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    // Without a frame header the test is marked as failed and the picture goes back unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// What Allocate receives as its context: the pixel memory it hands to the decoder, the size it was
// asked for, and how often it was called, so that a test can tell a refusal before allocation from
// one after it.
struct TRows {
    Bytes Pixels;
    int Width = 0, Height = 0, Calls = 0;
};

std::uint8_t* Allocate(void* context, int width, int height, std::ptrdiff_t& rowStep) noexcept
{
    auto* rows = static_cast<TRows*>(context);
    ++rows->Calls;
    // Rows are packed at three bytes per pixel without padding, so pixel (x, y) starts at (y *
    // width + x) * 3.
    rowStep = static_cast<std::ptrdiff_t>(width) * 3;
    rows->Pixels.assign(static_cast<std::size_t>(rowStep) * height, 0);
    rows->Width = width;
    rows->Height = height;
    // The memory stays owned by the TRows object, which therefore has to outlive the decoding.
    return rows->Pixels.data();
}

TEST(JpegDecoder, PicturesHaveTheSizeTheirHeaderGivesAtEveryScale)
{
    struct Case {
        const char* Name;
        int Scale;
        int Width, Height;
    } const cases[] = {
        {"quadrants.jpg", 1, 64, 48}, {"quadrants.jpg", 2, 32, 24}, {"quadrants.jpg", 8, 8, 6},
        {"progressive.jpg", 1, 64, 48}, {"gray.jpg", 1, 8, 8},     {"gray.jpg", 8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " at 1/" + std::to_string(c.Scale));
        const Bytes jpeg = Fixture(c.Name);
        // A missing file would otherwise look like a decoder failure further down.
        ASSERT_FALSE(jpeg.empty());
        TJpegDecodeOptions options;
        options.ScaleDenominator = c.Scale;
        TJpegSize size;
        std::string error;
        // The size reported is the scaled one: 64 x 48 at 1/8 reads as 8 x 6. DecodeJpeg has to
        // ask Allocate for the same size, so both are checked against one expectation.
        ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), options, size, error)) << error;
        EXPECT_EQ(size.Width, c.Width);
        EXPECT_EQ(size.Height, c.Height);
        TRows rows;
        ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), options, Allocate, &rows, error)) << error;
        EXPECT_EQ(rows.Width, c.Width);
        EXPECT_EQ(rows.Height, c.Height);
    }
}

TEST(JpegDecoder, TheTopLeftQuadrantIsRedInBlueGreenRedOrder)
{
    const Bytes jpeg = Fixture("quadrants.jpg");
    TRows rows;
    std::string error;
    ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), {}, Allocate, &rows, error)) << error;
    // Pixel (10, 10) of a picture 64 wide starts at byte (10 * 64 + 10) * 3 = 1950, well away from
    // the quadrant's edges.
    const std::uint8_t* pixel = &rows.Pixels[(10 * 64 + 10) * 3];
    // JPEG is lossy, so pure red is only approximated; the limits leave room for that but still
    // catch swapped channels.
    EXPECT_LT(pixel[0], 30);
    EXPECT_LT(pixel[1], 30);
    EXPECT_GT(pixel[2], 220);
}

TEST(JpegDecoder, DamagedDataIsRefusedWithAReason)
{
    const Bytes jpeg = Fixture("quadrants.jpg");
    struct Case {
        const char* What;
        Bytes Data;
        // Whether the header alone can be read. The cut picture loses only its last 80 bytes, so
        // its size is still found, yet decoding must fail instead of passing off a partly filled
        // picture as whole.
        bool HeaderReads;
    } const cases[] = {
        {"empty", {}, false},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, false},
        {"only the start marker", Bytes{0xFF, 0xD8, 0xFF, 0xE0}, false},
        {"cut in the scan", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() - 80)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TJpegSize size;
        std::string error;
        EXPECT_EQ(ReadJpegSize(c.Data.data(), c.Data.size(), {}, size, error), c.HeaderReads) << error;
        TRows rows;
        // Cleared so that the reason checked below can only come from DecodeJpeg.
        error.clear();
        EXPECT_FALSE(DecodeJpeg(c.Data.data(), c.Data.size(), {}, Allocate, &rows, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(JpegDecoder, AHugeDeclaredSizeIsRefusedBeforeAnyMemoryIsTaken)
{
    const Bytes huge = WithDimensions(Fixture("quadrants.jpg"), 65500, 65500);
    TJpegSize size;
    std::string error;
    EXPECT_FALSE(ReadJpegSize(huge.data(), huge.size(), {}, size, error));
    EXPECT_EQ(error, "Picture too large (65500 x 65500 pixels)");
    TRows rows;
    EXPECT_FALSE(DecodeJpeg(huge.data(), huge.size(), {}, Allocate, &rows, error));
    // No call to Allocate means the size was refused first; at three bytes per pixel the picture
    // would have taken almost 13 billion bytes.
    EXPECT_EQ(rows.Calls, 0);
    // At an eighth of the size it fits the guard.
    TJpegDecodeOptions eighth;
    eighth.ScaleDenominator = 8;
    EXPECT_TRUE(ReadJpegSize(huge.data(), huge.size(), eighth, size, error)) << error;
    // 65500 / 8 is 8187.5, and scaled sizes are rounded up.
    EXPECT_EQ(size.Width, 8188);
}

TEST(JpegDecoder, AProgressivePictureCountsAtItsFullSizeEvenWhenScaledDown)
{
    // Scaled to an eighth, 12336 x 65307 pixels fit the guard; but a progressive picture is
    // gathered whole before it is scaled, which would take gigabytes.
    struct Case {
        const char* Name;
        bool Reads;
        // The message gives the size declared in the header, not the scaled one; a picture that is
        // accepted must leave the text empty.
        const char* Error;
    } const cases[] = {
        {"progressive.jpg", false, "Picture too large (12336 x 65307 pixels)"},
        {"quadrants.jpg", true, ""},  // one scan: decoded row by row, scaled as it goes
    };
    TJpegDecodeOptions eighth;
    eighth.ScaleDenominator = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes huge = WithDimensions(Fixture(c.Name), 12336, 65307);
        TJpegSize size;
        std::string error;
        EXPECT_EQ(ReadJpegSize(huge.data(), huge.size(), eighth, size, error), c.Reads);
        EXPECT_EQ(error, c.Error);
        // 12336 / 8 is exactly 1542. The size is checked only where reading succeeds.
        if (c.Reads) EXPECT_EQ(size.Width, 1542);
    }
}

}  // namespace
