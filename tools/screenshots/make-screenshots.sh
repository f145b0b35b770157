#!/usr/bin/env bash
# Makes every picture in docs/screenshots/ with the game executable itself, offscreen.
#   tools/screenshots/make-screenshots.sh [GAME [OUT_DIR]]   (./run screenshots calls it)
# Levels: each scene `GAME --list-scenes` names, played alone by its bot, at a mid-play frame.
# Social: a player past the push threshold links the account against a small local gift service.
# Views: the whole start-up as a player sees it. The bot plays the first level headless with
# --record; the recording, with a player's taps added after it (settings, the language list, a
# language, the next level, the skip button), is replayed offscreen and the frames kept.
set -euo pipefail
cd "$(dirname "$0")/../.."
GAME=${1:-build/loolevels}
OUT=${2:-docs/screenshots}
LEVEL_FRAME=150
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(--offline --seed 1 --assets-dir content)

keep() {  # keep FRAME_FILE NAME: copy a written frame to OUT/NAME.png or fail loudly
  if [ ! -f "$1" ]; then
    echo "screenshots: no $1 for $2 (see $work)" >&2
    trap - EXIT
    exit 1
  fi
  cp "$1" "$OUT/$2.png"
  echo "$OUT/$2.png"
}
frame() { printf '%s/frame_%06d.png' "$1" "$2"; }

# The levels, from the scenes the executable registers.
scenes=$("$GAME" --list-scenes 2>/dev/null)
[ -n "$scenes" ] || { echo "screenshots: $GAME --list-scenes named no scene" >&2; exit 1; }
for scene in $scenes; do
  d="$work/$scene"
  mkdir -p "$d"
  # The run is cut at the frame it is shot at, so the autoplay's "cut short" status is expected.
  "$GAME" --offscreen "${common[@]}" --data-dir "$d/data" --scene "$scene" --autoplay --frames "$LEVEL_FRAME" \
    --screenshot-dir "$d" --screenshot-every "$LEVEL_FRAME" >"$d/log" 2>&1 || true
  keep "$(frame "$d" "$LEVEL_FRAME")" "$scene"
done

# The render demo scene.
d="$work/render_demo"
mkdir -p "$d"
"$GAME" --offscreen "${common[@]}" --data-dir "$d/data" --scene render_demo --frames 30 --screenshot-dir "$d" \
  --screenshot-every 30 >"$d/log" 2>&1
keep "$(frame "$d" 30)" render_demo

# The start-up and the first level, won by the bot; the recording ends where the bot stopped.
d="$work/boot"
mkdir -p "$d/shots"
"$GAME" --headless "${common[@]}" --data-dir "$d/recorded" --autoplay --levels 1 --record "$d/bot.input" >"$d/log" 2>&1
first=$(awk '$1 == "e" { print $2; exit }' "$d/bot.input")  # the bot's first touch
won=$(awk '$1 == "e" { f = $2 } END { print f }' "$d/bot.input")  # its finger lifted at the win
end=$(awk '$1 == "end" { print $2 }' "$d/bot.input")  # the result view is up
tap() { echo "e $1 down 0 $2 $3 0 0"; echo "e $(($1 + 4)) up 0 $2 $3 0 0"; }
# Screen points: 720x1280 with the origin at the bottom left.
{
  grep -v -e '^end ' -e '^arg ' "$d/bot.input"
  tap $((end + 90)) 630 125    # the result view's settings button
  tap $((end + 160)) 540 610   # the language flag
  tap $((end + 230)) 160 420   # Japanese
  tap $((end + 300)) 605 1010  # close the settings
  tap $((end + 360)) 360 250   # next level
  tap $((end + 500)) 612 1218  # skip it with a rewarded video
  echo "end $((end + 700))"
} >"$d/player.input"
"$GAME" --offscreen --offline --assets-dir content --data-dir "$d/replayed" --replay "$d/player.input" \
  --frames $((end + 700)) --screenshot-dir "$d/shots" --screenshot-every 10 >"$d/replay.log" 2>&1
