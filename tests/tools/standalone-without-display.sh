#!/usr/bin/env bash
# The standalone started where no window can be opened (no DISPLAY, or one naming no running
# display, as over a plain remote login): one line on standard error saying so, and a failing
# exit status, not a crash.
# usage: standalone-without-display.sh <Gritwell standalone>
set -u
standalone=$1
source "$(dirname "$0")/cli-test-common.sh"

refuses() { # what the case is, then the environment changes for it
    local what=$1; shift
    env "$@" timeout 60 "$standalone" > "$logs/stdout.log" 2> "$logs/stderr.log" < /dev/null
    local status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || [ "$status" -ge 128 ]; then
        failed "$what: exit status $status (expected a failure of its own, not 0, a hang or a signal)"
    fi
    if [ "$(wc -l < "$logs/stderr.log")" -ne 1 ] || ! grep -qi "display" "$logs/stderr.log"; then
        failed "$what: expected one line about the display on standard error, got:"
        cat "$logs/stderr.log"
    fi
}

# Without DISPLAY the framework tries :0; that case means nothing where :0 is running.
if [ -e /tmp/.X11-unix/X0 ]; then
    echo "skipped: no DISPLAY (a display :0 is running here)"
else
    refuses "no DISPLAY" -u DISPLAY
fi

if [ -e /tmp/.X11-unix/X987 ]; then
    echo "skipped: DISPLAY=:987 (that display is running here)"
else
    refuses "DISPLAY=:987" DISPLAY=:987
fi

finish "standalone without a display"
