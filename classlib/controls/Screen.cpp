/*
 * Keeps the application-wide cursor, a table of custom cursors, and lists of the existing forms
 * and data modules. The lists hold plain pointers and delete nothing, so a form or module must be
 * removed before it goes away. Screen measures are asked of the system at each call.
 */
#include "classlib/controls/Screen.h"

#include <algorithm>

#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"

// Created during static initialisation, so static initialisers in other source files cannot count
// on it being set.
TScreen* Screen = new TScreen(nullptr);

TClass TScreen::StaticClass()
{
    static const TClass meta = TClassBuilder<TScreen, TComponent>("TScreen").Build();
    return meta;
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

int TScreen::PixelsPerInch() const
{
    HDC dc = GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}

HCURSOR TScreen::Cursors(TCursor index) const
{
    // Custom cursors come first, so one can replace a standard cursor of the same number.
    if (auto it = FCustomCursors.find(index); it != FCustomCursors.end()) return it->second;
    LPCSTR id;
    switch (index) {
    // A null handle makes ::SetCursor hide the pointer.
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    // crDefault and unknown numbers give the arrow.
    default: id = IDC_ARROW; break;
    }
    return LoadCursorA(nullptr, id);
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor)
{
    // Null drops the entry and brings back the standard cursor; the old handle is not destroyed
    // here.
    if (cursor)
        FCustomCursors[index] = cursor;
    else
        FCustomCursors.erase(index);
}

void TScreen::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    // Stored before any message goes out, so that a handler reading Cursor sees the new value.
    FCursor = value;
    if (value != crDefault) {
        ::SetCursor(Cursors(value));
        return;
    }
    // Back to each window's own cursor: ask the window under the pointer, if it is ours.
    POINT point;
    if (!GetCursorPos(&point)) return;
    HWND window = WindowFromPoint(point);
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return;
    // WM_NCHITTEST takes screen coordinates. Its answer, with a mouse message, forms the lParam of
    // WM_SETCURSOR, as if the mouse had just moved there.
    const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hit, WM_MOUSEMOVE));
}

TCustomForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount())
        throw EListError("Form index out of bounds (" + std::to_string(index) + ")");
    return FForms[static_cast<size_t>(index)];
}

TDataModule* TScreen::DataModules(int index) const
{
    if (index < 0 || index >= DataModuleCount())
        throw EListError("Data module index out of bounds (" + std::to_string(index) + ")");
    return FDataModules[static_cast<size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form)
{
    // Adding a form twice keeps its first place, and so the creation order.
    if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    std::erase(FForms, form);
    if (FActiveForm == form) FActiveForm = nullptr;
    // The active control must still exist here, because its parent form is looked up.
    if (FActiveControl && GetParentForm(FActiveControl) == form) FActiveControl = nullptr;
}

void TScreen::AddDataModule(TDataModule* module)
{
    if (std::find(FDataModules.begin(), FDataModules.end(), module) == FDataModules.end())
        FDataModules.push_back(module);
}

void TScreen::RemoveDataModule(TDataModule* module) { std::erase(FDataModules, module); }
