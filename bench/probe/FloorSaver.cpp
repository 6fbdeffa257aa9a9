// FloorSaver: the least a full-screen slideshow can cost, what bench/saver.sh measures the saver
// beside. A bare full-screen window with the saver's two timers (25 ms and 2 s, doing nothing),
// which decodes its first picture, stretches it once to the screen and draws it once; nothing
// after. Ends at a key or a click.
//
// With --moving it also changes, at every 25 ms tick, a rectangle of the size of the default
// greeting's old and new places (160 x 40 pixels, moving 10 pixels right and down and bouncing
// like it): copied from the screen-sized picture to the window, the least a moving greeting
// can cost the window system and the X server under Wine.
//
// With --spread it changes, at every 40 ms tick (a 25-frame animation's), one pixel at each of
// two opposite corners of the window. Under Wine the window system puts out to the X server the
// one rectangle around everything a step changed, here the whole screen: the least a step
// costs that changes pixels all over the screen, as a field of stars does.
//
//   FloorSaver <picture.jpg> [--moving | --spread]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

HDC gScreenPicture = nullptr;
bool gMoving = false, gSpread = false;
RECT gMoved{0, 0, 160, 40};
int gStepX = 10, gStepY = 10;

// The moving rectangle's next place, bouncing off the window's edges.
void Move(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    if (gMoved.right + gStepX > client.right || gMoved.left + gStepX < 0) gStepX = -gStepX;
    if (gMoved.bottom + gStepY > client.bottom || gMoved.top + gStepY < 0) gStepY = -gStepY;
    OffsetRect(&gMoved, gStepX, gStepY);
    HDC dc = GetDC(window);
    BitBlt(dc, gMoved.left - 10, gMoved.top - 10, 180, 60, gScreenPicture, gMoved.left - 10, gMoved.top - 10, SRCCOPY);
    ReleaseDC(window, dc);
}

// Two pixels, at opposite corners, copied from the picture.
void Spread(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, 1, 1, gScreenPicture, 0, 0, SRCCOPY);
    BitBlt(dc, client.right - 1, client.bottom - 1, 1, 1, gScreenPicture, client.right - 1, client.bottom - 1, SRCCOPY);
    ReleaseDC(window, dc);
}

struct TDecoded {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Bgrx;  // top-down rows of 4 bytes a pixel
};

bool Decode(const char* path, TDecoded& out)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    out.Width = static_cast<int>(info.output_width);
    out.Height = static_cast<int>(info.output_height);
    out.Bgrx.resize(static_cast<size_t>(out.Width) * out.Height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &out.Bgrx[static_cast<size_t>(info.output_scanline) * out.Width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

// The picture stretched once into a screen-sized bitmap, kept for the window's one paint.
void StretchToScreen(const TDecoded& picture, int width, int height)
{
    HDC screen = GetDC(nullptr);
    gScreenPicture = CreateCompatibleDC(screen);
    SelectObject(gScreenPicture, CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetStretchBltMode(gScreenPicture, COLORONCOLOR);
    StretchDIBits(gScreenPicture, 0, 0, width, height, 0, 0, picture.Width, picture.Height, picture.Bgrx.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK FloorWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, gScreenPicture, paint.rcPaint.left, paint.rcPaint.top,
               SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
        if (gMoving && wParam == 1) Move(window);
        if (gSpread && wParam == 1) Spread(window);
        return 0;
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, msg, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TDecoded picture;
    gMoving = argc > 2 && std::strcmp(argv[2], "--moving") == 0;
    gSpread = argc > 2 && std::strcmp(argv[2], "--spread") == 0;
    if (argc < 2 || !Decode(argv[1], picture)) {
        std::printf("usage: FloorSaver <picture.jpg> [--moving | --spread] (a baseline JPEG that can be read)\n");
        return 2;
    }
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    StretchToScreen(picture, width, height);
    picture.Bgrx = {};  // the screen-sized copy is all that is drawn

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = nullptr;
    windowClass.lpszClassName = "FloorSaverWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetTimer(window, 1, gSpread ? 40 : 25, nullptr);
    SetTimer(window, 2, 2000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
