#pragma once
// The saver mode of a run (from the command line) and of every saver window the runtime
// creates.
#include <cstdint>
#include <string>

enum TScrMode : std::uint8_t {
  smNone = 0,            // no usable switch: the run ends
  smSaver = 1,           // names the saver group; never produced
  smSFull = 2,           // s: the full-screen saver
  smSPreview = 3,        // names the preview group; never produced
  smSPConfig = 4,        // live preview inside the program's own options dialog
  smSPMain = 5,          // p, l: live preview inside another program's window
  smConfig = 6,          // names the configuration group; never produced
  smCRegular = 7,        // c or no arguments: the options dialog
  smCActive = 8,         // the options dialog over the running saver
  smAbout = 9,           // the about dialog
  smPasswordChange = 10, // a: the password-change dialog
  smPasswordVerify = 11, // the password-verification dialog
};

// The member's name ("smSFull"); "sm_????" for a value outside the enumeration.
std::string ScrModeName(TScrMode mode);
