#pragma once
// What the preview tests share: a preview form that counts its lives, a host window of the
// test's own, and a saver control whose requests to end the run end the preview's loop.
#include <windows.h>

#include <string>

#include "ScrControlTestSupport.h"
#include "runtime/scrb4/ScrForm.h"

namespace previewtest {

// Made without a stored design; paints its area in kPreviewColor with a disc of
// kPreviewDiscColor in the middle.
class TPreviewTestForm : public TScrForm {
public:
    explicit TPreviewTestForm(TComponent* owner);
    ~TPreviewTestForm() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    static inline int made = 0;
    static inline int freed = 0;
    static inline TPreviewTestForm* last = nullptr;

protected:
    void Paint() override;
};
inline constexpr COLORREF kPreviewColor = RGB(0, 160, 120);
inline constexpr COLORREF kPreviewDiscColor = RGB(255, 210, 60);

// A top-level window of this program for a preview to live in, with a frame, so that its
// window and client rectangles differ. Destroyed at the end unless it is gone already.
class HostWindow {
public:
    explicit HostWindow(RECT place);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Handle() const { return FWindow; }
    SIZE WindowSize() const;
    SIZE ClientSize() const;

private:
    HWND FWindow;
};

SIZE SizeOf(HWND window);
SIZE ClientSizeOf(HWND window);
std::string ClassOf(HWND window);

// A saver control (ControlTest) whose requests to end the run also end the application's
// loop, as they do in a run; the loop is made ready again afterwards.
class PreviewTest : public scrb4test::ControlTest {
public:
    // Requests to end the run so far, and the action Soon() waits to run.
    static inline int terminations = 0;
    static inline void (*soon)() = nullptr;

protected:
    PreviewTest();
    ~PreviewTest() override;

    // The components the control owns: the proxies of the previews that are running.
    int Proxies() const { return FControl->ComponentCount(); }
    // Runs `action` from the message loop once PerformPreview's loop is running.
    static void Soon(void (*action)());
    static inline HWND hostToDestroy = nullptr;

private:
    scrb4test::Replace<TScrTerminateProc> FEndLoop;
};

}  // namespace previewtest
