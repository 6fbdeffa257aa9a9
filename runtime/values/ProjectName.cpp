/*
 * Works out the project name afresh at each call, so a function installed or a title set later
 * counts from the next call on.
 */
#include "runtime/values/ProjectName.h"

#include <windows.h>

#include "classlib/controls/Application.h"

TScrProjectNameProc ScrProjectNameProc = nullptr;

std::string ScrModuleBaseName()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, length);
    const auto slash = name.find_last_of("\\/:");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // Cut after the folder, so a dot in a folder name does no harm; "a.b.scr" gives "a.b".
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string ScrProjectName()
{
    if (ScrProjectNameProc) return ScrProjectNameProc();
    return Application ? Application->Title() : ScrModuleBaseName();
}
