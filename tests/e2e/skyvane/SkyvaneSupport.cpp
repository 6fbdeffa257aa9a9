/*
 * Starts a saver, finds its windows and reads back what they show, so that tests can judge it from
 * outside. Screen captures and scaled pictures both pass through a Surface and come out as Pixels
 * with the top byte cleared, which makes them directly comparable. Agreement and ShownPicture tell
 * which picture is on the screen; FindLetters then needs that picture at the capture's size to
 * separate letters from background, and LettersShift compares two of its results. The saver runs
 * in a process of its own, so waiting for its windows means polling through WaitUntil, with null
 * when none turned up.
 */
#include "SkyvaneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JPEG.h"
#include "tests/support/Screenshots.h"

namespace skyvane_e2e {

namespace {

// A 32-bit top-down DIB selected into a memory DC, read back as Pixels.
class Surface {
public:
    Surface(int width, int height) : FWidth(width), FHeight(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory; with 32-bit pixels the rows have no
        // padding either, so Read can index with y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &FBits, nullptr, 0);
        FOld = SelectObject(FDC, FBitmap);
    }
    ~Surface()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    HDC DC() const { return FDC; }
    Pixels Read() const
    {
        // GDI may still hold drawing calls in a batch; without the flush the bits read below could
        // lack them.
        GdiFlush();
        Pixels pixels(FWidth, FHeight);
        // The top byte of a 32-bit DIB pixel carries no colour, and GDI may leave anything there.
        // Masking it off lets FindLetters compare with a plain 0x00RRGGBB value.
        const auto* bits = static_cast<const std::uint32_t*>(FBits);
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) pixels.At(x, y) = bits[static_cast<size_t>(y) * FWidth + x] & 0xFFFFFF;
        return pixels;
    }

private:
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    void* FBits = nullptr;
};

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// The channels are judged one by one, not by their sum: at tolerance 24, 0x101010 and 0x281010 are
// near (0x28 - 0x10 = 24), while 0x291010 is not.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

std::vector<std::uint8_t> PictureBytes(int number)
{
    // Opened as a data file, the saver is only mapped for its resources; none of its code runs in
    // the test process.
    HMODULE saver = LoadLibraryExA(SkyvanePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!saver) throw std::runtime_error("Skyvane.scr cannot be opened");
    char name[8];
    // Picture 7 becomes "SKY07". The buffer has room for four digits and the terminator.
    wsprintfA(name, "SKY%02d", number);
    std::vector<std::uint8_t> bytes;
    if (HRSRC resource = FindResourceA(saver, name, MAKEINTRESOURCEA(10))) {
        HGLOBAL data = LoadResource(saver, resource);
        const auto* start = static_cast<const std::uint8_t*>(LockResource(data));
        // The bytes are copied because the resource memory belongs to the mapped file and goes
        // away with FreeLibrary.
        bytes.assign(start, start + SizeofResource(saver, resource));
    }
    FreeLibrary(saver);
    // A missing resource and an empty one both end here, after the library has been released.
    if (bytes.empty()) throw std::runtime_error(std::string("Skyvane.scr holds no picture ") + name);
    return bytes;
}

}  // namespace

std::string SkyvanePath() { return SaverFilePath("Skyvane"); }

std::string SaverFilePath(const std::string& saver) { return testsupport::ProgramFolder() + "\\" + saver + ".scr"; }

void DeleteSettingsKey(const std::string& saver)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Drowsel\\" + saver).c_str());
}

SkyvaneRun::SkyvaneRun(const std::string& arguments, const std::string& saver)
    : FProcess(SaverFilePath(saver), arguments)
{
}

// Polls until a visible top-level window of the class appears, the process ends or the time of
// WaitUntil runs out. Stopping when the process ends keeps a failed start from costing the whole
// wait; the caller gets null in both cases.
HWND SkyvaneRun::WaitForWindow(const std::string& className) const
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND window : Windows())
            if (IsWindowVisible(window) && testsupport::WindowClassName(window) == className) found = window;
        return found != nullptr || !Running();
    });
    return found;
}