at() { frame "$d/shots" $(($1 / 10 * 10)); }
keep "$(at 60)" splash
keep "$(at $((first + 100)))" game
keep "$(at $((won + 30)))" game_win
keep "$(at $((end + 70)))" result
keep "$(at $((end + 150)))" settings
keep "$(at $((end + 220)))" languages_view
keep "$(at $((end + 290)))" languages
keep "$(at $((end + 600)))" ad_card

# The testers' debug mode: the debug view with the console's log, then the console's own window.
d="$work/debug"
mkdir -p "$d/shots"
"$GAME" --offscreen "${common[@]}" --data-dir "$d/data" --debug-mode --frames 700 --screenshot-dir "$d/shots" \
  --screenshot-every 10 >"$d/log" 2>&1 || true
opened=$(awk '/^debug-mode: the debug view opens at frame/ { print $NF; exit }' "$d/log")
[ -n "$opened" ] || { echo "screenshots: the debug view never opened (see $d/log)" >&2; trap - EXIT; exit 1; }
keep "$(frame "$d/shots" $(((opened + 60) / 10 * 10)))" debug_view
keep "$(frame "$d/shots" $(((opened + 260) / 10 * 10)))" debug_console

# The social panel. A player with fifteen levels behind them (so push messaging runs) wins one
# more level against a small local stand-in of the message and cloud-save endpoints; a gift
# notification shows its banner over the result view; then settings, the social panel, the
# network's login dialog, the save conflict (the online copy kept), the friends tab, the inbox and
# the network's invite dialog.
d="$work/social"
mkdir -p "$d/shots"
"$GAME" --headless "${common[@]}" --data-dir "$d/seed" --autoplay --levels 15 >"$d/seed.log" 2>&1
"$(dirname "$GAME")/loolevels-giftservice" "$d/port" &
service=$!
trap 'kill $service 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$d/port" ] && break; sleep 0.1; done
[ -s "$d/port" ] || { echo "screenshots: the gift service did not start" >&2; exit 1; }
export LOOLEVELS_API_URL
LOOLEVELS_API_URL=$(printf 'http://127.0.0.1:%s/' "$(cat "$d/port")" | base64)
push="Bob Plunger sent you a gift! Check it out!"
cp -r "$d/seed" "$d/recorded"
cp -r "$d/seed" "$d/replayed"
"$GAME" --headless --seed 1 --assets-dir content --data-dir "$d/recorded" --autoplay --levels 1 --push "$push" \
  --record "$d/bot.input" >"$d/log" 2>&1
end=$(awk '$1 == "end" { print $2 }' "$d/bot.input")
{
  grep -v -e '^end ' -e '^arg ' "$d/bot.input"
  tap $((end + 90)) 630 125   # the result view's settings button
  tap $((end + 160)) 360 492  # Friends
  tap $((end + 230)) 575 975  # Log in
  tap $((end + 300)) 360 475  # continue as the account
  tap $((end + 400)) 515 360  # keep the online save
  tap $((end + 480)) 515 850  # the inbox tab
  tap $((end + 570)) 360 205  # invite friends
  echo "end $((end + 700))"
} >"$d/player.input"
"$GAME" --offscreen --assets-dir content --data-dir "$d/replayed" --replay "$d/player.input" --push "$push" \
  --frames $((end + 700)) --screenshot-dir "$d/shots" --screenshot-every 10 >"$d/replay.log" 2>&1
kill $service 2>/dev/null || true
trap 'rm -rf "$work"' EXIT
unset LOOLEVELS_API_URL
at() { frame "$d/shots" $(($1 / 10 * 10)); }
keep "$(at $((end + 80)))" social_banner
keep "$(at $((end + 220)))" social_panel
keep "$(at $((end + 290)))" social_login
keep "$(at $((end + 380)))" save_conflict
keep "$(at $((end + 470)))" social_friends
keep "$(at $((end + 560)))" social_inbox
keep "$(at $((end + 640)))" social_invite
