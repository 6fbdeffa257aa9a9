#include "runtime/scrb4/ScrProgram.h"

int ScrRunProgram(const char* title, const std::function<void()>& createForms)
{
    try {
        Application->Initialize();
        Application->SetTitle(title);
        createForms();
        Application->Run();
    } catch (...) {
        // Whatever the mode: a run that cannot start must say so.
        Application->OnException.Clear();
        Application->HandleException(Application);
    }
    DoneApplication();
    return 0;
}
