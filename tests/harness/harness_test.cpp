// The set-up every other test relies on: real windows and messages under Wine, the
// registry of the scratch prefix, libjpeg-turbo and the prefix's fonts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Started again with this variable set, the program crashes before any test runs.
constexpr const char* kCrashVariable = "SKYVANE_HARNESS_CRASH";
// A namespace-scope initialiser runs before main, so the crash comes before the test framework
// starts.
const bool gCrashesWhenAsked = [] {
    if (std::getenv(kCrashVariable)) {
        // volatile keeps the compiler from dropping the store through the null pointer.
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return true;
}();

// Global because a window procedure is a plain function with no place for a test's own data; the
// window test clears it before creating its window.
std::vector<UINT> gSeen;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    gSeen.push_back(msg);
    // A value DefWindowProc would not return for this message, so the test can tell that the reply
    // to SendMessage came from here.
    if (msg == WM_APP) return 42;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

bool Saw(UINT msg)
{
    for (UINT m : gSeen)
        if (m == msg) return true;
    return false;
}

TEST(Harness, RealWindowIsCreatedShownAndDestroyedWithItsMessages)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SkyvaneHarnessWindow";
    ASSERT_NE(RegisterClassA(&wc), 0);

    gSeen.clear();
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "harness", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Both messages are sent during CreateWindowExA itself, so they are recorded before any
    // message loop runs.
    EXPECT_TRUE(Saw(WM_NCCREATE));
    EXPECT_TRUE(Saw(WM_CREATE));

    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(Saw(WM_SHOWWINDOW));

    // A posted message arrives through the queue, a sent one directly.
    PostMessageA(hwnd, WM_USER + 7, 0, 0);
    MSG msg;
    // PeekMessage returns at once when the queue is empty, so the loop ends, where GetMessage
    // would block for the next message.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(Saw(WM_USER + 7));
    EXPECT_EQ(SendMessageA(hwnd, WM_APP, 0, 0), 42);

    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_TRUE(Saw(WM_DESTROY));
    EXPECT_TRUE(Saw(WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(hwnd));
    // Possible only once the class has no windows left, and needed so that a repeated run in the
    // same process can register the name again.
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST(Harness, RegistryRoundTripsInTheScratchPrefix)
{
    const char* keyPath = "Software\\SkyvaneHarness";
    HKEY key;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    DWORD number = 0xC0FFEE;
    ASSERT_EQ(
        RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
        ERROR_SUCCESS);
    // The byte E9 lies outside ASCII, so the text also tests that the ANSI registry calls convert
    // it both ways unchanged. The escape ends at the t, which is no hex digit, and sizeof counts
    // the terminator: 15 bytes.
    const char text[] = "Skyvane \xE9toile";
    ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // Reopening by path shows that the values belong to the key and not just to the handle that
    // wrote them.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, readNumber = 0, size = sizeof readNumber;
    ASSERT_EQ(RegQueryValueExA(key, "Number", nullptr, &type, reinterpret_cast<BYTE*>(&readNumber), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(readNumber, number);
    char readText[64] = {};
    // The size is both input and output: the first query left it at 4, too small for the 15 bytes
    // of text, so it is set to the whole buffer again.
    size = sizeof readText;
    ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(readText), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(readText, text);
    RegCloseKey(key);

    // Removes what the test wrote, and the failed open that follows proves the key is really gone.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, keyPath), ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST(Harness, RunsInAScratchPrefixNotTheUsersOwn)
{
    const char* prefix = std::getenv("WINEPREFIX");
    const char* user = std::getenv("SKYVANE_USER_PREFIX");
    // Both variables are needed for the comparison, so a run without them is skipped and not
    // counted as a failure.
    if (!prefix || !user) GTEST_SKIP() << "not running under ./test.sh";
    EXPECT_STRNE(prefix, user);
}

TEST(Harness, ACrashingProgramEndsAtOnceWithoutADebugger)
{
    // A debugger (and its crash dialog) would hold a crashed test program until the test's
    // time-out; without one the crash ends it within seconds, with the exception as its code.
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The child inherits this environment, and the variable makes its initialiser crash. It is
    // cleared right after the start so that processes started later are not affected.
    SetEnvironmentVariableA(kCrashVariable, "1");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The quotes keep a path with spaces in one piece. Should the crash not happen, listing the
    // tests ends the child quickly with another exit code, instead of running this test again
    // inside it.
    std::string commandLine = std::string("\"") + self + "\" --gtest_list_tests";
    const BOOL started = CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
    SetEnvironmentVariableA(kCrashVariable, nullptr);
    // Must come before the handles are used, since a failed start leaves them null.
    ASSERT_TRUE(started);
    const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    // After a time-out the query gives STILL_ACTIVE, so the last check fails as well.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    // Done after the exit code is read, so that the 1 given here cannot replace it. The checks
    // wait until the child is stopped and its handles are closed.
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the crashed program was held";
    EXPECT_EQ(code, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
}

// Rows run from the top without padding, so pixel x, y starts at (y * width + x) * components.
struct DecodedImage {
    int width = 0, height = 0, components = 0;
    std::vector<unsigned char> pixels;
};

// The data must be a readable JPEG, because libjpeg's standard error handler ends the whole
// process on a fatal error.
DecodedImage DecodeJpeg(const unsigned char* data, size_t size)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // Set before the decompressor is created, because creating it can already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default colour space, so the choice of RGB must come after it
    // and before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    DecodedImage image;
    // The output sizes are valid once decompression has started.
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.components = info.output_components;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * image.components);
    // Each read advances output_scanline by the rows delivered, which moves the target row too.
    // Finishing is allowed only after the last row has been read.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &image.pixels[static_cast<size_t>(info.output_scanline) * image.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

TEST(Harness, LibjpegTurboDecodesARealJpeg)
{
    HRSRC found = FindResourceA(nullptr, "QUADRANTS", MAKEINTRESOURCEA(10));  // RT_RCDATA
    ASSERT_NE(found, nullptr);
    // The bytes belong to the running module and stay valid while it is loaded, so nothing is
    // freed.
    auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    DecodedImage image = DecodeJpeg(data, SizeofResource(nullptr, found));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    ASSERT_EQ(image.components, 3);

    // The centre of each 8x8 quadrant keeps its colour through the lossy round trip.
    struct {
        int x, y;
        int r, g, b;
    } const cases[] = {{3, 3, 255, 0, 0}, {12, 3, 0, 255, 0}, {3, 12, 0, 0, 255}, {12, 12, 0, 0, 0}};
    // Pixel 12, 3 starts at byte (3 * 16 + 12) * 3 = 180. Points near the middle of a quadrant
    // stay clear of its edges, where compression mixes neighbouring colours.
    for (const auto& c : cases) {
        const unsigned char* p = &image.pixels[(static_cast<size_t>(c.y) * 16 + c.x) * 3];
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        EXPECT_NEAR(p[0], c.r, 24);
        EXPECT_NEAR(p[1], c.g, 24);
        EXPECT_NEAR(p[2], c.b, 24);
    }
}

TEST(Harness, DialogFontsResolveToRealFaces)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    struct {
        const char* face;
        bool fixed;
    } const cases[] = {{"Courier New", true}, {"MS Sans Serif", false}, {"Tahoma", false}};
    // GDI replaces a missing face without an error, so the font handle proves little. Comparing
    // the widths of four narrow and four wide letters shows whether the face in use is really
    // fixed or proportional.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        // A negative height asks for a character height of 16 without the internal leading.
        HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, c.face);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof face, face);
        SIZE narrow{}, wide{};
        GetTextExtentPoint32A(dc, "iiii", 4, &narrow);
        GetTextExtentPoint32A(dc, "WWWW", 4, &wide);
        // The font is deselected before it is deleted, and the same DC then serves the next face.
        SelectObject(dc, old);
        DeleteObject(font);
        EXPECT_STRNE(face, "") << "no face selected";
        if (c.fixed) {
            EXPECT_EQ(narrow.cx, wide.cx) << c.face << " resolved to proportional face " << face;
        } else {
            EXPECT_LT(narrow.cx, wide.cx) << c.face << " resolved to fixed face " << face;
        }
    }
    DeleteDC(dc);
}

}  // namespace
