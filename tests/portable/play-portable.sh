#!/usr/bin/env bash
# Plays the portable game unpacked in the system ROOT at GAME, by the name on
# its PATH, on a private X server of the host's: its window, class and icon,
# the status line drawn in the game's own font, an arrow and a shot with their
# echo lines, closing with the farewell; then a missing picture stops it with
# one line and status 1.
#   play-portable.sh ROOT GAME WINDOW_PROBE
set -euo pipefail
root=$1
game=$2
# shellcheck disable=SC2034,SC2154 # for and from xsession.sh
probe=$3
# shellcheck disable=SC2034
desktop_id=io.github.quellbrand.Quellbrand
# shellcheck source=packaging/tests/xsession.sh
. packaging/tests/xsession.sh
start_x

# The player's own system and environment, in their home.
player=(chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8
  DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy /bin/sh -c 'cd && exec quellbrand')

! chroot "$root" ldconfig -p | grep -i sdl || fail "the system has an SDL"

start_game "${player[@]}"
check_window "$root$game/img/p1tankU.gif"
# No CJK font on the system: the line is drawn in the one the game carries.
font_open() {
  local fd
  for fd in "/proc/$game_pid"/fd/*; do
    [[ $(readlink "$fd") == *"$game/fonts/status.ttf" ]] && return 0
  done
  return 1
}
wait_for 5 font_open || fail "the game does not draw with its own font"
wait_for 5 "$probe" status "$window" || fail "no status line"
xdotool windowfocus --sync "$window"
xdotool key Left
wait_for_output '按下左键，坦克向左移动'
xdotool key space
wait_for_output $'按下左键，坦克向左移动\n发射子弹\n当前子弹的数量：1'
close_game

mv "$root$game/img/steels.gif" "$root$game/steels.gif"
status=0
timeout 30 "${player[@]}" >"$work/out" 2>"$work/err" || status=$?
mv "$root$game/steels.gif" "$root$game/img/steels.gif"
echo "without img/steels.gif: exit status $status; standard error:"
cat "$work/err"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -q "img/steels.gif" "$work/err" || fail "the line does not name the missing picture"
echo PASS
