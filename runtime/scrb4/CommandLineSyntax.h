#pragma once
// The syntax of a saver's command line (see CommandLine.h), without asking the system about
// the windows it names: what the host build fuzzes.
#include "runtime/scrb4/ScrMode.h"

struct TScrSwitch {
  // smSFull, smSPMain, smCRegular or smPasswordChange; smNone for no usable switch.
  TScrMode Mode = smNone;
  // A switch letter was given (smCRegular without one: no arguments at all).
  bool Given = false;
  // What follows the letter, spaces and colons skipped; points into the text read.
  const char* Argument = "";
  // "/p scrprev": the preview-host tool is asked for its window.
  bool Scrprev = false;
};

// Reads the switch of a whole command line, program path included.
TScrSwitch ReadScrSwitch(const char* commandLine);

// A leading integer as C's %i reads it: optional sign, decimal, 0x hexadecimal or 0 octal;
// the rest of the text is ignored. False when the text does not start with one.
bool ReadWindowNumber(const char* text, long long* number);
