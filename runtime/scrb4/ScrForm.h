#pragma once
// TScrForm: the window that shows the saver, full screen or as a live preview. In full
// screen it watches mouse buttons, movement, keys, deactivation and system commands (also
// in the child windows created on it), turns each into a pending action, and carries the
// action out when its private message, posted to itself, arrives: closing the saver (after
// the password, when one is needed) or opening the active configuration dialog over it. It
// ignores movement for a moment after its start and after a display change, hides the
// pointer, and refuses every way of closing it other than its own.
#include <windows.h>

#include <cstdint>

#include "runtime/scrb4/ScrBase.h"

enum TScrAction : std::uint8_t { saNone = 0, saClose = 1, saActiveConfig = 2 };

// The private message: wParam carries the action, lParam is 0.
inline constexpr const char* kScrPrivateMessageName = "Drowsel_msg";
// Window properties of a watched child: its previous window procedure, and the saver form.
inline constexpr const char* kScrChildWatchWndProcProp = "ScrChildWatchWndproc";
inline constexpr const char* kScrChildWatchRootProp = "ScrChildWatchRoot";
// How long movement is not examined after a display change, and how many moves are
// swallowed after that.
inline constexpr DWORD kScrDisplayChangeQuietMs = 3000;
inline constexpr int kScrDisplayChangeSwallowedMoves = 4;

class TScrForm : public TScrBase {
public:
    explicit TScrForm(TComponent* owner);
    TScrForm(TComponent* owner, int dummy);
    ~TScrForm() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;
    bool CloseQuery() override;
    // Releases the full-screen form when CloseQuery agrees; otherwise nothing. The saver's own
    // close action comes here; a WM_CLOSE that a preview receives closes it as any form closes.
    virtual void Close();

    // Entry for messages of watched child windows; false: handled, do not pass on.
    virtual bool ChildWindowProc(HWND window, TMessage& message);
    // Posts the pending action unless a message of this form is still being handled.
    virtual void DoScrAction();
    // The input rules of the form and its watched children; false: handled, do not pass on.
    virtual bool CommonWndProc(HWND window, TMessage& message);
    // Called after each input-related message; does nothing here.
    virtual void GenScrAction(TMessage& message);
    virtual void ActiveConfig(int x, int y, bool centre);
    virtual bool TestRequirePassword();
    virtual bool VerifyPassword();
    // Asked before a child's message is examined; `control` is the library's control of the
    // child window, or null.
    virtual bool HandleChildMessageQuery(TWinControl* control, HWND window, TMessage& message);
    virtual void ScrBeginDialog();
    virtual void ScrEndDialog(bool result);

    // Starts or ends the watching of a child window (event: WM_CREATE or WM_DESTROY).
    void ParentNotifyCheck(unsigned event, HWND child);

    UINT ScrMessage() const { return FScrMsg; }
    TScrAction PendingAction() const { return FPendingAction; }
    bool InDialog() const { return FInDialog; }
    POINT StartPos() const { return FStartPos; }
    DWORD CreateTick() const { return FCreateTick; }
    DWORD IgnoreUntil() const { return FIgnoreUntil; }
    int IgnoreMoves() const { return FIgnoreMoves; }

protected:
    void CreateHandle() override;

    bool FInDialog = false;
    bool FInWndProc = false;
    POINT FStartPos{};
    DWORD FCreateTick = 0;
    DWORD FIgnoreUntil = 0;
    int FIgnoreMoves = 1;
    int FConfigX = 0;
    int FConfigY = 0;
    bool FConfigCentre = false;
    TScrAction FPendingAction = saNone;
    bool FReleased = false;
    UINT FScrMsg;

private:
    // Whether this full-screen form reacts to input now.
    bool TakesInput() const;
    bool HasActiveConfigClass() const;
    void HandlePrivateMessage(TMessage& message);
    void MouseMoved();
    // Gives the children this form still watches their own procedure back and forgets the
    // form in them: a child that outlives the form (moved to another parent) must not call it.
    void ReleaseWatchedChildren();
};

// The window procedure of every watched child window.
LRESULT CALLBACK ScrChildWatchWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
