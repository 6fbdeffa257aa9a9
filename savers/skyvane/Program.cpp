// The program's entry point: the application, its settings module (whose saver control runs
// the mode the command line asks for) and its about box, then the message loop.
#include <windows.h>

#include <exception>

#include "savers/skyvane/Main.h"
#include "savers/skyvane/SaverErrors.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::exception_ptr escaped;
    try {
        Application->Initialize();
        Application->SetTitle("Skyvane");
        RouteSaverErrorsToTrace();
        Application->CreateForm(TMainForm::StaticClass(), MainForm);
        Application->CreateForm(TAboutBox::StaticClass(), AboutBox);  // hidden until asked for
        Application->Run();
    } catch (...) {
        // No box: over a full-screen saver or inside a preview nobody would see it.
        escaped = std::current_exception();
    }
    if (escaped) TraceEscapedError(escaped);
    DoneApplication();
    return 0;
}
