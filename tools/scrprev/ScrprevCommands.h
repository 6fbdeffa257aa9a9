#pragma once
// The commands of Scrprev's "Saver" menu. Other programs (tests, scripts) may send them as
// WM_COMMAND to its main window: the numbers are part of the tool's interface.
enum ScrprevCommand : unsigned {
  cmdPreview = 100,  // restart the preview in a fresh screen window ("<saver> /p <screen>")
  cmdFullScreen,     // "<saver> /s"
  cmdSettings,       // "<saver> /c:<main window>"
  cmdPassword,       // "<saver> /a <main window>"
  cmdChoose,         // choose the saver in a file dialog, then restart the preview
  cmdExit,
};
