#!/usr/bin/env bash
# The slideshow's own benchmark: the real Skyvane.scr /s beside a floor program, in one run, at
# one or more screen sizes (each in an Xvfb of its own and a scratch Wine prefix).
#
#   bench/saver.sh [skyvane|deepfield] [all | WxH ...]
#                           the saver (default skyvane) and the screen sizes (default 1024x768;
#                           all: 1024x768 1920x1080 3840x2160)
#
#   SKYVANE_BENCH_SAVER     another build of the saver (default: the tests' build), for example
#                           the release build: tools/scripts/build-release prints its path
#   SKYVANE_BENCH_RUNS      runs of each program at each size; each figure is the median (3)
#   SKYVANE_BENCH_MOVING    when set, also the floor with a greeting-sized rectangle of its
#                           picture copied to the window at every 25 ms step (FloorSaver
#                           --moving): the least a moving greeting costs the window system.
#                           Deepfield is always measured beside the floor that changes two
#                           pixels at opposite corners every 40 ms (FloorSaver --spread):
#                           under Wine the least a step costs that changes the whole screen
#   SKYVANE_BENCH_FONT      the greeting's stored font, for example the large greeting
#                           '0,-2147483640,72,"Courier New",0,"style Bold Italic "' (default:
#                           the setting's default)
#
# The floor (FloorSaver.exe, built beside the saver) is a bare full-screen window with the same
# two timers, which decodes the first picture, stretches it once to the screen, draws it once
# and then nothing. For each program, as Linux sees them: CPU seconds in 10 s of the program,
# of the X server and of the wine server; peak resident memory (over a whole cycle of the
# pictures for the saver); the time from the start of the process to its first full frame on
# the screen (SaverProbe samples three blocks of the screen every ~10 ms; Deepfield's field never
# stands still, so it has no first frame to time and its settling is given 2 s). For the saver also:
# the longest gap between two steps of the greeting over the cycle, and the GDI objects its
# class library holds and its windows after the first picture and after the cycle.
set -euo pipefail
source "$(dirname "$0")/../tools/scripts/common.sh"

name=Skyvane window_class=TSaverForm
case "${1:-}" in
  skyvane) shift ;;
  deepfield) name=Deepfield window_class=TDeepfieldForm; shift ;;
esac
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1024x768)
[ "${sizes[0]}" = all ] && sizes=(1024x768 1920x1080 3840x2160)
runs=${SKYVANE_BENCH_RUNS:-3}
saver=${SKYVANE_BENCH_SAVER:-$SKYVANE_BUILD/bin/$name.scr}
probe=$SKYVANE_BUILD/bin/SaverProbe.exe
floor=$SKYVANE_BUILD/bin/FloorSaver.exe
picture=$SKYVANE_ROOT/savers/skyvane/resources/pictures/sky01.jpg
if [ ! -f "$saver" ] || [ ! -f "$probe" ] || [ ! -f "$floor" ]; then
  build_project --target "$name" --target SaverProbe --target FloorSaver
fi

