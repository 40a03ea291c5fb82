#!/usr/bin/env bash
# Plays the portable game unpacked in the system ROOT at GAME, by the name on
# its PATH, on a private display server of the host's (display-server's KIND:
# x11, x11-wm or wayland): its window and how the desktop knows it, the status
# line drawn in the game's own font, an arrow and a shot with their echo lines,
# closing with the farewell and nothing after it; then a missing picture stops
# it with one line and status 1. On X, bin/quellbrand started by itself in other
# folders draws the pictures of its working folder's img/, or its own where that
# has none, in its own font either way. SHARED is a host folder seen at the same
# path inside ROOT, for the Wayland socket.
#   play-portable.sh ROOT GAME WINDOW_PROBE KIND SHARED
set -euo pipefail
root=$1
game=$2
# shellcheck disable=SC2034,SC2154 # for and from xsession.sh
probe=$3
kind=$4
shared=$5
# shellcheck disable=SC2034
desktop_id=io.github.quellbrand.Quellbrand
# shellcheck source=tests/support/xsession.sh
. tests/support/xsession.sh
TMPDIR=$shared start_display "$kind"

! chroot "$root" ldconfig -p | grep -i sdl || fail "the system has an SDL"

# The player's own system and environment, in their home; on Wayland as the
# user the compositor serves, with nothing that leads to an X server.
if [ "$kind" = wayland ]; then
  player=(chroot --userspec="$RUN_AS:$RUN_AS_GROUP" "$root" /usr/bin/env -i
    XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  as_player() { setpriv --reuid="$RUN_AS" --regid="$RUN_AS_GROUP" --clear-groups -- "$@"; }
else
  player=(chroot "$root" /usr/bin/env -i DISPLAY="$DISPLAY")
fi
player+=(PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/player LANG=C.UTF-8 SDL_AUDIODRIVER=dummy)
# The program itself, as a terminal starts it: "${in_folder[@]}" FOLDER PROGRAM.
# shellcheck disable=SC2016 # the inner shell expands them
in_folder=("${player[@]}" /bin/sh -c 'cd "$0" && exec "$1"')
player+=(/bin/sh -c 'cd && exec quellbrand')

# No CJK font on the system: the line is drawn in the one the game carries.
font_open() {
  local fd
  for fd in "/proc/$game_pid"/fd/*; do
    [[ $(readlink "$fd") == *"$game/fonts/status.ttf" ]] && return 0
  done
  return 1
}

# The game's own window in sway's tree, as JSON.
sway_window() {
  swaymsg -t get_tree | jq -e --argjson pid "$game_pid" '.. | objects | select(.pid? == $pid)'
}

# The window's title, and the app_id by which the desktop finds its entry and icon.
check_sway_window() {
  local found
  window_or_gone() { game_gone || sway_window >/dev/null; }
  wait_for 30 window_or_gone || true
  sway_window >/dev/null || {
    cat "$work/err" >&2
    fail "sway shows no window of the game"
  }
  found=$(sway_window | jq -r '"\(.name) \(.app_id)"')
  echo "sway's window: $found"
  [ "$found" = "Quellbrand1.25 $desktop_id" ] || fail "not Quellbrand1.25 with app_id $desktop_id"
}

# A key as a keyboard gives it. wtype's keyboard is new to sway each time: the
# game takes a key only once its keyboard has come, a moment later (longer
# under emulation: KEYBOARD_WAIT_MS).
press() { as_player wtype -s "${KEYBOARD_WAIT_MS:-500}" -P "$1" -s 100 -p "$1"; }

shows_battle() {
  as_player grim "$SCRATCH/screen.png" && "$probe" screen "$SCRATCH/screen.png" "$tank" >/dev/null 2>&1
}

play_on_wayland() {
  "${player[@]}" >"$work/out" 2>"$work/err" &
  game_pid=$!
  check_sway_window
  wait_for 5 font_open || fail "the game does not draw with its own font"
  wait_for 10 shows_battle || "$probe" screen "$SCRATCH/screen.png" "$tank" ||
    fail "the screen does not show the battle with its status line"
  press Left
  wait_for_output '按下左键，坦克向左移动'
  press space
  wait_for_output $'按下左键，坦克向左移动\n发射子弹\n当前子弹的数量：1'
  # As the window's close button does.
  local said
  said=$(wc -c <"$work/err")
  swaymsg "[pid=$game_pid] kill" >/dev/null || fail "cannot ask the window to close"
  expect_farewell
  [ "$(wc -c <"$work/err")" -eq "$said" ] ||
    fail "after the quit request, standard error got: $(tail -c +$((said + 1)) "$work/err")"
}

play_on_x() {
  start_game "${player[@]}"
  check_window "$tank"
  wait_for 5 font_open || fail "the game does not draw with its own font"
  wait_for 5 "$probe" status "$window" || fail "no status line"
  xdotool windowfocus --sync "$window"
  xdotool key Left
  wait_for_output '按下左键，坦克向左移动'
  xdotool key space
  wait_for_output $'按下左键，坦克向左移动\n发射子弹\n当前子弹的数量：1'
  close_game
}

# play_in_folder FOLDER WALL: bin/quellbrand started in FOLDER shows the picture
# WALL (a host path) as its walls, draws with the font beside it, and closes.
play_in_folder() {
  start_game "${in_folder[@]}" "$1" "$game/bin/quellbrand"
  wait_for 5 font_open || fail "started in $1, the game does not draw with its own font"
  wait_for 10 "$probe" walls "$window" "$2" >/dev/null 2>&1 || "$probe" walls "$window" "$2" ||
    fail "started in $1, the walls are not $2"
  echo "started in $1, the walls are $2"
  close_game
}

# The folder rule is the program's own, whatever the desktop: it is checked
# where the window reads back exactly.
play_in_other_folders() {
  local own="/home/player/Eigene Bilder"
  tests/support/fixture-folder "$root$own"
  play_in_folder "$own" "$root$own/img/steels.gif"
  play_in_folder /home/player "$root$game/img/steels.gif"
  rm "$root$own/img/enemy1U.gif"
  local status=0
  timeout 30 "${in_folder[@]}" "$own" "$game/bin/quellbrand" >"$work/out" 2>"$work/err" || status=$?
  rm -r "$root$own"
  echo "in $own without its img/enemy1U.gif: exit status $status; standard error:"
  cat "$work/err"
  [ "$status" -eq 1 ] || fail "exit status $status, not 1"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^cannot load img/enemy1U.gif: " "$work/err" ||
    fail "not one line naming img/enemy1U.gif"
}

tank=$root$game/img/p1tankU.gif
if [ "$kind" = wayland ]; then
  play_on_wayland
else
  play_on_x
  play_in_other_folders
fi

mv "$root$game/img/steels.gif" "$root$game/steels.gif"
status=0
timeout 30 "${player[@]}" >"$work/out" 2>"$work/err" || status=$?
mv "$root$game/steels.gif" "$root$game/img/steels.gif"
echo "without img/steels.gif: exit status $status; standard error:"
cat "$work/err"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q "^cannot load img/steels.gif" "$work/err" || fail "no line names the missing picture"
tail -n 1 "$work/err" | grep -q "^cannot load img/steels.gif" || fail "lines follow the failure's"
# On Wayland, Mesa's EGL, with no GPU here, adds warnings of its own as the window opens.
[ "$kind" = wayland ] || [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
echo PASS
