/*
 * Copies pixels off the screen and writes them as BMP files. SaveWindowImage chains the two
 * halves: the window's rectangle goes to ScreenPixels, and its result, with the same width and
 * height, to SavePixelsImage. Since the source is the screen and not the window, whatever covers
 * the window is in the picture too.
 */
#include "tests/support/Screenshots.h"

#include <fstream>

namespace testsupport {

std::string ScreenshotPath(const std::string& name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Two cuts take C:\out\bin\test.exe to C:\out\bin and then to C:\out.
    folder.erase(folder.find_last_of("\\/"));  // .../bin
    folder.erase(folder.find_last_of("\\/"));  // the build folder
    folder += "\\screenshots";
    // The result is ignored because the call also fails when the folder is already there.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name;
}

std::vector<std::uint32_t> ScreenPixels(const RECT& area)
{
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    // An area without width or height ends here, before any GDI object is made.
    if (pixels.empty()) return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height asks for rows top down, the order the callers get.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    // GDI may batch drawing, so the copy has to be finished before the bits are read directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // At 32 bits a pixel rows have no padding, so one index runs through both buffers. The unused
    // top byte is cleared so that equal colours compare equal.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0xFFFFFF;
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool SavePixelsImage(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path)
{
    // A BMP file's rows go bottom up, three bytes a pixel, each row padded to four bytes.
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    // With width 5 a row has 15 bytes of colour and a stride of 16; the zero fill supplies the
    // padding byte.
    std::vector<char> rows(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The caller must pass at least width * height pixels; nothing here checks it.
            const std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // Flips the rows: with height 3, row 0 of the picture lands in row 2 of the file.
            char* at = &rows[static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3];
            // The file wants blue, green, red, which is the pixel's bytes from the lowest up.
            at[0] = static_cast<char>(p & 0xFF);
            at[1] = static_cast<char>((p >> 8) & 0xFF);
            at[2] = static_cast<char>((p >> 16) & 0xFF);
        }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    // A file that failed to open also ends here as false, since writes to a failed stream do
    // nothing.
    return out.good();
}

bool SaveWindowImage(HWND window, const std::string& path)
{
    RECT r{};
    GetWindowRect(window, &r);
    return SavePixelsImage(ScreenPixels(r), r.right - r.left, r.bottom - r.top, path);
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    HDC screen = GetDC(nullptr);
    // A COLORREF keeps red in its lowest byte, the reverse of ScreenPixels: pure red is 0x0000FF
    // here and 0xFF0000 there.
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace testsupport
