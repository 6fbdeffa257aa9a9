/*
 * Walks one pointer over the command line: past the program path, then an optional dash and slash,
 * one switch letter and its argument. Nothing is copied, so the caller's text must outlive a
 * non-empty Argument.
 */
#include "runtime/scrb4/CommandLineSyntax.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* SkipSpacesAndColons(const char* at) {
  while (*at == ' ' || *at == ':') ++at;
  return at;
}

bool IsScrprevName(const char* argument) {
  return std::strcmp(argument, "scrprev") == 0 || std::strcmp(argument, "ScrPrev") == 0 ||
         std::strcmp(argument, "SCRPREV") == 0;
}

}  // namespace

bool ReadWindowNumber(const char* text, long long* number) {
  char* end = nullptr;
  *number = std::strtoll(text, &end, 0);
  // No digits leave end at text; "0x1F4" gives 500.
  return end != text;
}

TScrSwitch ReadScrSwitch(const char* commandLine) {
  TScrSwitch result;
  const char* at = commandLine;
  if (*at == '"') {
    at = std::strchr(at + 1, '"');
    // An unclosed quote yields smNone, not the options dialog.
    if (!at) return result;
    ++at;
  } else {
    while (*at != '\0' && *at != ' ') ++at;
  }
  while (*at == ' ') ++at;
  if (*at == '\0') {
    result.Mode = smCRegular;
    return result;
  }
  if (*at == '-') ++at;
  if (*at == '/') ++at;

  // At the terminator the step is 0, so the argument never starts beyond the text.
  result.Argument = SkipSpacesAndColons(at + (*at != '\0' ? 1 : 0));
  // Only one letter counts: "/settings" reads as "/s".
  switch (*at) {
    case 'p':
    case 'P':
    case 'l':
    case 'L':
      if (*result.Argument == '\0') break;
      result.Mode = smSPMain;
      result.Scrprev = IsScrprevName(result.Argument);
      break;
    case 'c':
    case 'C':
      result.Mode = smCRegular;
      break;
    case 's':
    case 'S':
      result.Mode = smSFull;
      break;
    case 'a':
    case 'A':
      result.Mode = smPasswordChange;
      break;
    default:
      break;
  }
  result.Given = result.Mode != smNone;
  if (result.Mode == smNone) result.Argument = "";
  return result;
}
