#pragma once
// Window messages as the class library passes them around, and the library's own messages:
// component messages (CM_*) that controls perform on each other, and notifications that
// Win32 sends to a parent window and the library reflects to the child control they are
// about (CN_* = CN_BASE + the original message).

#include <windows.h>

#include <cstdint>

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    WORD WParamLo() const { return LOWORD(WParam); }
    WORD WParamHi() const { return HIWORD(WParam); }
    WORD LParamLo() const { return LOWORD(LParam); }
    WORD LParamHi() const { return HIWORD(LParam); }
};

// Component messages, numbered without gaps from CM_BASE.
constexpr UINT CM_BASE = 0xB000;
enum : UINT {
    CM_ACTIVATE = CM_BASE,
    CM_DEACTIVATE,
    CM_GOTFOCUS,
    CM_LOSTFOCUS,
    CM_CANCELMODE,
    CM_DIALOGKEY,           // WParam: virtual key; Result 1 when a control took the key
    CM_DIALOGCHAR,          // WParam: character; Result 1 when a control took it as its accelerator
    CM_FOCUSCHANGED,        // LParam: the control that has the focus now
    CM_PARENTFONTCHANGED,
    CM_PARENTCOLORCHANGED,
    CM_HITTEST,
    CM_VISIBLECHANGED,      // WParam: the new Visible
    CM_ENABLEDCHANGED,
    CM_COLORCHANGED,
    CM_FONTCHANGED,
    CM_CURSORCHANGED,
    CM_CTL3DCHANGED,
    CM_PARENTCTL3DCHANGED,
    CM_TEXTCHANGED,
    CM_MOUSEENTER,
    CM_MOUSELEAVE,
    CM_MENUCHANGED,
    CM_APPKEYDOWN,
    CM_APPSYSCOMMAND,
    CM_BUTTONPRESSED,
    CM_SHOWINGCHANGED,      // the window was shown or hidden (Showing changed)
    CM_ENTER,               // the focus came to this control or into it
    CM_EXIT,                // the focus left this control and everything inside it
    CM_DESIGNHITTEST,
    CM_ICONCHANGED,
    CM_WANTSPECIALKEY,
    CM_INVOKEHELP,
    CM_WINDOWHOOK,
    CM_RELEASE,             // posted by TCustomForm::Release; the form frees itself
    CM_SHOWHINTCHANGED,
    CM_PARENTSHOWHINTCHANGED,
    CM_SYSCOLORCHANGE,
    CM_WININICHANGE,
    CM_FONTCHANGE,
    CM_TIMECHANGE,
    CM_TABSTOPCHANGED,
    CM_UIACTIVATE,
    CM_UIDEACTIVATE,
    CM_DOCWINDOWACTIVATE,
    CM_CONTROLLISTCHANGE,
    CM_GETDATALINK,
    CM_CHILDKEY,
    CM_DRAG,
    CM_HINTSHOW,
    CM_DIALOGHANDLE,
    CM_ISTOOLCONTROL,
    CM_RECREATEWND,
    CM_INVALIDATE,
    CM_SYSFONTCHANGED,
    CM_CONTROLCHANGE,
    CM_CHANGED,
};
static_assert(CM_ENTER == 0xB01A && CM_CHANGED == 0xB037);

// Reflected notifications: what the parent received, delivered to the child it is about.
constexpr UINT CN_BASE = 0xBC00;
enum : UINT {
    CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
    CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
    CN_DELETEITEM = CN_BASE + WM_DELETEITEM,
    CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM,
    CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM,
    CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM,
    CN_NOTIFY = CN_BASE + WM_NOTIFY,
    // Keys: the message loop hands every key message to the control first as CN_*.
    CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
    CN_KEYUP = CN_BASE + WM_KEYUP,
    CN_CHAR = CN_BASE + WM_CHAR,
    CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
    CN_SYSCHAR = CN_BASE + WM_SYSCHAR,
    CN_COMMAND = CN_BASE + WM_COMMAND,
    CN_HSCROLL = CN_BASE + WM_HSCROLL,
    CN_VSCROLL = CN_BASE + WM_VSCROLL,
    CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX,
    CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
    CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX,
    CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN,
    CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG,
    CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR,
    CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC,
    CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY,
};
static_assert(CN_KEYDOWN == 0xBD00);
