// Deepfield.scr's entry point: the runtime starts the application with the settings module.
#include "Deepfield.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ScrRunProgram("Deepfield", Settings); }
