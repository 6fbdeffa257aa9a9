#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS] [TARGET...]
# Builds the host build (clang, ASan, UBSan, libFuzzer) and runs each fuzz target (default:
# all of them, one after another) for SECONDS (default 600) over its corpus. What a run
# finds that adds coverage is merged into fuzz/corpus/<target>/; a crash, leak, sanitizer
# report or failed check stops that target and leaves its reproducer under
# build/host/fuzz-long/<target>/artifacts/ (fix it, then keep it in the corpus as
# regression-<what>). Each target's log, with its executions and coverage, is kept in
# build/host/fuzz-long/<target>.log.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

seconds=${1:-600}
shift || true
build_host
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(cd "$SKYVANE_ROOT/fuzz" && ls -1 *.cpp | sed 's/\.cpp$//')

long=$SKYVANE_HOST_BUILD/fuzz-long
mkdir -p "$long"

# "N executions in S s, coverage E edges, F features" from a run's log (its last status line
# before the merge).
run_figures() {
  awk '/^Done [0-9]+ runs in/ { runs = $2; secs = $5; done = 1 }
       !done && /cov: [0-9]+ ft: [0-9]+/ { for (i = 1; i < NF; i++) { if ($i == "cov:") e = $(i+1); if ($i == "ft:") f = $(i+1) } }
       END { printf "%s executions in %s s, coverage %s edges, %s features", runs, secs, e, f }' "$1"
}
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for target in "${targets[@]}"; do
  fuzzer=$SKYVANE_HOST_BUILD/bin/fuzz_$target
  [ -x "$fuzzer" ] || die "no fuzz target $target"
  corpus=$SKYVANE_ROOT/fuzz/corpus/$target
  work=$long/$target
  say "fuzzing $target for $seconds s"
  if "$SKYVANE_ROOT/tools/scripts/run-fuzzer" "$fuzzer" "$corpus" "$SKYVANE_ROOT/fuzz/dict/$target.dict" \
       "$work" "$seconds" >"$long/$target.log" 2>&1; then
    "$fuzzer" -merge=1 "$corpus" "$work/new" >>"$long/$target.log" 2>&1
    say "$target: $(run_figures "$long/$target.log"), corpus $(ls "$corpus" | wc -l) inputs"
  else
    failed+=("$target")
    say "$target: FINDING, see $long/$target.log and $work/artifacts/"
  fi
done
[ ${#failed[@]} -eq 0 ] || die "findings in: ${failed[*]}"
