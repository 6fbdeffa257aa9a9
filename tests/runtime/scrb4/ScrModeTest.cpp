/*
 * Checks that ScrModeName names the modes 0 to 11 and answers one placeholder for values beyond
 * them.
 */
#include "runtime/scrb4/ScrMode.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrModeName, NamesEveryModeAndFlagsOthers) {
  // Indexed by the mode's number, from smNone at 0 to smPasswordVerify at 11.
  const char* const names[] = {"smNone",   "smSaver",    "smSFull",   "smSPreview", "smSPConfig",       "smSPMain",
                               "smConfig", "smCRegular", "smCActive", "smAbout",    "smPasswordChange",
                               "smPasswordVerify"};
  for (int mode = 0; mode < 12; ++mode) EXPECT_EQ(ScrModeName(static_cast<TScrMode>(mode)), names[mode]);
  EXPECT_EQ(ScrModeName(static_cast<TScrMode>(12)), "sm_????");
  EXPECT_EQ(ScrModeName(static_cast<TScrMode>(255)), "sm_????");
}

}  // namespace
