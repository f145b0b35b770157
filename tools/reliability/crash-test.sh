#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of a headless offline autoplay, again and again on one
# data directory, and checks after every kill, with the game's own readers, that "game.bin",
# "prefs.json", "save.bin" and "tracking.bin" are each whole (the old or the new content, never a
# mix), that the completed levels never go back, and that the next start goes on from them.
#   tools/reliability/crash-test.sh [-n KILLS] [-s SEED] [-m MAX_MS] [-b BUILD_DIR]
# KILLS runs (default 1000), each killed after a random 0..MAX_MS ms (default 300: a headless run of
# a few levels lasts about that long); a run that ends first is counted as finished. When the play order is done the directory starts anew.
set -euo pipefail
cd "$(dirname "$0")/../.."

kills=1000
seed=1
max_ms=300
build=${LOOLEVELS_BUILD_DIR:-build}
while getopts "n:s:m:b:" opt; do
  case "$opt" in
    n) kills=$OPTARG ;;
    s) seed=$OPTARG ;;
    m) max_ms=$OPTARG ;;
    b) build=$OPTARG ;;
    *) echo "usage: $0 [-n KILLS] [-s SEED] [-m MAX_MS] [-b BUILD_DIR]" >&2; exit 2 ;;
  esac
done
game=$build/loolevels
check=$build/loolevels-savecheck
for exe in "$game" "$check"; do
  [ -x "$exe" ] || { echo "crash-test: $exe is not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/loolevels-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data" "$work/old"
: >"$work/levels.prev"
RANDOM=$seed
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

killed=0 finished=0 failures=0 cycles=1 continued=0 written=0 leftovers=0
fail() {
  failures=$((failures + 1))
  echo "crash-test: run $1: $2" >&2
  sed 's/^/    /' "$work/check" >&2
}

for ((i = 1; i <= kills; i++)); do
  for f in game.bin prefs.json save.bin tracking.bin; do
    rm -f "$work/old/$f"
    [ -f "$data/$f" ] && cp "$data/$f" "$work/old/$f"
  done
  before=$(wc -l <"$work/levels.prev")
  delay_ms=$(((RANDOM * 32768 + RANDOM) % (max_ms + 1)))
  "$game" --headless --autoplay --offline --levels $((RANDOM % 3 + 1)) --data-dir "$data" \
    >"$work/out" 2>"$work/err" &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true

  if ! "$check" "$data" "$work/levels.now" >"$work/check"; then
    fail "$i" "a stored file is torn (killed after ${delay_ms} ms)"
    cp -r "$data" "$work/torn-$i" 2>/dev/null || true
  fi
  # A file the game found damaged at start-up is moved aside: that too is a torn file.
  if compgen -G "$data/*.corrupt" >/dev/null || compgen -G "$data/*.damaged" >/dev/null; then
    fail "$i" "the game set a damaged file aside: $(cd "$data" && ls ./*.corrupt ./*.damaged 2>/dev/null | tr '\n' ' ')"
    rm -f "$data"/*.corrupt "$data"/*.damaged
  fi
  for f in game.bin prefs.json save.bin tracking.bin; do
    if [ -f "$data/$f" ] && ! cmp -s "$data/$f" "$work/old/$f"; then written=$((written + 1)); fi
  done
  if [ -n "$(comm -23 "$work/levels.prev" "$work/levels.now")" ]; then
    fail "$i" "completed levels went back ($before before, $(wc -l <"$work/levels.now") now)"
  fi
  # The first level this run played is the one after the completed ones.
  first=$(grep -m1 -E '^ *[0-9]+  level +[0-9]+ ' "$work/out" | awk '{print $3}' || true)
  if [ -n "$first" ]; then
    if [ "$first" -ne $((before + 1)) ]; then
      fail "$i" "the run started at level $first with $before levels completed"
    else
      continued=$((continued + 1))
    fi
  fi
  # Temporaries of killed writes are swept at the next start; more than a few means they pile up.
  n=$(find "$data" -maxdepth 2 -name '.*.tmp-*' -o -maxdepth 2 -name '.*.part-*' | wc -l)
  [ "$n" -gt "$leftovers" ] && leftovers=$n
  if grep -q "stopped: end of the play order" "$work/out"; then
    rm -rf "$data" && mkdir -p "$data" && : >"$work/levels.now"
    cycles=$((cycles + 1))
  fi
  mv "$work/levels.now" "$work/levels.prev"
done

# One last start, not killed, goes on from what the kills left.
before=$(wc -l <"$work/levels.prev")
"$game" --headless --autoplay --offline --levels 1 --data-dir "$data" >"$work/out" 2>"$work/err" || true
first=$(grep -m1 -E '^ *[0-9]+  level +[0-9]+ ' "$work/out" | awk '{print $3}' || true)
if [ "${first:-0}" -ne $((before + 1)) ]; then
  echo "crash-test: the last start played level ${first:-none} with $before levels completed" >&2
  failures=$((failures + 1))
fi
echo "crash-test: $kills runs ($killed killed, $finished ended first), $written file writes seen," \
  "$continued starts went on from the saved level, $((cycles - 1)) play orders done," \
  "at most $leftovers leftover temporaries, $failures failure(s)"
[ "$failures" -eq 0 ]
