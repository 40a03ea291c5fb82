#!/usr/bin/env bash
# check-windows.sh BUILD: the Windows build under Wine, on a private Xvfb, in a
# fresh Wine prefix. First the tests built as Windows programs (ctest, through
# the cross-compiling emulator), then the zip: its one folder and the licences
# in it, and the game end to end, unzipped into a folder whose name has spaces
# and letters beyond ASCII, started from other such folders, played with XTEST
# keys, read back, closed as a player closes it, and started again with a
# picture missing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
zip=$(echo "$build"/quellbrand-*-windows-x64.zip)
scratch=$(mktemp -d /tmp/quellbrand-windows-XXXXXX)
game_pid=''

cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  "$repo/tests/support/display-server" stop 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

seconds_since() {
  awk -v from="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - from }'
}

fail() {
  echo "check-windows: $*" >&2
  exit 1
}

export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEARCH=win64
# No prompt to install Mono or Gecko, which nothing here needs; a crash ends the
# program at once instead of waiting in Wine's debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# There is no sound device here; SDL's default Windows driver (WASAPI) finds no
# endpoint under Wine, so the sound goes to SDL's dummy output.
export SDL_AUDIODRIVER=dummy
eval "$("$repo/tests/support/display-server" start x11)"

started=$(date +%s.%N)
wineboot -i >/dev/null 2>&1
wineserver -w
echo "check-windows: fresh Wine prefix in $(seconds_since "$started") s"

# The golden demos among them compare with the very files Linux writes. Once in
# CI a test ended in 0.01 s under Wine, saying nothing, and it passes alone; a
# test fails here only if it fails twice.
if [ -f "$build/CTestTestfile.cmake" ]; then
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)" --repeat until-pass:2
fi

# The helper that closes and reads back the window runs on this side, as a
# window manager would.
helper=$scratch/wine_window
c++ -std=c++17 -O1 -Wall -Wextra -Werror -I"$repo/tests/support" -I"$repo/src" \
  "$repo/tests/windows/wine_window.cpp" "$repo/tests/support/XClient.cpp" \
  "$repo/tests/support/Screenshot.cpp" "$repo/tests/support/SurfacePixel.cpp" -o "$helper" \
  $(pkg-config --cflags --libs x11 sdl2 SDL2_image SDL2_ttf)
# The portable check's probe, for the walls the window shows.
window_probe=$(cd "$repo" && debian/tests/window-probe "$scratch")

# The zip unpacks into one folder, named after the game and its version, beside
# whatever else lies where the player unzips it.
top=$(basename "$zip" -windows-x64.zip)
tops=$(zipinfo -1 "$zip" | cut -d / -f 1 | sort -u)
[ "$tops" = "$top" ] || fail "the zip's top holds $(tr '\n' ' ' <<<"$tops"), not the one folder $top"

# Every runtime linked into the exe brings its notice, the toolchain's own text.
licences=(
  "mingw-w64-runtime.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright winpthreads"
  "gcc-runtime.txt /usr/share/doc/g++-mingw-w64-x86-64-posix/copyright GCC RUNTIME LIBRARY EXCEPTION"
  "GPL-3.txt /usr/share/common-licenses/GPL-3 GNU GENERAL PUBLIC LICENSE"
)
for licence in "${licences[@]}"; do
  read -r name notice phrase <<<"$licence"
  unzip -p "$zip" "$top/licences/$name" >"$scratch/licence" 2>/dev/null ||
    fail "the zip has no $top/licences/$name"
  cmp -s "$scratch/licence" "$notice" || fail "$name in the zip is not $notice"
  grep -qF "$phrase" "$scratch/licence" || fail "$name does not speak of $phrase"
done
echo "check-windows: the zip unpacks into $top/ and holds the runtimes' licences"

# Folders of a player whose name and language are not English.
player="$scratch/Zoë Müller"
mkdir -p "$player/Meine Spiele/坦克"
unzip -q "$zip" -d "$player/Meine Spiele/坦克"
folder="$player/Meine Spiele/坦克/$top"
[ -f "$folder/quellbrand.exe" ] || fail "the zip's folder has no quellbrand.exe"
elsewhere="$player/Eigene Dateien/截图 文件夹"
mkdir -p "$elsewhere"