bool Pixels::Save(const std::string& path) const { return testsupport::SavePixelsImage(FData, FWidth, FHeight, path); }

// Right and bottom are exclusive: {10, 20, 110, 70} gives 100 x 50 pixels, and pixel (0, 0) of the
// result is screen point (10, 20).
Pixels CaptureRect(const RECT& area)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    Surface surface(w, h);
    HDC screen = GetDC(nullptr);
    BitBlt(surface.DC(), 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return surface.Read();
}

Pixels CaptureScreen()
{
    return CaptureRect({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

Pixels SaverPicture(int number)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(PictureBytes(number));
    TBitmap* bitmap = jpeg.Bitmap();
    Pixels pixels(bitmap->Width(), bitmap->Height());
    for (int y = 0; y < pixels.Height(); ++y) {
        const std::uint8_t* row = bitmap->ScanLine(y);
        // The decoded rows hold three bytes per pixel, blue first: the bytes 10 20 30 (hex) become
        // 0x302010.
        for (int x = 0; x < pixels.Width(); ++x)
            pixels.At(x, y) = row[x * 3] | (row[x * 3 + 1] << 8) | (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16);
    }
    return pixels;
}

Pixels ScaledPicture(int number, int width, int height)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(PictureBytes(number));
    TBitmap* bitmap = jpeg.Bitmap();
    Surface surface(width, height);
    // COLORONCOLOR drops or repeats pixels instead of blending them, so each result pixel is a
    // colour that the picture itself holds.
    SetStretchBltMode(surface.DC(), COLORONCOLOR);
    StretchBlt(surface.DC(), 0, 0, width, height, bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(),
               SRCCOPY);
    return surface.Read();
}

double Agreement(const Pixels& a, const Pixels& b, int step, int tolerance)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 0.0;
    int agree = 0, total = 0;
    // Sampling starts half a step in, which keeps the points off the edges: 64 x 48 at step 16 is
    // sampled at x 8, 24, 40, 56 and y 8, 24, 40, twelve points in all.
    for (int y = step / 2; y < a.Height(); y += step)
        for (int x = step / 2; x < a.Width(); x += step) {
            ++total;
            if (Near(a.At(x, y), b.At(x, y), tolerance)) ++agree;
        }
    // An image too small to hold a single sample point counts as no agreement.
    return total ? static_cast<double>(agree) / total : 0.0;
}

