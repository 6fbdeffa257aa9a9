#!/usr/bin/env bash
# ./run.sh [saver] [switches...]: builds a saver (the folder name under savers/, default
# skyvane; for example ./run.sh deepfield /c) and runs it under Wine with the given switches
# (default /s).
# With a display ($DISPLAY) it runs there as a user would. Without one it runs in an Xvfb
# of its own, saves a screenshot of what the saver drew, prints its path and stops it.
# Settings persist between runs in a Wine prefix of their own (or $WINEPREFIX when set).
# SKYVANE_RUN_SECONDS: how long a headless run shows before the screenshot (default 3).
set -euo pipefail
source "$(dirname "$0")/tools/scripts/common.sh"

saver_name=Skyvane
if [ $# -gt 0 ] && [ "${1#/}" = "$1" ] && [ "${1#-}" = "$1" ]; then
  folder=$SKYVANE_ROOT/savers/${1,,}
  [ -f "$folder/CMakeLists.txt" ] || die "no saver named '$1' (the folders of savers/: $(ls "$SKYVANE_ROOT/savers" | grep -v CMakeLists | tr '\n' ' '))"
  saver_name=$(sed -n 's/^add_screen_saver(\([A-Za-z0-9_]*\).*/\1/p' "$folder/CMakeLists.txt")
  [ -n "$saver_name" ] || die "$folder/CMakeLists.txt builds no saver"
  shift
fi
[ $# -gt 0 ] || set -- /s
build_project --target "$saver_name"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
start_display
trap 'stop_wineserver; stop_display' EXIT

if [ -z "${WINEPREFIX:-}" ]; then
  ensure_wine_template
  export WINEPREFIX=$SKYVANE_CACHE/wine-run
  [ -f "$WINEPREFIX/system.reg" ] || clone_wine_prefix "$WINEPREFIX"
fi
saver=$SKYVANE_BUILD/bin/$saver_name.scr

if [ $headless -eq 0 ]; then
  trap - EXIT
  exec wine "$saver" "$@"
fi

# Headless: wait for the first visible window, give the saver time to draw, take a picture.
viewable_windows() {
  xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
}
start=$(date +%s.%N)
wine "$saver" "$@" &
pid=$!
first_window=
for _ in $(seq 1 300); do
  if [ -n "$(viewable_windows)" ]; then first_window=$(date +%s.%N); break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -n "$first_window" ]; then
  say "first window after $(awk -v a="$start" -v b="$first_window" 'BEGIN {printf "%.2f", b - a}') s"
  sleep "${SKYVANE_RUN_SECONDS:-3}"
else
  say "the program showed no window"
fi
shots=$SKYVANE_ROOT/build/screenshots
mkdir -p "$shots"
shot=$shots/run-$(date +%Y%m%d-%H%M%S).png
import -display "$DISPLAY" -window root "$shot"
if kill -0 "$pid" 2>/dev/null; then
  wineserver -k 2>/dev/null || true
fi
wait "$pid" 2>/dev/null || true
echo "screenshot: $shot"
