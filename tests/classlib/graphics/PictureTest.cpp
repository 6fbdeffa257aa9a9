// TPicture (files, resources, descriptions, change reports) and TIcon.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/JPEG.h"

namespace {

// JPEGTest.cpp has a class of the same name; the unnamed namespace keeps the two apart when they
// are linked into one program.
class TChangeCounter : public TObject {
public:
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

// A null module name means the running program itself, which carries the test resources.
HINSTANCE Program() { return GetModuleHandleA(nullptr); }

}  // namespace

TEST(Picture, ResourcesAreRecognisedByTheirContent)
{
    struct {
        const char* Name;
        TClass Kind;
        int Width, Height;
    } const cases[] = {
        {"QUADRANTS_JPG", TJPEGImage::StaticClass(), 64, 48},  // RCDATA holding a JPEG file
        {"SIXTEEN_BMP", TBitmap::StaticClass(), 8, 4},         // RCDATA holding a .bmp file
        {"SIXTEEN", TBitmap::StaticClass(), 8, 4},             // a bitmap resource
        {"MAINICON", TIcon::StaticClass(), GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPicture picture;
        picture.LoadFromResourceName(Program(), c.Name);
        ASSERT_NE(picture.Graphic(), nullptr);
        // Compares the exact class, so a graphic of a derived class would not pass.
        EXPECT_EQ(picture.Graphic()->ClassType(), c.Kind);
        EXPECT_EQ(picture.Width(), c.Width);
        EXPECT_EQ(picture.Height(), c.Height);
        // The picture remembers the name it was loaded by; form descriptions are written from it
        // later on.
        EXPECT_EQ(picture.ResourceName(), c.Name);
    }

    // Loaded first, so that the failing load has a picture to leave in place: the width of 8 is
    // that of SIXTEEN.
    TPicture picture;
    picture.LoadFromResourceName(Program(), "SIXTEEN");
    try {
        picture.LoadFromResourceName(Program(), "PICTURE99");
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Resource 'PICTURE99' not found");
    }
    EXPECT_EQ(picture.Width(), 8) << "unchanged";
}

TEST(Picture, FilesAreReadByTheirExtension)
{
    // The extension in capitals shows that the kind is chosen without regard to case.
    TTempFile jpegFile("jpg"), bitmapFile("BMP"), unknownFile("xyz");
    jpegFile.Write(TestResource("QUADRANTS_JPG"));
    {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(Program(), "SIXTEEN");
        bitmap.SaveToFile(bitmapFile.Name());
    }
    unknownFile.Write({1, 2, 3});

    TPicture picture;
    picture.LoadFromFile(jpegFile.Name());
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 64);
    // A file is no resource, so the name stays empty even though these bytes came from one.
    EXPECT_TRUE(picture.ResourceName().empty());
    picture.LoadFromFile(bitmapFile.Name());
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    // The last pixel of the first row in an 8 x 4 picture: the content survived the saving and
    // loading, not just the type.
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(7, 0), clBlue);

    try {
        picture.LoadFromFile(unknownFile.Name());
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_NE(error.Message().find("Unknown picture file extension (.xyz)"), std::string::npos) << error.Message();
    }
    // Nothing is written under this name, so the load fails on the file itself, and the message
    // has to say which file it was.
    TTempFile missing("jpg");
    try {
        picture.LoadFromFile(missing.Name());
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_NE(error.Message().find(missing.Name()), std::string::npos) << error.Message();
    }
    TTempFile broken("jpg");
    // The extension selects the JPEG reader and the data begin like a JPEG, so it is the reading
    // of the header that fails, not the choice of the kind.
    broken.Write({0xFF, 0xD8, 0xFF, 0xE0, 0, 0});
    EXPECT_THROW(picture.LoadFromFile(broken.Name()), EInvalidGraphic);
    // Three loads have failed since the bitmap was read, each in another way, and none of them has
    // replaced it.
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr) << "a failed load keeps the picture";
}

