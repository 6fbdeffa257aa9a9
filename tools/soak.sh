#!/usr/bin/env bash
# The long robustness run, on demand: the soak of the full-screen saver for an hour and every
# generated case of the robustness suite at ten times the count ./test.sh tries, in the test
# suite's set-up (a scratch Wine prefix, an Xvfb of its own without a display).
#   tools/soak.sh [SECONDS] [test program arguments]
#   SECONDS, or SKYVANE_SOAK_SECONDS   length of the soak (default 3600)
#   SKYVANE_ROBUST_SCALE               multiplies the generated cases (default 10)
# For example, the soak alone for ten minutes: tools/soak.sh 600 --gtest_filter=Soak.*
# The soak prints its figures (memory, GDI handles and windows at the start, after the
# warm-up and at the end); the whole output also goes to $SKYVANE_BUILD/soak.log.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  SKYVANE_SOAK_SECONDS=$1
  shift
fi
export SKYVANE_SOAK_SECONDS=${SKYVANE_SOAK_SECONDS:-3600}
export SKYVANE_ROBUST_SCALE=${SKYVANE_ROBUST_SCALE:-10}
build_project --target robustness
start_display
use_scratch_prefix
cd "$SKYVANE_BUILD/bin"
say "soak of ${SKYVANE_SOAK_SECONDS} s, generated cases x${SKYVANE_ROBUST_SCALE}"
wine ./robustness.exe "$@" 2>&1 | tee "$SKYVANE_BUILD/soak.log"
exit "${PIPESTATUS[0]}"
