#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, runs every test with ctest,
# then runs each fuzzer for a short bounded time when clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."
KOV_WANT_CLANG=0 scripts/deps.sh
BUILD=${KOV_TEST_BUILD:-build-test}
JOBS=${KOV_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"

if command -v clang++ >/dev/null 2>&1 && [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  FBUILD=${KOV_FUZZ_BUILD:-build-fuzz}
  CC=clang CXX=clang++ cmake -S . -B "$FBUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOV_FUZZ=ON \
    -DKOV_GUI=OFF -DKOV_TESTS=OFF -DKOV_BENCH=OFF >/dev/null
  cmake --build "$FBUILD" -j "$JOBS"
  for f in "$FBUILD"/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$FBUILD/corpus/$name"
    mkdir -p "$corpus"
    echo "fuzzing $name for ${KOV_FUZZ_SECONDS:-20} s"
    # A crashing input is kept in the build folder, not in the source tree.
    "$f" -max_total_time="${KOV_FUZZ_SECONDS:-20}" -max_len=200000 -artifact_prefix="$FBUILD/$name-" \
      "$corpus" fuzz/seeds 2>"$FBUILD/$name.log" \
      || { tail -50 "$FBUILD/$name.log"; exit 1; }
  done
  echo "fuzzing: no crash"
else
  echo "fuzzing skipped: clang++ not found"
fi