TEST(Picture, EveryChangeOfTheGraphicIsReported)
{
    TPicture picture;
    TChangeCounter counter;
    // Connected before the first load, so that this load is counted as well.
    picture.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    picture.LoadFromResourceName(Program(), "QUADRANTS_JPG");
    EXPECT_EQ(counter.Count, 1);

    // Asking for the bitmap of a JPEG picture replaces it with an empty bitmap.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(counter.Count, 2);
    // Once the graphic is a bitmap, asking again neither replaces it nor reports a change, so the
    // pointer fetched above stays good for the drawing below.
    EXPECT_EQ(picture.Bitmap(), bitmap) << "already a bitmap";
    EXPECT_EQ(counter.Count, 2);

    // One report for each of the three calls takes the count from 2 to 5. Drawing on the canvas of
    // the bitmap reaches the picture's OnChange just as resizing does.
    bitmap->SetSize(10, 10);
    bitmap->Canvas()->FillRect(Rect(0, 0, 5, 5));
    bitmap->Canvas()->TextOut(0, 0, "Sky");
    EXPECT_EQ(counter.Count, 5);

    // Removing the graphic is a change too, the sixth. Without a graphic the picture measures 0.
    picture.SetGraphic(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(counter.Count, 6);
}

TEST(Picture, AssignCopiesTheGraphic)
{
    TPicture source;
    source.LoadFromResourceName(Program(), "SIXTEEN");
    TPicture copy;
    copy.Assign(&source);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), source.Graphic());
    EXPECT_EQ(copy.ResourceName(), "SIXTEEN");
    // Painting one pixel of the source proves two things: the copy has pixels of its own, since it
    // keeps its red one, and the source forgets its resource name because it no longer matches the
    // resource.
    source.Bitmap()->Canvas()->SetPixels(0, 0, clLime);
    EXPECT_EQ(copy.Bitmap()->Canvas()->Pixels(0, 0), clRed);
    EXPECT_TRUE(source.ResourceName().empty()) << "changed since loaded";

    TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestResource("QUADRANTS_JPG"));
    // A picture also takes a bare graphic and changes its kind to suit: the bitmap copied before
    // gives way to a JPEG.
    copy.Assign(&jpeg);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(copy.Graphic()), nullptr);
    TBitmap bitmap;
    bitmap.Assign(&copy);  // a picture copies its graphic into a bitmap
    EXPECT_EQ(bitmap.Width(), 64);

    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
    TFont font;
    // A font is neither a picture nor a graphic, so there is nothing to copy from it.
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Picture, DescriptionsNameAResourceOrCarryTheData)
{
    TComponent* read = CreateComponentFromText(
        "object Image1: TTestImage\n"
        "  Picture.Resource = 'QUADRANTS_JPG'\n"
        "end\n");
    auto* image = dynamic_cast<TTestImage*>(read);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(image->Picture()->Graphic()), nullptr);
    EXPECT_EQ(image->Picture()->Width(), 64);
    // The text written equals the text read: a picture that still matches its resource is stored
    // by name, without its data.
    EXPECT_EQ(WriteComponentToText(image), "object Image1: TTestImage\n  Picture.Resource = 'QUADRANTS_JPG'\nend\n");

    // Drawn on, the picture is no longer the resource: its data are written instead.
    image->Picture()->Bitmap()->SetSize(3, 2);
    // The last pixel of a 3 x 2 bitmap, so reading it back checks the width, the height and the
    // place of the pixel.
    image->Picture()->Bitmap()->Canvas()->SetPixels(2, 1, clYellow);
    const std::string written = WriteComponentToText(image);
    EXPECT_NE(written.find("Picture.Data = {"), std::string::npos) << written;
    EXPECT_EQ(written.find("Resource"), std::string::npos) << written;
    image->Free();

    TComponent* again = CreateComponentFromText(written);
    auto* copy = dynamic_cast<TTestImage*>(again);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(dynamic_cast<TBitmap*>(copy->Picture()->Graphic()), nullptr);
    EXPECT_EQ(copy->Picture()->Width(), 3);
    EXPECT_EQ(copy->Picture()->Bitmap()->Canvas()->Pixels(2, 1), clYellow);
    copy->Free();

    // With no graphic neither Picture.Resource nor Picture.Data is written, leaving just the empty
    // object.
    TTestImage empty(nullptr);
    empty.SetName("Empty");
    EXPECT_EQ(WriteComponentToText(&empty), "object Empty: TTestImage\nend\n");

    struct {
        const char* Text;
        const char* Reason;
    } const bad[] = {
        {"object Image1: TTestImage\n  Picture.Resource = 'PICTURE99'\nend\n", "Resource 'PICTURE99' not found"},
        {"object Image1: TTestImage\n  Picture.Data = { 05544E6F6E65 }\nend\n", "Unknown picture kind TNone"},
        {"object Image1: TTestImage\n  Picture.Data = { 0A544A504547496D616765FFD8FF00 }\nend\n", "JPEG error"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.Text);
        try {
            // Free runs only if the text was wrongly accepted; it keeps the component from leaking
            // in that case.
            CreateComponentFromText(c.Text)->Free();
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_NE(error.Message().find(c.Reason), std::string::npos) << error.Message();
            // The error raised by the picture arrives as an EReadError which keeps the reason and
            // adds the property it happened in.
            EXPECT_NE(error.Message().find("Picture."), std::string::npos) << error.Message();
        }
    }
}

