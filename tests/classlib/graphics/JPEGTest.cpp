// TJPEGImage: real JPEG files decoded through libjpeg-turbo, and damaged ones rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "GraphicsTestSupport.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/JPEG.h"

namespace {

struct TExpectedPixel {
    int X, Y;
    int R, G, B;
};

// The quadrants picture is 64 x 48: red, lime / blue, white. JPEG is lossy: allow some error.
void ExpectQuadrants(const TTestSurface& surface, int width, int height)
{
    // The samples are the centres of the quadrants, far from the edges where JPEG mixes the
    // colours. For 64 x 48 they are (16,12), (48,12), (16,36) and (48,36); for the smallest scale,
    // 8 x 6, integer division gives (2,1), (6,1), (2,4) and (6,4).
    const TExpectedPixel cases[] = {{width / 4, height / 4, 255, 0, 0},
                                    {3 * width / 4, height / 4, 0, 255, 0},
                                    {width / 4, 3 * height / 4, 0, 0, 255},
                                    {3 * width / 4, 3 * height / 4, 255, 255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.X << "," << c.Y);
        const COLORREF pixel = surface.Pixel(c.X, c.Y);
        EXPECT_NEAR(GetRValue(pixel), c.R, 24);
        EXPECT_NEAR(GetGValue(pixel), c.G, 24);
        EXPECT_NEAR(GetBValue(pixel), c.B, 24);
    }
}

// Returns the index of the 0xFF byte of the first matching pair, or npos, which the callers must
// check before they add offsets to it. Writing the limit as i + 1 < size keeps empty data from
// wrapping around.
std::size_t FindMarker(const std::vector<std::uint8_t>& data, std::uint8_t marker)
{
    for (std::size_t i = 0; i + 1 < data.size(); ++i)
        if (data[i] == 0xFF && data[i + 1] == marker) return i;
    return std::string::npos;
}

// Receives OnChange through a TNotifyEvent bound to the object and the method; the sender is
// ignored, only the number of calls matters.
class TChangeCounter : public TObject {
public:
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

}  // namespace

TEST(JPEG, ABaselinePictureIsMeasuredFirstAndDecodedWhenDrawn)
{
    TJPEGImage jpeg;
    TChangeCounter counter;
    jpeg.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    EXPECT_TRUE(jpeg.Empty());
    jpeg.LoadFromBytes(TestResource("QUADRANTS_JPG"));
    EXPECT_EQ(counter.Count, 1);
    EXPECT_FALSE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 64);
    EXPECT_EQ(jpeg.Height(), 48);
    // Checked after Width() and Height(), so it also shows that asking for the size does not start
    // the decoder.
    EXPECT_FALSE(jpeg.Decoded()) << "the size comes from the header";

    // Black is none of the four expected colours, so every sample that matches must have been
    // drawn.
    TTestSurface surface(64, 48, RGB(0, 0, 0));
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &jpeg);
    EXPECT_TRUE(jpeg.Decoded());
    ExpectQuadrants(surface, 64, 48);
    EXPECT_EQ(jpeg.Bitmap()->PixelFormat(), pf24bit);

    // A picture not shown for a while lets go of its pixels and decodes again when drawn.
    jpeg.Dormant();
    EXPECT_FALSE(jpeg.Decoded());
    EXPECT_EQ(counter.Count, 1) << "no change";
    // A new black surface, since the pixels of the first drawing would satisfy the check even if
    // the second drew nothing.
    TTestSurface again(64, 48, RGB(0, 0, 0));
    canvas.SetHandle(again.DC());
    canvas.Draw(0, 0, &jpeg);
    EXPECT_TRUE(jpeg.Decoded());
    ExpectQuadrants(again, 64, 48);
}

