#!/usr/bin/env bash
# bench/saver.sh [skyvane|deepfield]: runs the real saver (default Skyvane.scr) /s with the
# default settings at 1024 x 768 (Xvfb of its own, scratch Wine prefix) and reports:
#   - the CPU seconds used by the saver's process and by the X server in 10 s, as Linux sees them;
#   - the time from the start of the process to its first full frame on the screen, beside the
#     same time for a bare full-screen window (SaverProbe window) started the same way;
#     (Deepfield's field never stands still, so it has no such frame and the figure is left out);
#   - the GDI objects its class library holds and its windows, after the first picture and after
#     a whole cycle of the fifteen pictures (Wine's GetGuiResources answers 0: SaverProbe asks);
#   - its peak resident memory after 10 s and over the whole cycle (Deepfield: the same 31 s).
# SKYVANE_BENCH_SAVER: another build of the saver to measure (default: the tests' build), for
# example the release build.
set -euo pipefail
source "$(dirname "$0")/../tools/scripts/common.sh"

name=Skyvane window_class=TSaverForm
case "${1:-skyvane}" in
  skyvane) ;;
  deepfield) name=Deepfield window_class=TDeepfieldForm ;;
  *) die "usage: bench/saver.sh [skyvane|deepfield]" ;;
esac
saver=${SKYVANE_BENCH_SAVER:-$SKYVANE_BUILD/bin/$name.scr}
probe=$SKYVANE_BUILD/bin/SaverProbe.exe
if [ ! -f "$saver" ] || [ ! -f "$probe" ]; then build_project --target "$name" --target SaverProbe; fi
unset DISPLAY
start_display
use_scratch_prefix

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
first_frame() { sed -n 's/^first-frame-ms //p' "$1" 2>/dev/null | tr -d '\r'; }
objects() { wine "$probe" objects "$window_class" | tr -d '\r'; }

if [ "$name" = Skyvane ]; then
  # A bare window first, started as the saver will be.
  wine "$probe" frame "$(winepath -w "$probe")" window >"$SKYVANE_SCRATCH/bare.txt"  # ends with it
  bare=$(first_frame "$SKYVANE_SCRATCH/bare.txt")
  [ -n "$bare" ] || die "the bare window showed no frame: $(cat "$SKYVANE_SCRATCH/bare.txt")"
  wine "$probe" frame "$(winepath -w "$saver")" /s >"$SKYVANE_SCRATCH/frame.txt" &
else
  bare=
  wine "$saver" /s &
fi
probe_pid=$!
pid=
for _ in $(seq 1 1200); do
  # The saver's own process: named after it (not the wine launcher, not the probe), in this
  # prefix (others may run a Skyvane.scr of their own on the machine).
  pid=$({ pgrep -x "$(basename "$saver" | cut -c1-15)" || true; } | while read -r p; do
          tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$p"
        done | head -n1 || true)
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || die "the saver did not start"
first=
if [ -n "$bare" ]; then
  for _ in $(seq 1 1200); do
    [ -n "$(first_frame "$SKYVANE_SCRATCH/frame.txt")" ] || ! kill -0 "$probe_pid" 2>/dev/null && break
    sleep 0.05
  done
  first=$(first_frame "$SKYVANE_SCRATCH/frame.txt")
  [ -n "$first" ] || die "the saver showed no frame: $(cat "$SKYVANE_SCRATCH/frame.txt")"
else
  for _ in $(seq 1 200); do
    wine "$probe" objects "$window_class" 2>/dev/null | grep -q '^gdi=' && break
    sleep 0.1
  done
fi
sleep 1  # the first picture shown and settled
objects_first=$(objects)
hz=$(getconf CLK_TCK)
s0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$SKYVANE_XVFB_PID")
sleep 10
s1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$SKYVANE_XVFB_PID")
after10=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
sleep 21  # the rest of the cycle: fifteen pictures of 2 s
objects_cycle=$(objects)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
awk -v s="$((s1 - s0))" -v x="$((x1 - x0))" -v hz="$hz" -v first="$first" -v bare="$bare" -v peak="$peak" \
    -v after10="$after10" -v o1="$objects_first" -v o2="$objects_cycle" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" -v name="$(basename "$saver")" 'BEGIN {
  printf "%s /s, 10 s at 1024 x 768, load %s\n", name, load
  printf "  CPU, saver process:      %.2f s\n", s / hz
  printf "  CPU, X server:           %.2f s\n", x / hz
  printf "  CPU, together:           %.2f s per 10 s\n", (s + x) / hz
  if (bare != "") printf "  first full frame:        %d ms after the start (bare window %d ms: %+d ms)\n", first, bare, first - bare
  printf "  objects:                 %s after the first picture, %s after a cycle\n", o1, o2
  printf "  peak resident memory:    %.1f MB after 10 s, %.1f MB after a cycle\n", after10 / 1024, peak / 1024
}'
