// The program's entry point: the application, its settings module (whose saver control runs
// the mode the command line asks for) and its about box, then the message loop.
#include <windows.h>

#include "savers/skyvane/Main.h"
#include "savers/skyvane/SaverErrors.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle("Skyvane");
        RouteSaverErrorsToTrace();
        Application->CreateForm(TMainForm::StaticClass(), MainForm);
        Application->CreateForm(TAboutBox::StaticClass(), AboutBox);  // hidden until asked for
        Application->Run();
    } catch (...) {
        // What escapes the start or the loop is shown to the user, whatever the mode.
        Application->OnException.Clear();
        Application->HandleException(Application);
    }
    DoneApplication();
    return 0;
}