window_of() {
  timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Waits up to 20 s for `$@` to hold.
eventually() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
  return 1
}

has_lines() {
  local line
  for line in "$@"; do grep -qxF "$line" "$out" || return 1; done
}

out=$scratch/out.txt
err=$scratch/err.txt
# Started from a console in another folder, one without img/, it finds the one
# beside itself.
cd "$elsewhere"
started=$(date +%s.%N)
wine "$folder/quellbrand.exe" >"$out" 2>"$err" &
game_pid=$!
window=$(window_of '^Quellbrand1\.25$') ||
  fail "no game window, started from another folder; stderr: $(cat "$err")"
echo "check-windows: started from another folder, the window showed $(seconds_since "$started") s after the start"

# The status line in one of the CJK fonts the host lends Wine through fontconfig,
# once the first frames are on the screen.
mapfile -t cjk_fonts < <(fc-list ':lang=zh-cn' file | sed 's/: *$//' | sort)
[ ${#cjk_fonts[@]} -gt 0 ] || fail "no CJK font installed for Wine to find"
status_font() {
  font=$("$helper" status "$window" "敌方坦克剩余数量5" "${cjk_fonts[@]}" 2>"$scratch/status.txt")
}
eventually status_font ||
  fail "the status line shows in none of the CJK fonts: $(cat "$scratch/status.txt")"
echo "check-windows: the status line is drawn in $font"
eventually "$window_probe" walls "$window" "$folder/img/steels.gif" >/dev/null 2>&1 ||
  fail "started from a folder without img/, the walls are not the zip's own:" \
    "$("$window_probe" walls "$window" "$folder/img/steels.gif" 2>&1)"
echo "check-windows: started from a folder without img/, the walls are the zip's own"

xdotool windowfocus --sync "$window"
xdotool key --delay 150 Left Right Up Down space
eventually has_lines "按下左键，坦克向左移动" "按下右键，坦克向右移动" "按下上键，坦克向上移动" \
  "按下下键，坦克向下移动" "发射子弹" "当前子弹的数量：1" ||
  fail "the echo lines did not come; stdout: $(cat "$out")"

shot=$build/windows-e2e.png
size=$("$helper" png "$window" "$shot")
[ "$size" = 700x500 ] || fail "the window read back is $size, not 700x500"

"$helper" close "$window"
status=0
wait "$game_pid" || status=$?
game_pid=''
[ "$status" -eq 0 ] || fail "closed, the game ended with status $status; stderr: $(cat "$err")"
[ "$(tail -n 1 "$out")" = "Thank you for your playing" ] || fail "no farewell; stdout: $(cat "$out")"
[ ! -s "$err" ] || fail "the game wrote to standard error: $(cat "$err")"
echo "check-windows: played, read back and closed: farewell and status 0"

# Started from a console, as from cmd at C:\, it writes there, and what the
# console shows is read back: Chinese text, not mojibake.
console_text=$scratch/console.txt
# The closed game's window can stay mapped a moment after its process ends; a
# search then finds it instead of the new one, and the keys went nowhere.
no_game_window() { ! xdotool search --onlyvisible --name '^Quellbrand1\.25$' >/dev/null; }
eventually no_game_window || fail "the closed game's window stayed on the screen"
probe=$build/tests/windows/console_probe.exe
cd "$WINEPREFIX/drive_c"
wine "$probe" "$(winepath -w "$console_text")" "$(winepath -w "$folder/quellbrand.exe")" \
  >"$out" 2>"$err" &
game_pid=$!
window=$(window_of '^Quellbrand1\.25$') || fail "no game window from the console"
# The console's own window can map after the game's: it covers the status line,
# and Wine sends the keys to it, whichever window has X's focus. A player then
# clicks the game, which brings it to the front; the game ignores the mouse.
window_of 'console_probe\.exe$' >/dev/null || fail "no console window"
xdotool windowraise "$window" mousemove --window "$window" 600 450 click 1
# Keys go in once the first frames are on the screen, as above.
eventually status_font ||
  fail "from the console, the status line never showed: $(cat "$scratch/status.txt")"
xdotool windowfocus --sync "$window"
xdotool key --delay 150 Left space
sleep 1
"$helper" close "$window"
status=0
wait "$game_pid" || status=$?
game_pid=''
[ "$status" -eq 0 ] || fail "started from a console, the game ended with status $status"
for line in "按下左键，坦克向左移动" "发射子弹" "当前子弹的数量：1" "Thank you for your playing"; do
  grep -qxF "$line" "$console_text" || fail "the console does not show \"$line\": $(cat "$console_text")"
done
[ ! -s "$out" ] || fail "started from a console, lines went past it: $(cat "$out")"
echo "check-windows: started from a console, the console shows its lines in Chinese"

# A working folder with an img/ of its own: its pictures are drawn, not the
# zip's, and one missing from it ends the game, naming it.
own="$player/Eigene Dateien/Bilder für 坦克"
"$repo/tests/support/fixture-folder" "$own"
eventually no_game_window || fail "the closed game's window stayed on the screen"
cd "$own"
wine "$folder/quellbrand.exe" >"$out" 2>"$err" &
game_pid=$!
window=$(window_of '^Quellbrand1\.25$') ||
  fail "no game window, started in a folder with its own img/; stderr: $(cat "$err")"
eventually "$window_probe" walls "$window" "$own/img/steels.gif" >/dev/null 2>&1 ||
  fail "started in a folder with its own img/, the walls are not its pictures:" \
    "$("$window_probe" walls "$window" "$own/img/steels.gif" 2>&1)"
"$helper" close "$window"
status=0
wait "$game_pid" || status=$?
game_pid=''
[ "$status" -eq 0 ] && [ "$(cat "$out")" = "Thank you for your playing" ] && [ ! -s "$err" ] ||
  fail "started in a folder with its own img/ and closed: status $status, stdout: $(cat "$out"), stderr: $(cat "$err")"
rm "$own/img/enemy1U.gif"
status=0
timeout 60 wine "$folder/quellbrand.exe" >"$out" 2>"$err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^cannot load img/enemy1U.gif: ' "$err" ||
  fail "without its own img/enemy1U.gif: status $status, stderr: $(cat "$err")"
echo "check-windows: in a folder with its own img/, its walls are drawn, and without its enemy1U.gif, \"$(cat "$err")\", status 1"

# A picture missing: one line naming it, status 1. Started in its own folder, as
# a double-click starts it.
cd "$folder"
mv img/enemy1U.gif "$scratch/"
status=0
timeout 60 wine quellbrand.exe >"$out" 2>"$err" || status=$?
[ "$status" -eq 1 ] || fail "with a picture missing, status $status"
[ "$(wc -l <"$err")" -eq 1 ] && grep -q 'img/enemy1U.gif' "$err" ||
  fail "with a picture missing, stderr was: $(cat "$err")"
echo "check-windows: a missing picture: \"$(cat "$err")\", status 1"

# Double-clicked, nobody reads standard error: the same failure shows in a box,
# closed as a player closes it.
status_file=$scratch/status
# (set -e would end the subshell at the game's status 1 before it is written.)
( status=0; wine quellbrand.exe >"$out" 2>&- || status=$?; echo "$status" >"$status_file" ) &
game_pid=$!
box=$(window_of '^Quellbrand$') || fail "with standard error closed, no message box"
"$helper" png "$box" "$build/windows-message-box.png" >/dev/null
# A player presses Enter on its OK button, and the game ends with status 1. The
# box may show a moment before it takes keys, so Enter is pressed until it goes.
close_box() {
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  sleep 0.5
  test -s "$status_file"
}
eventually close_box || fail "Enter on the message box did not end the game"
[ "$(cat "$status_file")" -eq 1 ] || fail "after the message box, status $(cat "$status_file")"
echo "check-windows: with standard error closed, the failure showed in a message box, status 1"
game_pid=''