int ShownPicture(const Pixels& capture, const std::vector<Pixels>& pictures, double threshold)
{
    int best = 0;
    // Starting at the threshold makes one comparison do both jobs: with 0.85, agreements of 0.90
    // and 0.87 give picture 1, and 0.80 alone gives 0. On a tie the later picture wins.
    double bestAgreement = threshold;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const double agreement = Agreement(capture, pictures[i]);
        if (agreement >= bestAgreement) {
            bestAgreement = agreement;
            // The answer is the place in the list counted from 1, not the picture's number in the
            // saver, unless the list holds the pictures in order from the first.
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

Letters FindLetters(const Pixels& capture, const Pixels& picture, std::uint32_t color)
{
    Letters letters;
    // The bounds start inside out, so the first pixel found sets all four sides. When none is
    // found they stay that way, and callers should look at points first.
    letters.bounds = {capture.Width(), capture.Height(), -1, -1};
    for (int y = 0; y < capture.Height(); ++y)
        for (int x = 0; x < capture.Width(); ++x) {
            // The capture must match exactly, while the picture is ruled out with a margin: for
            // white, a spot whose picture channels are all 215 or more is skipped, since it could
            // be background. The picture is read at the capture's coordinates and must be at least
            // as large.
            if (capture.At(x, y) != color || Near(picture.At(x, y), color, 40)) continue;
            letters.points.push_back({x, y});
            letters.bounds.left = std::min<LONG>(letters.bounds.left, x);
            letters.bounds.top = std::min<LONG>(letters.bounds.top, y);
            // The right and bottom sides lie one past the last pixel: a single pixel at (5, 7) has
            // the bounds {5, 7, 6, 8}.
            letters.bounds.right = std::max<LONG>(letters.bounds.right, x + 1);
            letters.bounds.bottom = std::max<LONG>(letters.bounds.bottom, y + 1);
        }
    return letters;
}

POINT LettersShift(const Letters& before, const Letters& after, int range)
{
    std::set<std::pair<LONG, LONG>> target;
    for (const POINT& p : after.points) target.insert({p.x, p.y});
    // The bounds give a first guess, which is off when an outer letter pixel is seen in only one
    // capture. With left sides 100 and 130 and a range of 24, dx runs from 6 to 54.
    const LONG baseX = after.bounds.left - before.bounds.left, baseY = after.bounds.top - before.bounds.top;
    POINT best{baseX, baseY};
    size_t bestCount = 0;
    for (LONG dy = baseY - range; dy <= baseY + range; ++dy)
        for (LONG dx = baseX - range; dx <= baseX + range; ++dx) {
            size_t count = 0;
            // A set holds a point once at most, so each lookup adds 0 or 1 and the sum is the
            // number of letter pixels that land on a letter pixel.
            for (const POINT& p : before.points) count += target.count({p.x + dx, p.y + dy});
            // Only a strictly better count replaces the best, so the first of equal shifts stays,
            // and the shift of the bounds is returned when nothing overlaps.
            if (count > bestCount) {
                bestCount = count;
                best = {dx, dy};
            }
        }
    return best;
}

SIZE TextSize(const std::string& text, const char* face, int height, bool bold, bool italic)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell; callers pass the sign they mean.
    HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size;
}

std::string ScreenshotPath(const std::string& name)
{
    std::string folder = testsupport::ProgramFolder();
    folder.erase(folder.find_last_of("\\/"));  // the build folder
    folder += "\\screenshots";
    // The call fails when the folder is already there, which does no harm, so its result is not
    // looked at.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    // The condition is tested before the time, so it gets a last look after the final sleep: 100
    // ms means tests at 0, 50 and 100. Only the sleeps are counted, not the time the condition
    // itself takes.
    for (DWORD waited = 0; !condition(); waited += 50) {
        if (waited >= milliseconds) return false;
        Sleep(50);
    }
    return true;
}

std::vector<HWND> Descendants(HWND root, const std::string& className)
{
    struct Search {
        std::string className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        root,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (testsupport::WindowClassName(window) == s->className) s->found.push_back(window);
            // TRUE keeps the enumeration going to the end. EnumChildWindows visits grandchildren
            // by itself, so no recursion is needed.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ControlText(HWND window)
{
    char text[512] = {};
    // The timeout keeps a hung saver from hanging the test; the zeroed buffer then yields an empty
    // text. Longer texts are cut to 511 characters.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

HWND ChildWithText(HWND root, const std::string& className, const std::string& text)
{
    for (HWND window : Descendants(root, className))
        if (ControlText(window) == text) return window;
    return nullptr;
}

HWND WaitForOptions(const SkyvaneRun& run, const std::string& dialogClass, const std::string& saverClass)
{
    HWND dialog = run.WaitForWindow(dialogClass);
    if (!dialog) return nullptr;
    // The child windows are listed afresh at each poll, since the saver's form may be created
    // after the dialog is already visible.
    const bool previewShown = WaitUntil([&] {
        for (HWND form : Descendants(dialog, saverClass))
            if (IsWindowVisible(form)) return true;
        return false;
    });
    // A missing preview marks the test as failed but does not stop it: the dialog is still
    // returned, so the caller can go on and close it.
    EXPECT_TRUE(previewShown) << "the monitor shows the saver";
    return dialog;
}

void PostKey(HWND window, WPARAM key)
{
    PostMessageA(window, WM_KEYDOWN, key, 1);
    // The top two bits say that the key was down before and is now being released, as in a real
    // WM_KEYUP. Both messages are posted, so the function returns before the window has handled
    // them.
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

}  // namespace skyvane_e2e
