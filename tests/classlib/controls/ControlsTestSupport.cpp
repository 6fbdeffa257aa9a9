/*
 * Gives the control tests their instruments: controls that note each message in the log behind
 * gLog, and helpers that handle messages, count windows and read pixels. The logging controls
 * write at the top of WndProc, before the inherited handling, so a message stands in the log ahead
 * of those its handling causes. Nothing is recorded while gLog is null. The classes are registered
 * during static initialisation.
 */
#include "ControlsTestSupport.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "classlib/controls/Application.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

TMessageLog* gLog = nullptr;

std::ostream& operator<<(std::ostream& out, const TLogEntry& entry)
{
    // The longest result is "0x" with eight digits and the terminator, 11 bytes. Shorter numbers
    // are padded to four digits, so WM_PAINT reads 0x000F.
    char number[16];
    snprintf(number, sizeof number, "0x%04X", entry.Msg);
    return out << entry.Control << ":" << number;
}

std::vector<TLogEntry> TMessageLog::Only(std::initializer_list<UINT> messages) const
{
    std::vector<TLogEntry> result;
    for (const TLogEntry& entry : FEntries)
        if (std::find(messages.begin(), messages.end(), entry.Msg) != messages.end()) result.push_back(entry);
    return result;
}

// ------------------------------------------------------------------------------- TRecorder

TClass TRecorder::StaticClass()
{
    static const TClass meta = TClassBuilder<TRecorder, TCustomControl>("TRecorder").Build();
    return meta;
}

TRecorder::TRecorder(TComponent* owner) : TCustomControl(owner)
{
    // Adds to the inherited style, so that a recorder can also hold other controls.
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetTabStop(true);
    SetBounds(0, 0, 40, 20);
}

void TRecorder::WndProc(TMessage& message)
{
    if (gLog) gLog->Add(Name(), message.Msg);
    TCustomControl::WndProc(message);
}

void TRecorder::Paint()
{
    // Made for this one paint and deleted below, as nothing else would free it.
    HBRUSH brush = CreateSolidBrush(PaintColor);
    RECT r{0, 0, Width(), Height()};
    FillRect(Canvas()->Handle(), &r, brush);
    DeleteObject(brush);
}

// ---------------------------------------------------------------------------------- TBlock

TClass TBlock::StaticClass()
{
    static const TClass meta = TClassBuilder<TBlock, TGraphicControl>("TBlock").Build();
    return meta;
}

void TBlock::Paint()
{
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

// ----------------------------------------------------------------------------- TTestButton

TClass TTestButton::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestButton, TWinControl>("TTestButton")
                                   .Property("Caption", &TTestButton::Caption, &TTestButton::SetCaption)
                                   .Default("")
                                   .Property("Default", &TTestButton::Default)
                                   .Default(false)
                                   .Property("Cancel", &TTestButton::Cancel)
                                   .Default(false)
                                   .Property("ModalResult", &TTestButton::ModalResult)
                                   .Default(0)
                                   .Build();
    return meta;
}

TTestButton::TTestButton(TComponent* owner) : TWinControl(owner)
{
    // Replaces the inherited style altogether, unlike TRecorder, which adds to it.
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TTestButton::CreateParams(TCreateParams& params)
{
    // The base class fills in the parameters first; the system class and the button style then
    // build on them. Default is read only here, so changing it later does not alter the style of a
    // window that already exists.
    TWinControl::CreateParams(params);
    CreateSubClass(params, "BUTTON");
    params.Style |= Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TTestButton::Click()
{
    // The result is set before the inherited Click, so code run from there finds it in place and
    // can still change it. With mrNone, or outside a form, no result is set.
    if (TCustomForm* form = GetParentForm(this); form && ModalResult != mrNone) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TTestButton::WndProc(TMessage& message)
{
    if (gLog) gLog->Add(Name(), message.Msg);
    TWinControl::WndProc(message);
}

void TTestButton::Dispatch(TMessage& message)
{
    // The three messages below end here, whether or not they lead to a click; the others go on to
    // the base class.
    switch (message.Msg) {
    case CN_COMMAND:
        // The high word carries the notification code. Codes other than BN_CLICKED are dropped.
        if (HIWORD(message.WParam) == BN_CLICKED) Click();
        return;
    case CM_DIALOGKEY:
        // Return presses the button marked Default, Escape the one marked Cancel, and neither does
        // so if the button cannot take the focus. A result of 1 reports the key as used; otherwise
        // the result stays as it came.
        if (((message.WParam == VK_RETURN && Default) || (message.WParam == VK_ESCAPE && Cancel)) && CanFocus()) {
            Click();
            message.Result = 1;
        }
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
            Click();
            message.Result = 1;
        }
        return;
    }
    TWinControl::Dispatch(message);
}

// -------------------------------------------------------------------------- TRecordingForm

TClass TRecordingForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TRecordingForm, TForm>("TRecordingForm").Build();
    return meta;
}

void TRecordingForm::WndProc(TMessage& message)
{
    if (gLog) gLog->Add(Name(), message.Msg);
    TForm::WndProc(message);
}

namespace {
// The constant exists for its initialiser, which does the registering.
const bool gRegistered = [] {
    RegisterClasses({TRecorder::StaticClass(), TBlock::StaticClass(), TTestButton::StaticClass(),
                     TRecordingForm::StaticClass()});
    return true;
}();
}  // namespace

// ---------------------------------------------------------------------------------- helpers

void PumpMessages() { Application->ProcessMessages(); }

bool PumpUntil(const std::function<bool()>& done, int limitMs)
{
    // A steady clock keeps a change of the system time from shortening or stretching the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        // Asks once more at the limit, so a condition that has just come true still counts.
        if (std::chrono::steady_clock::now() > end) return done();
        Application->ProcessMessages();
        // Yields the processor between rounds, so that the wait does not spin.
        Sleep(1);
    }
    return true;
}

int CountThreadWindows()
{
    int count = 0;
    auto countChild = [](HWND, LPARAM param) -> BOOL {
        ++*reinterpret_cast<int*>(param);
        return TRUE;
    };
    // The callbacks are plain function pointers and cannot capture, so the counter and the inner
    // callback travel through the LPARAM.
    struct TContext {
        int* Count;
        WNDENUMPROC Child;
    } context{&count, countChild};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<TContext*>(param);
            ++*c->Count;
            EnumChildWindows(window, c->Child, reinterpret_cast<LPARAM>(c->Count));  // all descendants
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    // Message-only windows (the timers') are no thread's top-level windows.
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) ++count;
    return count;
}

TForm* NewShownForm(int width, int height)
{
    auto* form = new TForm(Application, 0);
    // Without a border the client area is the whole window, so the given width and height are also
    // the client size.
    form->SetBorderStyle(bsNone);
    form->SetBounds(50, 50, width, height);
    form->Show();
    // Paints at once, so that a test can read pixels without handling messages first.
    form->Update();
    return form;
}

COLORREF WindowPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    // Gives CLR_INVALID for a point outside the window's visible area.
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

void Activate(TCustomForm* form)
{
    // The system may refuse the foreground, so the form is also made the thread's active window
    // directly. Messages still waiting are then handled before the test goes on.
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    PumpMessages();
}
