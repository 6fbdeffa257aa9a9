/*
 * Provides the form, host window and fixture of the preview tests. While a test runs,
 * ScrTerminateProc is EndLoop, which counts the request and ends the application's loop. Soon
 * stores an action that RunSoon carries out from a timer message inside that loop. The counters
 * are static, so the fixture clears them at the start of each test.
 */
#include "PreviewTestSupport.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

namespace previewtest {

TPreviewTestForm::TPreviewTestForm(TComponent* owner) : TScrForm(owner, 0)
{
    SetColor(static_cast<TColor>(kPreviewColor));
    ++made;
    last = this;
}

TPreviewTestForm::~TPreviewTestForm()
{
    ++freed;
    // A newer form may have taken the place already and must keep it.
    if (last == this) last = nullptr;
}

void TPreviewTestForm::Paint()
{
    TScrForm::Paint();
    // A client area of 200 by 160 gives a radius of 40.
    const int r = std::min(ClientWidth(), ClientHeight()) / 4;
    const int cx = ClientWidth() / 2, cy = ClientHeight() / 2;
    Canvas()->Brush()->SetColor(static_cast<TColor>(kPreviewDiscColor));
    Canvas()->Pen()->SetColor(static_cast<TColor>(kPreviewDiscColor));
    Canvas()->Ellipse(cx - r, cy - r, cx + r, cy + r);
}

TClass TPreviewTestForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TPreviewTestForm, TScrForm>("TPreviewTestForm").Build();
    return meta;
}

namespace {
const bool gRegistered = (RegisterClasses({TPreviewTestForm::StaticClass()}), true);

void EndLoop()
{
    ++PreviewTest::terminations;
    Application->Terminate();
}

VOID CALLBACK RunSoon(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed, and the action must run once.
    KillTimer(nullptr, timer);
    if (PreviewTest::soon) {
        auto action = PreviewTest::soon;
        // Emptied before the call, so that the action may itself call Soon.
        PreviewTest::soon = nullptr;
        action();
    }
}
}  // namespace

HostWindow::HostWindow(RECT place)
{
    FWindow = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_CAPTION | WS_VISIBLE, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow()
{
    // Some tests destroy the host themselves.
    if (IsWindow(FWindow)) DestroyWindow(FWindow);
}

SIZE HostWindow::WindowSize() const { return SizeOf(FWindow); }
SIZE HostWindow::ClientSize() const { return ClientSizeOf(FWindow); }

SIZE SizeOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE ClientSizeOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    // A client rectangle starts at 0, 0, so its far corner is its size.
    return {r.right, r.bottom};
}

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

PreviewTest::PreviewTest() : FEndLoop(ScrTerminateProc, EndLoop)
{
    terminations = 0;
    soon = nullptr;
    TPreviewTestForm::made = TPreviewTestForm::freed = 0;
}

PreviewTest::~PreviewTest()
{
    // A request to end that no loop took is not left for the next test.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    Application->ResetTerminated();
    soon = nullptr;
}

void PreviewTest::Soon(void (*action)())
{
    soon = action;
    // Without a window Windows chooses the timer's id and hands it to RunSoon.
    SetTimer(nullptr, 0, 50, RunSoon);
}

}  // namespace previewtest
