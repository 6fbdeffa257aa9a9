#pragma once
// The project name that stands for "<project>" in the registry paths of settings values: the
// application's title ("Skyvane" once the program has set it). A program may install its own
// function here; otherwise the application object's title is used, and before there is one,
// the name of the program file without its folder and extension.

#include <string>

using TScrProjectNameProc = std::string (*)();
extern TScrProjectNameProc ScrProjectNameProc;

std::string ScrProjectName();
// The program file's name without folder and extension ("Skyvane" for ...\Skyvane.scr).
std::string ScrModuleBaseName();