TEST(Picture, ADamagedResourceStillOpensItsFormAndReportsOnceWhenDrawn)
{
    // Both resources exist but cannot be read as a picture. That is treated differently from a
    // missing one such as PICTURE99, which makes reading the description fail.
    struct {
        const char* Resource;
        const char* Reason;
    } const damaged[] = {{"CUT_JPG", "JPEG error"}, {"NOT_A_PICTURE", "no picture of a known kind"}};
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.Resource);
        const std::string text = std::string("object Image1: TTestImage\n  Picture.Resource = '") + c.Resource + "'\nend\n";
        TComponent* read = CreateComponentFromText(text);
        auto* image = dynamic_cast<TTestImage*>(read);
        ASSERT_NE(image, nullptr);
        // The form opens with a graphic in place of the damaged one. It has no size, yet it does
        // not count as empty, and the picture keeps the resource name, so writing the form again
        // loses nothing.
        TGraphic* graphic = image->Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->Width(), 0);
        EXPECT_FALSE(graphic->Empty()) << "it must be drawn to be reported";
        EXPECT_EQ(WriteComponentToText(image), text) << "still stored as the resource";

        // The blue background tells an untouched pixel from a drawn one when (8,8) is read below.
        TTestSurface surface(16, 16, RGB(0, 0, 255));
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        try {
            canvas.StretchDraw(Rect(0, 0, 16, 16), graphic);
            ADD_FAILURE() << "the first drawing did not report the damage";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(error.Message().find(c.Reason), std::string::npos) << error.Message();
            EXPECT_NE(error.Message().find(c.Resource), std::string::npos) << error.Message();
        }
        // A window paints again and again, so after the first report the drawing must pass in
        // silence.
        EXPECT_NO_THROW(canvas.StretchDraw(Rect(0, 0, 16, 16), graphic)) << "reported once";
        EXPECT_EQ(surface.Pixel(8, 8), RGB(0, 0, 255)) << "nothing drawn";
        canvas.SetHandle(nullptr);
        image->Free();
    }
}

TEST(Icon, TheProgramIconLoadsAndDrawsScaled)
{
    TIcon icon;
    EXPECT_TRUE(icon.Empty());
    icon.LoadFromResourceName(Program(), "MAINICON");
    EXPECT_FALSE(icon.Empty());
    EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));

    TTestSurface surface(64, 64, RGB(0, 0, 255));
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    // Stretched over the whole surface: a red pixel at (63,63) shows that the icon fills the
    // rectangle, not just its natural size.
    canvas.StretchDraw(Rect(0, 0, 64, 64), &icon);
    EXPECT_EQ(surface.Pixel(32, 32), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(63, 63), RGB(255, 0, 0));

    TIcon copy;
    copy.Assign(&icon);
    // Separate handles let each icon be freed without pulling the image away from the other.
    EXPECT_NE(copy.Handle(), icon.Handle());
    EXPECT_EQ(copy.Width(), icon.Width());
    EXPECT_THROW(icon.SetWidth(16), EInvalidGraphicOperation);
    EXPECT_THROW(icon.LoadFromResourceName(Program(), "NOICON"), EInvalidGraphic);
    EXPECT_THROW(icon.SaveToData(), EInvalidGraphicOperation) << "a resource icon has no file";
}

TEST(Icon, IcoFilesLoadAndSaveAsTheyAre)
{
    const std::vector<std::uint8_t> file = TestResource("ICON_ICO");
    TIcon icon;
    icon.LoadFromData(file);
    EXPECT_EQ(icon.Width(), 32) << "the image nearest the system's icon size";
    // The file comes back byte for byte, because the icon keeps the data it was loaded from
    // instead of building a new file from its handle.
    EXPECT_EQ(icon.SaveToData(), file);

    TPicture picture;
    picture.LoadFromResourceName(Program(), "ICON_ICO");
    EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);

    // The third byte is the type in the file's header: 2 for cursors, 1 for icons. The data on the
    // next line have the right type and announce one image, but stop after 2 of the 16 bytes of
    // its directory entry.
    EXPECT_THROW(icon.LoadFromData({0, 0, 2, 0, 1, 0}), EInvalidGraphic) << "a cursor directory";
    EXPECT_THROW(icon.LoadFromData({0, 0, 1, 0, 1, 0, 16, 16}), EInvalidGraphic) << "cut short";
    EXPECT_EQ(icon.Width(), 32) << "unchanged";

    // ReleaseHandle hands the ownership to the caller: the icon is empty afterwards, and the test
    // has to destroy the handle itself. That DestroyIcon succeeds shows the handle was still
    // alive.
    HICON released = icon.ReleaseHandle();
    EXPECT_TRUE(icon.Empty());
    EXPECT_TRUE(DestroyIcon(released));
}
