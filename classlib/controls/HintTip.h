#pragma once
// Hints: while the pointer rests over a control whose ShowHint is on and whose Hint is not
// empty, a tooltip shows the hint beside the pointer. The application passes every mouse
// message of its loop through Relay; one tooltip window serves the whole program.

#include <windows.h>

#include <string>

class THintTip {
public:
    THintTip() = default;
    ~THintTip();
    THintTip(const THintTip&) = delete;
    THintTip& operator=(const THintTip&) = delete;

    void Relay(const MSG& msg);
    // The tooltip window; null until a hint was first needed.
    HWND Handle() const { return FTip; }
    // The hint the tooltip holds for the control under the pointer ("" when there is none).
    const std::string& CurrentHint() const { return FTool.Text; }

private:
    // A hinted area: a rectangle of a window's client area (the control, or a graphic control
    // inside the window) with its text.
    struct TTool {
        HWND Window = nullptr;
        RECT Area{};
        std::string Text;
        bool operator==(const TTool& other) const;
    };
    static TTool ToolAt(HWND window, POINT point);
    void SetTool(const TTool& tool);

    HWND FTip = nullptr;
    TTool FTool;
};
