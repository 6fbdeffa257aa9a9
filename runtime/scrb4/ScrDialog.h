#pragma once
// TScrDialog: the base of every dialog of the saver runtime. Configuration dialogs get an
// about item on their system menu; while a full-screen saver runs, a dialog is not
// deactivated by other programs' windows; a password dialog brings itself to the
// foreground; the borderless active configuration dialog can be dragged by its body; OK is
// refused while a notifying edit holds an invalid text; and ShowModalEx runs the dialog and
// then saves the settings (OK) or, over the running saver, takes them back (Cancel).
#include <windows.h>

#include "runtime/scrb4/ScrBase.h"

inline constexpr UINT kScrAboutMenuCommand = 3500;
inline constexpr UINT kScrAboutMenuSeparator = 3501;

class TScrDialog : public TScrBase {
public:
    explicit TScrDialog(TComponent* owner);
    TScrDialog(TComponent* owner, int dummy);
    ~TScrDialog() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void WndProc(TMessage& message) override;
    // Runs the dialog modally over its parent window and returns the modal result.
    virtual TModalResult ShowModalEx();
    bool InShowModal() const { return FInShowModal; }
    // Shows the saver's about box (its own or the runtime's): a dialog's About button binds
    // OnClick = AboutClick in its description and needs no code.
    void AboutClick(TObject* sender);

protected:
    void CreateWnd() override;

private:
    void AddAboutItem();
    void RestoreIcons();
    // Whether `window` belongs to this process (a dialog of ours may take the activation).
    static bool IsFriendlyWindow(HWND window);
    void CheckDialogOkay(const TMessage& message);

    HICON FOldBigIcon = nullptr;
    HICON FOldSmallIcon = nullptr;
    bool FInShowModal = false;
};

// An options dialog that needs no code of its own: every control is bound in its description,
// and the About button binds AboutClick. A saver names it in FormConfig.FormClassName and
// stores its dialog's description under this class name ("object ConfigDialog:
// TScrConfigDialog"), as the runtime keeps none.
class TScrConfigDialog : public TScrDialog {
public:
    explicit TScrConfigDialog(TComponent* owner) : TScrDialog(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
