#!/usr/bin/env bash
# The snapshot tool's window zoom from the command line: the picture's size, the refused
# values, and the user's own settings left as they were.
# usage: snapshot-zoom-cli.sh <gritwell-snapshot>
set -u
snapshot=$1
source "$(dirname "$0")/cli-test-common.sh"

pngSize() { # width x height from the PNG header
    local bytes
    bytes=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(( (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3] )) x $(( (bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7] ))"
}

draws() { # expected size, then the snapshot options
    local expected=$1; shift
    rm -f "$work/out.png"
    if ! "$snapshot" "$@" "$work/out.png" > "$logs/last.log" 2>&1; then
        failed "$*: exit code"; cat "$logs/last.log"; return
    fi
    local size
    size=$(pngSize "$work/out.png")
    if [ "$size" != "$expected" ]; then
        failed "$*: drew $size, expected $expected"
    fi
}

refuses() { # the zoom value
    rm -f "$work/out.png"
    if "$snapshot" --zoom "$1" "$work/out.png" > /dev/null 2> "$logs/stderr.log"; then
        failed "--zoom $1: exit code 0"
    fi
    if ! grep -q "zoom must be a percentage from 20 to 300" "$logs/stderr.log" || [ -e "$work/out.png" ]; then
        failed "--zoom $1: no error, or a picture left behind"; cat "$logs/stderr.log"
    fi
}

draws "700 x 300"
draws "1050 x 450" --zoom 150
draws "525 x 225" --zoom 75
draws "140 x 60" --zoom 20
draws "2800 x 1200" --zoom 200 --scale 2

for value in 19 301 abc 1.5 ""; do
    refuses "$value"
done

# The zoom is stored for the picture only: nothing reaches the user's settings.
if find "$HOME" -name "Gritwell.settings" | grep -q .; then
    failed "the user's settings file was written"
fi

finish "snapshot tool zoom"
