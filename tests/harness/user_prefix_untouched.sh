#!/usr/bin/env bash
# The tests ran in a scratch prefix: the user's own prefix must look as it did before.
set -eu
: "${SKYVANE_USER_PREFIX:?run through ./test.sh}" "${SKYVANE_USER_PREFIX_STAMP:?run through ./test.sh}"
[ "$WINEPREFIX" != "$SKYVANE_USER_PREFIX" ] || { echo "tests ran in the user's own prefix"; exit 1; }
now=$("$(dirname "$0")/../../tools/scripts/prefix-stamp" "$SKYVANE_USER_PREFIX")
if [ "$now" != "$SKYVANE_USER_PREFIX_STAMP" ]; then
  echo "the user's Wine prefix $SKYVANE_USER_PREFIX changed during the test run"
  exit 1
fi
echo "user prefix $SKYVANE_USER_PREFIX unchanged ($now)"
