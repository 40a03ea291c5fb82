# shellcheck shell=bash
# Sourced by the install tests: a scratch folder, a private X server and one
# play of the game on it. Everything started here is stopped on exit.
# The sourcing script sets $probe (window_probe) and $desktop_id (the desktop
# entry's name, which the window must announce as its class) first.
# shellcheck disable=SC2154

work=$(mktemp -d /tmp/quellbrand-install-XXXXXX)
display_server="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/support/display-server"
x_started=''
game_pid=''

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs on every exit, so no step of it may stop it early.
stop_session() {
    if [ -n "$game_pid" ]; then
        kill -9 "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "$x_started" ]; then
        "$display_server" stop || true
    fi
    rm -rf "$work"
}
trap stop_session EXIT
# ctest's timeout and ^C end the test through its EXIT trap too.
trap 'exit 143' TERM INT

# Polls `$@` every tenth of a second for up to $1 seconds.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# start_display KIND: display-server's KIND, its variables exported here.
start_display() {
    local lines
    lines=$("$display_server" start "$1") || fail "no display server"
    eval "$lines"
    x_started=yes
}

start_x() { start_display x11; }

game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# Done when the game's captioned window is there, or when the game has ended.
game_window() {
    game_gone && return 0
    window=$(xdotool search --all --pid "$game_pid" --name '^Quellbrand1\.25$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# start_game COMMAND...: starts COMMAND in a folder without img/ and waits for
# the game's window and its caption; $window is then its id.
start_game() {
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
        SDL_AUDIODRIVER=dummy "$@") >"$work/out" 2>"$work/err" &
    game_pid=$!

    window=''
    if ! wait_for 30 game_window || [ -z "$window" ]; then
        echo "--- standard error:" >&2
        cat "$work/err" >&2
        game_gone || xdotool search --pid "$game_pid" getwindowname %@ >&2 || true
        fail "no window captioned Quellbrand1.25 appeared"
    fi
    echo "window $window: $(xdotool getwindowname "$window")"
}

# check_window PICTURE: the window's class names the desktop entry and its icon
# is PICTURE.
check_window() {
    # Desktops find the window's entry, and so its icon and name, by its class,
    # the second string. The first, the instance, is the class again on
    # classic SDL2 and the program's name on SDL 3; either serves.
    local class
    class=$(xprop -id "$window" WM_CLASS)
    [[ $class =~ ^'WM_CLASS(STRING) = "'(quellbrand|"$desktop_id")'", "'"$desktop_id"'"'$ ]] ||
        fail "the window's class is not $desktop_id: $class"
    "$probe" icon "$window" "$1" || fail "the window's icon is not the player's tank"
}

# wait_for_output TEXT: the game's standard output so far is TEXT, a line of it
# a line here, within five seconds.
wait_for_output() {
    local expected=$1
    output_is() { [ "$(cat "$work/out")" = "$expected" ]; }
    wait_for 5 output_is || {
        printf -- '--- standard output:\n%s\n' "$(cat "$work/out")" >&2
        fail "the output is not: $expected"
    }
}

# Closes the window as a window manager's close button does and expects a
# clean goodbye.
close_game() {
    "$probe" close "$window" || fail "cannot ask the window to close"
    expect_farewell
}

# The game, asked to close, ends cleanly with the farewell.
expect_farewell() {
    local status=0
    wait_for 10 game_gone || fail "the game is still running after its window was closed"
    wait "$game_pid" || status=$?
    game_pid=''
    echo "--- standard output:"
    cat "$work/out"
    [ "$status" -eq 0 ] || {
        cat "$work/err" >&2
        fail "the game exited with status $status"
    }
    [ "$(tail -n 1 "$work/out")" = "Thank you for your playing" ] ||
        fail "the last line is not the farewell"
}

# play_and_close PICTURE COMMAND...: starts COMMAND, checks the window's class
# and its icon against PICTURE and closes it.
play_and_close() {
    local picture=$1
    shift
    start_game "$@"
    check_window "$picture"
    close_game
}
