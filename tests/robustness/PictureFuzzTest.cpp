// Truncated, corrupted and non-JPEG data given to the class library's picture support: each
// picture is decoded, or refused with the library's EInvalidGraphic (the picture stays as it
// was), and drawing what was decoded works; nothing crashes, hangs or leaks GDI handles.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "RobustnessSupport.h"
#include "bench/SyntheticJpeg.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/JPEG.h"
#include "classlib/graphics/Picture.h"
#include "tests/support/Processes.h"

namespace {

using robust::HeaderOnly;
using robust::kSeed;
using robust::WithDimensions;
using Bytes = std::vector<std::uint8_t>;

std::vector<std::pair<std::string, Bytes>> DamagedPictures(std::mt19937& random, const Bytes& jpeg)
{
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"only the start marker", {0xFF, 0xD8}},
        {"start marker and end marker", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"a bitmap file's start", {'B', 'M', 0, 0, 0, 0}},
        {"a PNG file's start", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"zero size", WithDimensions(jpeg, 0, 0)},
        {"wide and flat", WithDimensions(jpeg, 65500, 1)},
        {"narrow and tall", WithDimensions(jpeg, 1, 65500)},
    };
    const int count = robust::Scaled(60);
    for (int i = 0; i < count; ++i) {
        Bytes damaged = jpeg;
        if (i % 2 == 0) {
            damaged.resize(random() % jpeg.size());
            cases.emplace_back("truncated at " + std::to_string(damaged.size()), damaged);
        } else {
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int f = 0; f < flips; ++f) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            cases.emplace_back("corrupted in " + std::to_string(flips) + " bytes", damaged);
        }
    }
    for (int i = 0; i < robust::Scaled(10); ++i) {
        const std::string garbage = robust::GarbageText(random, 1 + random() % 2000);
        Bytes bytes(garbage.begin(), garbage.end());
        if (i % 2) bytes.insert(bytes.begin(), {0xFF, 0xD8, 0xFF});  // a JPEG's start, then garbage
        cases.emplace_back("garbage", bytes);
    }
    return cases;
}

TEST(DamagedPictures, AreDecodedOrRefusedAndTheRestGoesOn)
{
    std::mt19937 random(kSeed + 3);
    const Bytes jpeg = SyntheticSkyJpeg(160, 120);
    testsupport::ScratchFolder folder;
    auto* screen = new TBitmap;
    screen->SetWidth(320);
    screen->SetHeight(240);
    // Warm-up: the screen's canvas keeps its device context from the first drawing on.
    {
        auto* first = new TJPEGImage;
        first->LoadFromBytes(jpeg);
        screen->Canvas()->StretchDraw(TRect(0, 0, 320, 240), first);
        first->Free();
    }
    const TGdiHandleCounts before = GdiHandleCounts();
    int decoded = 0, refused = 0;
    const auto cases = DamagedPictures(random, jpeg);
    for (const auto& [what, data] : cases) {
        SCOPED_TRACE(what);
        // Straight into a JPEG image, then drawn as the slideshow draws its pictures.
        auto* image = new TJPEGImage;
        try {
            image->LoadFromBytes(data);
            image->DIBNeeded();
            screen->Canvas()->StretchDraw(TRect(0, 0, 320, 240), image);
            ++decoded;
        } catch (const Exception& e) {
            // EInvalidGraphic for the data, EInvalidGraphicOperation when GDI refuses the size.
            ++refused;
            EXPECT_FALSE(std::string(e.what()).empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not the class library's exception: " << e.what();
        }
        image->Free();

        // Through a picture file: a refused file leaves the picture as it was.
        const std::string file = folder.File("picture.jpg");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<std::streamsize>(data.size()));
        auto* picture = new TPicture;
        try {
            picture->LoadFromFile(file);
        } catch (const Exception&) {
            EXPECT_EQ(picture->Graphic(), nullptr) << "a refused file leaves the picture empty";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not the class library's exception: " << e.what();
        }
        try {
            if (picture->Graphic()) screen->Canvas()->StretchDraw(TRect(0, 0, 320, 240), picture->Graphic());
        } catch (const Exception&) {
            // Damage found only when the picture is decoded for drawing: refused the same way.
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not the class library's exception: " << e.what();
        }
        picture->Free();
    }
    // A good picture still decodes after all that.
    auto* good = new TJPEGImage;
    good->LoadFromBytes(jpeg);
    EXPECT_EQ(good->Bitmap()->Width(), 160);
    good->Free();
    EXPECT_EQ(GdiHandleCounts(), before) << "GDI handles leaked";
    screen->Free();
    EXPECT_GT(refused, 0);
    std::printf("pictures: %zu damaged (%d decoded, %d refused)\n", cases.size(), decoded, refused);
}

TEST(DamagedPictures, APictureDeclaringAHugeSizeIsRefusedBeforeItsPixelsAreMade)
{
    // 65500 x 65500 pixels would take 12 GB decoded: the header alone must refuse it, at
    // at full and half size, whether the data are cut after the header or stop early in the
    // scan.
    const Bytes huge = WithDimensions(SyntheticSkyJpeg(160, 120), 65500, 65500);
    const std::pair<const char*, Bytes> cases[] = {
        {"header only", HeaderOnly(huge)},
        {"the scan of a small picture", huge},
        {"cut in the scan", Bytes(huge.begin(), huge.begin() + static_cast<std::ptrdiff_t>(huge.size() * 2 / 3))},
    };
    testsupport::ScratchFolder folder;
    for (const auto& [what, data] : cases) {
        for (TJPEGScale scale : {jsFullSize, jsHalf}) {
            SCOPED_TRACE(std::string(what) + (scale == jsHalf ? ", at half the size" : ""));
            auto* image = new TJPEGImage;
            image->SetScale(scale);
            try {
                image->LoadFromBytes(data);
                ADD_FAILURE() << "loaded";
            } catch (const EInvalidGraphic& e) {
                EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
            }
            EXPECT_TRUE(image->Empty()) << "the refused data were kept";
            image->Free();
        }
        const std::string file = folder.File("huge.jpg");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<std::streamsize>(data.size()));
        auto* picture = new TPicture;
        EXPECT_THROW(picture->LoadFromFile(file), EInvalidGraphic) << what;
        EXPECT_EQ(picture->Graphic(), nullptr) << what;
        picture->Free();
    }
}

}  // namespace
