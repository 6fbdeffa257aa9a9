#!/usr/bin/env bash
# The long robustness run, on demand: the soak of the full-screen saver for an hour and every
# generated case of the robustness suite at ten times the count ./test.sh tries, in the test
# suite's set-up (a scratch Wine prefix, an Xvfb of its own without a display).
#   SKYVANE_SOAK_SECONDS   length of the soak (default 3600)
#   SKYVANE_ROBUST_SCALE   multiplies the generated cases (default 10)
# Arguments go to the test program (for example --gtest_filter=Soak.*).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

export SKYVANE_SOAK_SECONDS=${SKYVANE_SOAK_SECONDS:-3600}
export SKYVANE_ROBUST_SCALE=${SKYVANE_ROBUST_SCALE:-10}
build_project --target robustness
start_display
use_scratch_prefix
cd "$SKYVANE_BUILD/bin"
wine ./robustness.exe "$@"
