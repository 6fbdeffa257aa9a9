#pragma once
// The project name that stands for "<project>" in the registry paths of settings values: the
// application's title. The application layer installs its title here when it exists; until
// then the name of the program file without its folder and extension stands in.

#include <string>

using TScrProjectNameProc = std::string (*)();
extern TScrProjectNameProc ScrProjectNameProc;

std::string ScrProjectName();
// The program file's name without folder and extension ("Skyvane" for ...\Skyvane.scr).
std::string ScrModuleBaseName();
