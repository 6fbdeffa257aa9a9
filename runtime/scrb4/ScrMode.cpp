/*
 * Looks a mode's name up by its numeric value, so the table must list the names in the
 * enumeration's order without gaps.
 */
#include "runtime/scrb4/ScrMode.h"

#include <array>

std::string ScrModeName(TScrMode mode) {
  static constexpr std::array<const char*, 12> names = {
      "smNone",     "smSaver",    "smSFull",   "smSPreview", "smSPConfig",       "smSPMain",
      "smConfig",   "smCRegular", "smCActive", "smAbout",    "smPasswordChange", "smPasswordVerify"};
  const auto index = static_cast<std::size_t>(mode);
  return index < names.size() ? names[index] : "sm_????";
}
