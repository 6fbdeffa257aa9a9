#!/usr/bin/env bash
# Runs the real Skyvane.scr /s with the default settings at 1024 x 768 for 10 seconds (Xvfb of
# its own, scratch Wine prefix) and reports, as Linux sees them: the CPU seconds used by the
# saver's process and by the X server in those 10 s, the time from the process start to its
# first visible window, and the saver's peak resident memory over a whole cycle of the fifteen
# pictures (30 s).
# SKYVANE_BENCH_SAVER: another build of the saver to measure (default: the tests' build).
set -euo pipefail
source "$(dirname "$0")/../tools/scripts/common.sh"

saver=${SKYVANE_BENCH_SAVER:-$SKYVANE_BUILD/bin/Skyvane.scr}
[ -f "$saver" ] || build_project --target Skyvane
unset DISPLAY
start_display
use_scratch_prefix

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
viewable() {
  xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
}

start=$(date +%s.%N)
wine "$saver" /s &
pid=
for _ in $(seq 1 600); do
  pid=$(pgrep -f "$(basename "$saver" | sed 's/\./\\./g') /s" | while read -r p; do [ "$(cat /proc/$p/comm)" != wine ] && echo "$p"; done | head -n1)
  [ -n "$(viewable)" ] && [ -n "$pid" ] && break
  sleep 0.05
done
first=$(date +%s.%N)
[ -n "$pid" ] || die "the saver did not start"
sleep 1  # the first picture is decoded and drawn
hz=$(getconf CLK_TCK)
s0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$SKYVANE_XVFB_PID")
sleep 10
s1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$SKYVANE_XVFB_PID")
after10=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
sleep 21  # the rest of the cycle
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
awk -v s="$((s1 - s0))" -v x="$((x1 - x0))" -v hz="$hz" -v a="$start" -v b="$first" -v peak="$peak" -v after10="$after10" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "Skyvane.scr /s, 10 s at 1024 x 768, load %s\n", load
  printf "  CPU, saver process:      %.2f s\n", s / hz
  printf "  CPU, X server:           %.2f s\n", x / hz
  printf "  CPU, together:           %.2f s per 10 s\n", (s + x) / hz
  printf "  first visible window:    %.0f ms after the start\n", (b - a) * 1000
  printf "  peak resident memory:    %.1f MB after 10 s, %.1f MB after a cycle\n", after10 / 1024, peak / 1024
}'
