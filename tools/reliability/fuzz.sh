#!/usr/bin/env bash
# Builds the libFuzzer harnesses in build-fuzz/ (clang, ASan+UBSan) and runs each for a set time on
# a seed corpus made from the packaged files, printing executions and findings per harness.
#   tools/reliability/fuzz.sh [-t SECONDS] [-j PARALLEL] [HARNESS...]
# SECONDS per harness (default 60), PARALLEL harnesses at a time (default 2). Crashing inputs land
# in build-fuzz/findings/<harness>/; the grown corpus is kept in build-fuzz/corpus/<harness>/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=60
parallel=2
while getopts "t:j:" opt; do
  case "$opt" in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j PARALLEL] [HARNESS...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

BUILD=${LOOLEVELS_FUZZ_BUILD_DIR:-build-fuzz}
ALL=(config_document locator_reply player_id_reply game_bin save_bin tracking_bin prefs_json
  language_file maze_file crosspromo_reply cp_def_bin contour_job visibility_plan)
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${ALL[@]}")

# clang 14 cannot place the function-type checks beside the coverage sections: that one check is off.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer -gline-tables-only"
cmake -S . -B "$BUILD" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLOOLEVELS_BUILD_TESTS=OFF -DLOOLEVELS_BUILD_BENCH=OFF -DLOOLEVELS_BUILD_FUZZ=ON >/dev/null
targets=(fuzz_make_seeds)
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$BUILD" --parallel "${LOOLEVELS_JOBS:-$(nproc)}" --target "${targets[@]}"

bin=$BUILD/fuzzers
made=$BUILD/seeds-made
rm -rf "$made"
"$bin/fuzz_make_seeds" content "$made" 2>/dev/null

# The seed files of one harness, one per line.
seeds_of() {
  case "$1" in
    config_document) echo content/Config/data.json ;;
    language_file) ls content/Localizations/*.txt ;;
    maze_file) ls content/Amaze/*.txt ;;
    cp_def_bin) echo content/cp_def.bin ;;
    game_bin | save_bin | tracking_bin | prefs_json) ls "$made/$1"/* ;;
  esac
  [ -d "fuzz/seeds/$1" ] && ls "fuzz/seeds/$1"/*
  return 0
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_one() {
  local h=$1 corpus=$BUILD/corpus/$1 found=$BUILD/findings/$1 log=$BUILD/logs/$1.log
  mkdir -p "$corpus" "$found" "$BUILD/logs"
  seeds_of "$h" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
  local status=0
  "$bin/fuzz_$h" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$found/" "$corpus" >"$log" 2>&1 || status=$?
  local execs rate
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  local n
  n=$(find "$found" -type f | wc -l)
  printf '%-18s %12s execs %8s/s  %3d finding(s)  exit %d\n' "$h" "${execs:-?}" "${rate:-?}" "$n" "$status"
}

echo "fuzzing ${#harnesses[@]} harness(es), ${seconds}s each, $parallel at a time"
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
total=$(find "$BUILD/findings" -type f 2>/dev/null | wc -l)
echo "findings in total: $total (inputs under $BUILD/findings/)"
[ "$total" -eq 0 ]
