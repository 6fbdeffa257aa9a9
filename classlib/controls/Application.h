#pragma once
// TApplication and its one instance, Application: the program's hidden top-level window (the
// owner of every form), the main form, the message loop, termination and the standard
// exception message box.
//
// A program:
//   Application->Initialize();
//   Application->SetTitle("Skyvane");
//   Application->CreateForm(TMainForm::StaticClass(), MainForm);
//   Application->Run();
//   DoneApplication();   // frees the forms and modules while the library is whole

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "classlib/controls/HintTip.h"
#include "classlib/controls/Messages.h"
#include "classlib/core/Component.h"
#include "classlib/core/MetaClass.h"

class TCustomForm;
class TIcon;

using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Makes the application's window and registers the common controls.
    void Initialize();

    // The title of the application's window (the name in the taskbar); by default the
    // program's file name without extension.
    std::string Title() const;
    void SetTitle(const std::string& value);

    // The hidden top-level window that owns the forms; made on first use.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // The application icon: at first the program's icon resource "MAINICON" (empty when the
    // program has none). Changing it changes the application window's icon.
    TIcon* Icon();
    void SetIcon(TIcon* icon);
    // The icon's handle, or the system's application icon while Icon is empty.
    HICON IconHandle();

    // The first TForm created by CreateForm (a data module is not one).
    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // Creates a form or data module of `formClass` owned by the application. `reference`
    // holds the new object from the moment its construction begins (code run while the
    // description is read may use it) and is null again if the construction fails.
    template <class T>
    void CreateForm(TClass formClass, T*& reference)
    {
        static_assert(std::is_base_of_v<TComponent, T>, "CreateForm makes components");
        CheckFormClass(formClass, T::StaticClass());
        TComponent* created = CreateFormInstance(
            formClass, [&reference](TComponent* component) { reference = static_cast<T*>(component); });
        reference = dynamic_cast<T*>(created);
    }
    template <class T>
    void CreateForm(TClass formClass, T** reference)
    {
        CreateForm(formClass, *reference);
    }

    // Runs the message loop until Terminate (only with a main form, which it shows first when
    // ShowMainForm).
    void Run();
    // Handles one message, waiting for one when none is queued (after Idle).
    void HandleMessage();
    // What the application does when its queue runs empty: gives back the window DCs that
    // controls took to draw outside their painting.
    void Idle();
    // Handles every message that is queued now.
    void ProcessMessages();
    // Asks the loops to end: posts the quit message. Terminated becomes true when a loop takes
    // it from the queue.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // For test programs that run several loops in one process: forget an earlier termination.
    void ResetTerminated() { FTerminated = false; }

    // A message box owned by the application's window, the other windows disabled meanwhile.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags = MB_OK);
    // Call inside a catch block: OnException when set, otherwise ShowException.
    void HandleException(TObject* sender);
    // The standard exception box: the message (with a final full stop), the title as caption.
    void ShowException(const std::exception& e);

    TExceptionEvent OnException;
    TMessageEvent OnMessage;

    // Takes one message from the queue and handles it; false when the queue was empty.
    bool ProcessMessage(MSG& msg);
    // The tooltip that shows the hints of the controls under the pointer.
    const THintTip& HintTip() const { return FHintTip; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    static void CheckFormClass(TClass formClass, TClass expected);
    TComponent* CreateFormInstance(TClass formClass, std::function<void(TComponent*)> assign);
    bool IsKeyMsg(MSG& msg);
    bool TypeWideCharacter(const MSG& msg);

    HWND FHandle = nullptr;
    TIcon* FIcon = nullptr;
    THintTip FHintTip;
    void IconChanged(TObject* sender);
    std::string FTitle;
    TCustomForm* FMainForm = nullptr;
    bool FShowMainForm = true;
    bool FTerminated = false;
    std::function<void(TComponent*)> FPendingReference;
};

extern TApplication* Application;

// Frees the application's forms and modules (last created first) and its window.
void DoneApplication();
