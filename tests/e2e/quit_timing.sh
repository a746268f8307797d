#!/usr/bin/env bash
# The real game in a window (its own Xvfb) ended at chosen moments by SIGTERM or SIGINT, or
# by the window manager closing its window: while it starts up, as soon as its window is
# there (its first frames), half a second in, when the boss arrives, twice in a row, and when
# started where there is no data/img. Each must end with exit 0, or by the signal's default
# action when it came before the game had set up its window, or when it was a second request
# that came while the game was already on its way out (SDL gives the signals back to the
# system as it shuts down); never a crash, a sanitizer report or a hang (still running 20 s
# on: a margin for a loaded machine running the sanitizer build, not a speed goal).
#   tests/e2e/quit_timing.sh GAME_EXECUTABLE
set -uo pipefail
game="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in Xvfb xdotool timeout; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
mkdir -p "$work/empty"

failures=0
# check NAME DIR HOW WHEN [SECOND_SIGNAL]: HOW is a signal name or "CLOSE" (the window
# manager's close); WHEN is "start+MS" (after launch) or "window+MS" (after the window shows).
check() {
    local name="$1" dir="$2" sig="$3" when="$4" second="${5:-}"
    (cd "$dir" && exec "$game") >"$work/$name.out" 2>"$work/$name.err" &
    local pid=$! ms="${when#*+}" early=0
    if [[ "$when" == window* ]]; then
        if ! timeout 20 xdotool search --sync --onlyvisible --name '^Vantel$' >/dev/null; then
            echo "FAIL $name: no window within 20 s"
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            failures=$((failures + 1))
            return
        fi
    else
        early=1
    fi
    sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    local sent=$EPOCHREALTIME
    if [ "$sig" = CLOSE ]; then
        # evilwm closes the window under the pointer on Ctrl+Alt+Escape.
        xdotool mousemove 200 200 key ctrl+alt+Escape
    else
        kill -s "$sig" "$pid" 2>/dev/null
    fi
    [ -n "$second" ] && kill -s "$second" "$pid" 2>/dev/null
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 1000 ]; do
        sleep 0.02
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL $name: still running 20 s after $sig"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        failures=$((failures + 1))
        return
    fi
    wait "$pid"
    local status=$? took
    took=$(awk -v a="$sent" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
    local signo=0 secondNo=0
    [ "$sig" != CLOSE ] && signo=$(kill -l "$sig")
    [ -n "$second" ] && secondNo=$(kill -l "$second")
    if grep -Eq 'Sanitizer|runtime error:' "$work/$name.err" ||
        ! { [ "$status" -eq 0 ] || { [ "$early" -eq 1 ] && [ "$status" -eq $((128 + signo)) ]; } ||
            { [ "$secondNo" -ne 0 ] && [ "$status" -eq $((128 + secondNo)) ]; }; }; then
        echo "FAIL $name: exit $status after $sig"
        head -n 40 "$work/$name.err"
        failures=$((failures + 1))
    else
        echo "ok   $name: $sig at $when, exit $status after ${took} ms"
    fi
}

check term-at-launch "$root" TERM start+0
check int-at-launch "$root" INT start+0
for ms in 20 60 150; do
    check "term-starting-$ms" "$root" TERM "start+$ms"
done
check term-first-frame "$root" TERM window+0
check int-first-frame "$root" INT window+0
check term-frame-burst "$root" TERM window+500
check term-boss-arrives "$root" TERM window+2930  # the boss comes in frame 180, 2.94 s in
check term-then-int "$root" TERM window+200 INT
check term-no-data "$work/empty" TERM window+300
# A window manager closes windows the way a user's click on the close button does. It starts
# only now, and is waited for: a game mapping its window while the manager is still taking
# over the screen once drew an X error (BadMatch on SetInputFocus) from SDL.
if command -v evilwm >/dev/null && command -v xprop >/dev/null; then
    # Its default title font is missing on a machine without X fonts; "fixed" is built in.
    evilwm -fn fixed >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
if [ -n "$wm" ]; then
    check close-first-frame "$root" CLOSE window+0
    check close-half-second "$root" CLOSE window+500
    check close-boss-arrives "$root" CLOSE window+2930
    check close-then-term "$root" CLOSE window+200 TERM
else
    echo "skipped: closing the window (evilwm or xprop is not installed)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures quit case(s) failed"
    exit 1
fi
echo "all quit cases ended cleanly"
