#!/usr/bin/env bash
# tools/fuzz-coverage.sh: which lines of the readers of outside input the fuzz corpora reach.
# Builds the host build once more with source coverage (build/host-coverage), runs every fuzz
# target once over its corpus and prints llvm-cov's report of the readers' sources (lines and
# branches per file); the merged profile stays in build/host-coverage/fuzz.profdata.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

SKYVANE_HOST_BUILD=$SKYVANE_ROOT/build/host-coverage
build_host
cmake -S "$SKYVANE_ROOT/host" -B "$SKYVANE_HOST_BUILD" -DSKYVANE_HOST_COVERAGE=ON >/dev/null
cmake --build "$SKYVANE_HOST_BUILD" || die "coverage build failed"

profiles=$SKYVANE_HOST_BUILD/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
export ASAN_OPTIONS=detect_leaks=0
for source in "$SKYVANE_ROOT"/fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  fuzzer=$SKYVANE_HOST_BUILD/bin/fuzz_$target
  LLVM_PROFILE_FILE="$profiles/$target.profraw" "$fuzzer" -runs=0 "$SKYVANE_ROOT/fuzz/corpus/$target" >/dev/null 2>&1 ||
    die "$target failed on its corpus"
  objects+=(-object "$fuzzer")
done
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$SKYVANE_HOST_BUILD/fuzz.profdata"
cd "$SKYVANE_ROOT"
llvm-cov-14 report "${objects[@]:1}" -instr-profile="$SKYVANE_HOST_BUILD/fuzz.profdata" \
            classlib/core/FormParser.cpp classlib/core/FormReader.cpp classlib/core/FormReaderValues.cpp \
            classlib/core/FormWriter.cpp classlib/core/ClassRegistry.cpp classlib/core/Strings.cpp \
            classlib/core/StringList.cpp classlib/core/Conversions.cpp classlib/graphics/JpegDecoder.cpp \
            runtime/values/StoredForms.cpp runtime/scrb4/CommandLineSyntax.cpp