if [ ${#sizes[@]} -gt 1 ]; then
  # One X server and prefix a size: Wine takes the screen's size when its desktop starts.
  for size in "${sizes[@]}"; do "$0" "${name,,}" "$size"; done
  exit 0
fi
[[ ${sizes[0]} =~ ^[0-9]+x[0-9]+$ ]] || die "a screen size is WIDTHxHEIGHT, not '${sizes[0]}'"
export SKYVANE_SCREEN=${sizes[0]}
unset DISPLAY
start_display
use_scratch_prefix
if [ -n "${SKYVANE_BENCH_FONT:-}" ]; then
  wine reg add "HKCU\\Software\\Drowsel\\$name" /v Font /t REG_SZ /d "$SKYVANE_BENCH_FONT" /f >/dev/null 2>&1 ||
    die "cannot store the greeting's font"
fi
hz=$(getconf CLK_TCK)
results=$SKYVANE_SCRATCH/results.txt
: >"$results"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
first_frame() { sed -n 's/^first-frame-ms //p' "$1" 2>/dev/null | tr -d '\r'; }
# The process of that name running in this prefix (others may run a program of the same name).
pid_in_prefix() {
  { pgrep -x "$(echo "$1" | cut -c1-15)" || true; } | while read -r p; do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done | head -n1 || true
}
wait_for_pid() {
  local pid=
  for _ in $(seq 1 1200); do
    pid=$(pid_in_prefix "$1")
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || die "$1 did not start"
  echo "$pid"
}
wait_for_frame() {  # the probe's output file, the probe's pid
  for _ in $(seq 1 1200); do
    [ -n "$(first_frame "$1")" ] || ! kill -0 "$2" 2>/dev/null && break
    sleep 0.05
  done
  [ -n "$(first_frame "$1")" ] || die "no first frame: $(cat "$1")"
}
server=$(pid_in_prefix wineserver64)
[ -n "$server" ] || server=$(pid_in_prefix wineserver)
[ -n "$server" ] || die "no wine server for this prefix"

# Starts the program through the probe, waits for its first frame and settling, and records
# "name first cpu_own cpu_x cpu_server peak" (CPU in ticks over 10 s, peak in kB) plus, for
# the saver, "gap objects_first objects_cycle".
measure() {
  local role=$1 program=$2 exe; shift 2
  exe=$(basename "$program")
  local still=true  # a program whose first frame stays put long enough to be timed
  [ "$window_class" = TDeepfieldForm ] && [ "$role" = saver ] && still=false
  if ! $still; then
    wine "$program" "$@" &
  else
    wine "$probe" frame "$(winepath -w "$program")" "$@" >"$SKYVANE_SCRATCH/frame.txt" &
  fi
  local probe_pid=$! pid
  pid=$(wait_for_pid "$exe")
  if ! $still; then
    echo "first-frame-ms 0" >"$SKYVANE_SCRATCH/frame.txt"
    sleep 2
  else
    wait_for_frame "$SKYVANE_SCRATCH/frame.txt" "$probe_pid"
    sleep 1  # the first picture shown and settled
  fi
  local objects_first= gap=- objects_cycle=
  if [ "$role" = saver ]; then
    objects_first=$(wine "$probe" objects "$window_class" | tr -d '\r' | tr ' ' ',')
    wine "$probe" gap "$window_class" >/dev/null  # counts from here
  fi
  local s0 x0 w0 s1 x1 w1
  s0=$(ticks "$pid"); x0=$(ticks "$SKYVANE_XVFB_PID"); w0=$(ticks "$server")
  sleep 10
  s1=$(ticks "$pid"); x1=$(ticks "$SKYVANE_XVFB_PID"); w1=$(ticks "$server")
  if [ "$role" = saver ]; then
    sleep 21  # the rest of the cycle: fifteen pictures of 2 s
    gap=$(wine "$probe" gap "$window_class" | tr -d '\r' | sed -n 's/^longest-gap-ms //p')
    objects_cycle=$(wine "$probe" objects "$window_class" | tr -d '\r' | tr ' ' ',')
  fi
  echo "$role $(first_frame "$SKYVANE_SCRATCH/frame.txt") $((s1 - s0)) $((x1 - x0)) $((w1 - w0))" \
       "$(peak_kb "$pid") $gap $objects_first $objects_cycle" >>"$results"
  kill "$pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  sleep 1
}

# The floor that also draws, at the least, what the saver must change at every step.
drawing=
[ -n "${SKYVANE_BENCH_MOVING:-}" ] && drawing=--moving
[ "$window_class" = TDeepfieldForm ] && drawing=--spread
for _ in $(seq 1 "$runs"); do
  measure floor "$floor" "$(winepath -w "$picture")"
  [ -n "$drawing" ] && measure moving "$floor" "$(winepath -w "$picture")" "$drawing"
  measure saver "$saver" /s
done

width=${SKYVANE_SCREEN%x*}; height=${SKYVANE_SCREEN#*x}
awk -v hz="$hz" -v size="$SKYVANE_SCREEN" -v surface="$((width * height * 4))" -v runs="$runs" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" -v name="$(basename "$saver")" -v font="${SKYVANE_BENCH_FONT:-}" '
function median(list, n,    i, j, t, v) {
  split(list, v, " ")
  for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
  return v[int((n + 1) / 2)]
}
{ n[$1]++; first[$1] = first[$1] " " $2; own[$1] = own[$1] " " $3; x[$1] = x[$1] " " $4
  srv[$1] = srv[$1] " " $5; all[$1] = all[$1] " " ($3 + $4 + $5); peak[$1] = peak[$1] " " $6
  if ($1 == "saver") { gap = gap " " $7; o1 = $8; o2 = $9 } }
END {
  printf "%s /s at %s%s, median of %d, load %s\n", name, size, font == "" ? "" : " (font " font ")", runs, load
  printf "  %-34s %10s %10s %12s%s\n", "", "saver", "floor", "difference", n["moving"] ? "  drawing floor" : ""
  for (k = 0; k < 4; k++) {
    label = k == 0 ? "CPU per 10 s: program" : k == 1 ? "CPU per 10 s: X server" : k == 2 ? "CPU per 10 s: wine server" : "CPU per 10 s: together"
    a = k == 0 ? own["saver"] : k == 1 ? x["saver"] : k == 2 ? srv["saver"] : all["saver"]
    b = k == 0 ? own["floor"] : k == 1 ? x["floor"] : k == 2 ? srv["floor"] : all["floor"]
    c = k == 0 ? own["moving"] : k == 1 ? x["moving"] : k == 2 ? srv["moving"] : all["moving"]
    sa = median(a, n["saver"]) / hz; fa = median(b, n["floor"]) / hz
    printf "  %-34s %9.2fs %9.2fs %+11.2fs", label, sa, fa, sa - fa
    if (n["moving"]) printf " %12.2fs", median(c, n["moving"]) / hz
    printf "\n"
  }
  sp = median(peak["saver"], n["saver"]) / 1024; fp = median(peak["floor"], n["floor"]) / 1024
  printf "  %-34s %8.1fMB %8.1fMB %+10.1fMB\n", "peak resident memory", sp, fp, sp - fp
  printf "  %-34s %8.1fMB (the window surface %.1f MB + %.1f MB)\n", "  the saver against its goal", sp, surface / 1048576, sp - surface / 1048576
  sf = median(first["saver"], n["saver"]); ff = median(first["floor"], n["floor"])
  printf "  %-34s %8dms %8dms %+10dms\n", "first full frame after the start", sf, ff, sf - ff
  printf "  %-34s %8dms\n", "longest gap between greeting steps", median(gap, n["saver"])
  printf "  %-34s %s after the first picture, %s after a cycle\n", "objects (saver)", o1, o2
}' "$results"
