#!/usr/bin/env bash
# Builds Skyvane and runs every test under Wine, in a scratch Wine prefix and, without a
# display, inside an Xvfb of its own. Installs whatever it needs on the first run.
# First the host build's tests run (the readers of outside input on Linux under ASan and
# UBSan, and each fuzz target over its corpus for a few seconds), then the Windows ones.
# Arguments go to both ctest runs (for example: ./test.sh -R classlib).
set -euo pipefail
source "$(dirname "$0")/tools/scripts/common.sh"

build_project
build_host

host_failed=0
( cd "$SKYVANE_HOST_BUILD" && ctest --output-on-failure --timeout 600 "$@" ) || host_failed=1

# Tests check afterwards that the user's own prefix was left alone.
user_prefix=${WINEPREFIX:-$HOME/.wine}
export SKYVANE_USER_PREFIX=$user_prefix
export SKYVANE_USER_PREFIX_STAMP=$("$SKYVANE_ROOT/tools/scripts/prefix-stamp" "$user_prefix")

start_display
use_scratch_prefix

cd "$SKYVANE_BUILD"
ctest --output-on-failure --timeout 600 "$@"
[ "$host_failed" -eq 0 ] || die "host build tests failed (see above)"
