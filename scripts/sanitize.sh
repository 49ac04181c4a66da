#!/usr/bin/env bash
# The sanitizer stages of the test suite, in two more build trees made with
# clang that hold test programs only (no plug-in bundles, tools or benchmarks):
#   asan  build-asan (-DSTOMPKIN_SANITIZE=address,undefined): the whole
#         in-process unit suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz  the same tree: every libFuzzer target for STOMPKIN_FUZZ_SECONDS each
#   tsan  build-tsan (-DSTOMPKIN_SANITIZE=thread): the threading tests under ThreadSanitizer
# Every report stops the program that made it and fails its test.
#   sanitize.sh               all three stages
#   sanitize.sh STAGE...      only these (asan, fuzz, tsan)
# Override the trees with ASAN_BUILD_DIR and TSAN_BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
asan_dir="${ASAN_BUILD_DIR:-$root/build-asan}"
tsan_dir="${TSAN_BUILD_DIR:-$root/build-tsan}"
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(asan fuzz tsan)

started=$SECONDS
elapsed() { local s=$((SECONDS - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
phase() { echo; echo "== [$(elapsed)] $*"; }

wants() {
  local stage
  for stage in "${stages[@]}"; do [ "$stage" = "$1" ] && return 0; done
  return 1
}

configure() {
  local dir="$1" sanitizers="$2"
  [ -f "$dir/CMakeCache.txt" ] && return 0
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DSTOMPKIN_SANITIZE="$sanitizers"
}

# Editor tests need a display for their popup menus; as in test.sh, one
# virtual screen serves the whole run when there is none.
run_ctest() {
  local dir="$1"; shift
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    (cd "$dir" && xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
      ctest --output-on-failure --parallel "$(nproc)" "$@")
  else
    (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")
  fi
}

symbolizer="external_symbolizer_path=/usr/bin/llvm-symbolizer-14"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:$symbolizer"
export LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:$symbolizer"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan-suppressions.txt:$symbolizer"

phase "deps: installing the Debian packages that are missing"
"$root/scripts/install-deps.sh" --tests

if wants asan || wants fuzz; then
  phase "asan: building the unit tests and fuzz targets in $asan_dir"
  configure "$asan_dir" address,undefined
  cmake --build "$asan_dir" --parallel "$(nproc)"
fi

if wants asan; then
  phase "asan: the unit suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  run_ctest "$asan_dir" --label-exclude fuzz
fi

if wants fuzz; then
  phase "fuzz: every fuzz target from its seeds"
  run_ctest "$asan_dir" --label-regex fuzz
fi

if wants tsan; then
  phase "tsan: building the threading tests in $tsan_dir"
  configure "$tsan_dir" thread
  cmake --build "$tsan_dir" --parallel "$(nproc)"

  phase "tsan: the threading tests under ThreadSanitizer"
  run_ctest "$tsan_dir"
fi

phase "sanitizer stages done: ${stages[*]}"
