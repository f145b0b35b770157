#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ (no
# benchmarks) and runs them; any report fails the run. Leaks inside the GL driver are not ours and
# are suppressed (lsan.supp beside this script; the driver is preloaded so they can be named).
#   tools/reliability/sanitize.sh [AREA...]   AREA: only the tests of tests/AREA (e.g. store services)
set -euo pipefail
cd "$(dirname "$0")/../.."

BUILD=${LOOLEVELS_SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${LOOLEVELS_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLOOLEVELS_BUILD_BENCH=OFF >/dev/null

ctest_args=()
if [ $# -gt 0 ]; then
  targets=()
  for area in "$@"; do
    [ -d "tests/$area" ] || { echo "sanitize: no tests/$area" >&2; exit 2; }
    targets+=("test_$area")
  done
  cmake --build "$BUILD" --parallel "$jobs" --target "${targets[@]}"
  ctest_args=(-L "^($(IFS='|'; echo "$*"))\$")
else
  cmake --build "$BUILD" --parallel "$jobs"
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:verify_asan_link_order=0}
# The GL driver is unloaded when its display closes, before the leak check: its allocations would
# then come from an unknown module that no suppression can name. Loaded up front, it stays.
driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -z "${LD_PRELOAD:-}" ] && [ -f "$driver" ]; then export LD_PRELOAD=$driver; fi
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/reliability/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD"
ctest --output-on-failure --parallel "$jobs" --timeout 1800 "${ctest_args[@]}"
