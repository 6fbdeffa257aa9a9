// Changing pictures: the saver keeps each picture compressed and, when its turn comes,
// decodes it and stretches it over a screen-sized bitmap.
#include "bench/Benchmarks.h"

#include <string>

#include "bench/SyntheticJpeg.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JPEG.h"

namespace {

constexpr int kPictureWidth = 1024, kPictureHeight = 768;

TJPEGImage* LoadedJpeg(const std::vector<std::uint8_t>& data)
{
    auto* jpeg = new TJPEGImage();
    jpeg->LoadFromBytes(data);
    return jpeg;
}

}  // namespace

std::vector<TBenchResult> PictureBenchmarks()
{
    const std::vector<std::uint8_t> data = SyntheticSkyJpeg(kPictureWidth, kPictureHeight);
    const std::string sizeNote = "JPEG of " + std::to_string(data.size() / 1024) + " KB";
    std::vector<TBenchResult> results;

    TBenchResult decode = Measure("jpeg decode 1024x768", {3, 30}, [&](TStopwatch& watch) {
        TJPEGImage* jpeg = LoadedJpeg(data);
        watch.Start();
        jpeg->DIBNeeded();
        watch.Stop();
        jpeg->Free();
    });
    decode.Note = sizeNote;
    results.push_back(decode);

    // The whole change: the compressed bytes loaded, decoded on the first draw, stretched
    // onto the screen-sized bitmap the saver shows from; on this screen and on a larger one,
    // where the stretch really scales (measured once when the screen is that large).
    const TSize screens[] = {TSize(ScreenWidth(), ScreenHeight()), TSize(1920, 1080)};
    for (const TSize& size : screens) {
        if (&size != &screens[0] && size == screens[0]) continue;
        auto* screen = new TBitmap();
        screen->SetPixelFormat(pfDevice);
        screen->SetSize(size.cx, size.cy);
        const std::string name = "picture change: decode + stretch to " + std::to_string(size.cx) + "x" +
                                 std::to_string(size.cy);
        results.push_back(Measure(name, {3, 30}, [&](TStopwatch& watch) {
            watch.Start();
            TJPEGImage* jpeg = LoadedJpeg(data);
            screen->Canvas()->StretchDraw(Rect(0, 0, size.cx, size.cy), jpeg);
            GdiFlush();
            watch.Stop();
            jpeg->Free();
        }));
        screen->Free();
    }
    return results;
}