TEST(JPEG, ProgressiveAndGreyPicturesDecodeToo)
{
    TJPEGImage progressive, grey;
    progressive.LoadFromBytes(TestResource("PROGRESSIVE_JPG"));
    grey.LoadFromBytes(TestResource("GRAY_JPG"));
    TTestSurface surface(64, 48);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &progressive);
    ExpectQuadrants(surface, 64, 48);

    EXPECT_EQ(grey.Width(), 8);
    // Bitmap() decodes on demand, without a canvas to draw on. The grey value may be off by 8, but
    // the three channels must be exactly equal, so testing red against 128 covers the other two.
    const COLORREF pixel = grey.Bitmap()->Canvas()->Pixels(4, 4);
    EXPECT_NEAR(GetRValue(pixel), 128, 8);
    EXPECT_EQ(GetRValue(pixel), GetGValue(pixel));
    EXPECT_EQ(GetGValue(pixel), GetBValue(pixel));
}

TEST(JPEG, StretchedScaledAndFastDecoding)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestResource("QUADRANTS_JPG"));
    {
        TTestSurface surface(128, 96);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        // Twice the natural size of 64 x 48; the sample points grow with the target.
        canvas.StretchDraw(Rect(0, 0, 128, 96), &jpeg);
        ExpectQuadrants(surface, 128, 96);
    }
    // The sizes follow from 64 x 48 divided by the scale: a quarter is 16 x 12, an eighth 8 x 6.
    // Full size comes last, so it is set after a reduced scale and must bring the whole size back.
    struct {
        TJPEGScale Scale;
        TJPEGPerformance Performance;
        int Width, Height;
    } const cases[] = {{jsHalf, jpBestQuality, 32, 24}, {jsQuarter, jpBestSpeed, 16, 12}, {jsEighth, jpBestSpeed, 8, 6},
                       {jsFullSize, jpBestSpeed, 64, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.Scale << ", performance " << c.Performance);
        jpeg.SetScale(c.Scale);
        jpeg.SetPerformance(c.Performance);
        // The picture was decoded by the drawing before, either the stretched one above or that of
        // the previous case, and the scale differs each time, so this really sees the setters drop
        // it.
        EXPECT_FALSE(jpeg.Decoded()) << "a new option drops the decoded picture";
        EXPECT_EQ(jpeg.Width(), c.Width);
        EXPECT_EQ(jpeg.Height(), c.Height);
        TTestSurface surface(c.Width, c.Height);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.Draw(0, 0, &jpeg);
        // The decoded bitmap itself has the reduced size: the scaling happens while decoding, not
        // while drawing.
        EXPECT_EQ(jpeg.Bitmap()->Width(), c.Width);
        ExpectQuadrants(surface, c.Width, c.Height);
    }
}

TEST(JPEG, DataThatIsNoJpegIsRejectedWhenLoaded)
{
    std::vector<std::uint8_t> huge = TestResource("QUADRANTS_JPG");
    const std::size_t frame = FindMarker(huge, 0xC0);
    ASSERT_NE(frame, std::string::npos);
    // After the two marker bytes come a two-byte length and one byte of precision, so offsets 5
    // and 6 hold the height and 7 and 8 the width, high byte first: 0xFF * 256 + 0xDC = 65280 +
    // 220 = 65500.
    huge[frame + 5] = huge[frame + 7] = 0xFF;  // 65500 pixels each way
    huge[frame + 6] = huge[frame + 8] = 0xDC;

    struct {
        const char* What;
        std::vector<std::uint8_t> Data;
        const char* Reason;  // part of the message
    } const cases[] = {
        {"empty", {}, "JPEG error: "},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "Not a JPEG file"},
        {"a bitmap", TestResource("SIXTEEN_BMP"), "Not a JPEG file"},
        {"start marker then zeros", std::vector<std::uint8_t>{0xFF, 0xD8, 0, 0, 0, 0, 0, 0, 0, 0}, "JPEG error: "},
        {"cut inside the header", std::vector<std::uint8_t>(huge.begin(), huge.begin() + 30), "JPEG error: "},
        {"a frame of 65500 x 65500", huge, "Picture too large (65500 x 65500 pixels)"},
    };
    // One image serves all cases. It starts with a good picture, so that each refused load has
    // something to leave untouched, and a load that spoiled it would show up at the width check.
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestResource("QUADRANTS_JPG"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            jpeg.LoadFromBytes(c.Data);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& error) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(error.Message().rfind("JPEG error: ", 0), 0u) << error.Message();
            EXPECT_NE(error.Message().find(c.Reason), std::string::npos) << error.Message();
        }
        EXPECT_EQ(jpeg.Width(), 64) << "the image keeps what it had";
    }
}

