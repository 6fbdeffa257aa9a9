#!/usr/bin/env bash
# Builds the benchmarks and runs them under Wine with the test suite's set-up: a scratch
# Wine prefix and, without a display, an Xvfb of its own (1024 x 768). Prints a table of
# the results and keeps it in build/bench/results.txt. Arguments choose the groups
# (startup, picture, frame, field, dialog); without any all run. Takes about a minute.
set -euo pipefail
source "$(dirname "$0")/../tools/scripts/common.sh"

build_project --target skyvane_bench
start_display
use_scratch_prefix

results=$SKYVANE_ROOT/build/bench/results.txt
mkdir -p "$(dirname "$results")"
output=$SKYVANE_SCRATCH/results.txt
# Other work on the machine shows in the figures: the load average says how much there was.
echo "Skyvane benchmarks, $(date '+%Y-%m-%d %H:%M'), $(nproc) cores, $(wine --version)," \
     "load $(cut -d' ' -f1-3 /proc/loadavg)" >"$output"
status=0
wine "$SKYVANE_BUILD/bin/SkyvaneBench.exe" "$@" | tr -d '\r' >>"$output" || status=$?
cat "$output"
cp "$output" "$results"
say "results kept in $results"
exit "$status"