TEST(JPEG, TruncatedPicturesFailOnceWhenDrawnAndEveryTimeWhenAsked)
{
    const std::vector<std::uint8_t> whole = TestResource("QUADRANTS_JPG");
    const std::size_t scan = FindMarker(whole, 0xDA);
    ASSERT_NE(scan, std::string::npos);
    // All three cuts lie behind the start-of-scan marker, so the size can still be read and only
    // the pixel data run short: almost at once, halfway, and just before the end.
    const std::size_t cuts[] = {scan + 20, (scan + whole.size()) / 2, whole.size() - 10};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << whole.size());
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(jpeg.Width(), 64) << "the header is whole";
        TTestSurface surface(64, 48);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        try {
            canvas.Draw(0, 0, &jpeg);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(error.Message().find("Premature end of JPEG file"), std::string::npos) << error.Message();
        }
        // A picture on a window is painted again and again: it draws nothing from now on.
        EXPECT_NO_THROW(canvas.Draw(0, 0, &jpeg));
        EXPECT_FALSE(jpeg.Decoded());
        // Unlike Draw, which stays quiet after its first report, these two are asked for the
        // pixels themselves and have to throw on every call.
        EXPECT_THROW(jpeg.Bitmap(), EInvalidGraphic);
        EXPECT_THROW(jpeg.DIBNeeded(), EInvalidGraphic);
    }
}

TEST(JPEG, DamagedScanDataIsReported)
{
    std::vector<std::uint8_t> data = TestResource("QUADRANTS_JPG");
    const std::size_t scan = FindMarker(data, 0xDA);
    ASSERT_NE(scan, std::string::npos);
    // A restart marker in the middle of the scan data, where none may be.
    const std::size_t middle = (scan + data.size()) / 2;
    // Only two bytes are overwritten; the header and the length stay as they were, so
    // LoadFromBytes accepts the data and the damage is met while decoding.
    data[middle] = 0xFF;
    data[middle + 1] = 0xD3;
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(data);
    try {
        jpeg.DIBNeeded();
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_NE(error.Message().find("Corrupt JPEG data"), std::string::npos) << error.Message();
    }
}

TEST(JPEG, CopiesStreamsAndBitmaps)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestResource("QUADRANTS_JPG"));
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    jpeg.SaveToStream(stream);
    const std::string saved = stream.str();
    // The cast is needed because char may be signed: a byte 0xFF would compare as -1 against 255.
    // Passing both end iterators makes a difference in length fail as well.
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), jpeg.Data().begin(), jpeg.Data().end(),
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));

    TJPEGImage copy;
    copy.Assign(&jpeg);
    EXPECT_EQ(copy.Data(), jpeg.Data());
    EXPECT_FALSE(copy.Decoded());

    TBitmap bitmap;
    // A bitmap needs pixels, so this assignment decodes the JPEG, whereas the JPEG to JPEG copy
    // above leaves the copy undecoded.
    bitmap.Assign(&jpeg);
    EXPECT_EQ(bitmap.Width(), 64);
    EXPECT_EQ(bitmap.Height(), 48);
    // (16,12) is the centre of the red quadrant.
    const COLORREF red = bitmap.Canvas()->Pixels(16, 12);
    EXPECT_GT(GetRValue(red), 230);
    EXPECT_LT(GetGValue(red), 24);

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
    // The conversion goes one way only: a JPEG can become a bitmap, but a bitmap cannot become a
    // JPEG.
    EXPECT_THROW(jpeg.Assign(&bitmap), EConvertError) << "no encoding";
}
