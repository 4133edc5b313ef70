#!/usr/bin/env bash
# The render tool from the command line: results, errors and what is left on disk.
# usage: render-cli.sh <gritwell-render> <demo.wav> <a factory preset file>
set -u
render=$1 demo=$2 presetFile=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home   # user presets and settings go to a throw-away home
mkdir -p "$HOME"
failures=0

check() { # description, then a command that must succeed
    local what=$1; shift
    if ! "$@" > "$work/last.log" 2>&1; then
        echo "FAIL: $what"; cat "$work/last.log"; failures=$((failures + 1))
    fi
}

refuses() { # description, expected message part, then the render arguments
    local what=$1 expected=$2; shift 2
    rm -f "$work/out.wav"
    if "$render" "$@" > "$work/stdout.log" 2> "$work/stderr.log"; then
        echo "FAIL: $what: exit code 0"; failures=$((failures + 1)); return
    fi
    if [ "$(wc -l < "$work/stderr.log")" -ne 1 ] || ! grep -q -- "$expected" "$work/stderr.log"; then
        echo "FAIL: $what: expected one line with '$expected', got:"; cat "$work/stderr.log"; failures=$((failures + 1))
    fi
    if ls -A "$work" | grep -q '^out\.wav$\|\.out.*temp\|_temp'; then
        echo "FAIL: $what: left an output file behind"; ls -A "$work"; failures=$((failures + 1))
    fi
}

refuses "missing input" "input not found" "$work/missing.wav" "$work/out.wav"
refuses "unreadable input" "cannot read audio" "$0" "$work/out.wav"
refuses "unknown parameter" "unknown parameter: wobble" "$demo" "$work/out.wav" --set wobble=1
refuses "value out of range" "out of range" "$demo" "$work/out.wav" --set Mix=1.5
refuses "rate out of range" "out of range" "$demo" "$work/out.wav" --set "Sample Rate=100 Hz"
refuses "wrong unit" "not set in dB" "$demo" "$work/out.wav" --set "Mix=3 dB"
refuses "no such switch position" "cannot read" "$demo" "$work/out.wav" --set "LP (pre)=Loud"
refuses "unwritable output" "cannot write output" "$demo" "$work/no/such/folder/out.wav"
refuses "unknown preset" "unknown preset" "$demo" "$work/out.wav" --preset "General/No Such Preset"
refuses "invalid preset file" "not a valid preset file" "$demo" "$work/out.wav" --preset-file "$demo"
refuses "bad block size" "block size" "$demo" "$work/out.wav" --block 0

# Settings by name, ID and unit; the saved state renders the same audio again.
check "render with settings" "$render" "$demo" "$work/a.wav" --set "bit depth=0.3" --set "6=8 kHz" \
    --set "Saturation=50%" --set "Input Gain=+6 dB" --block 333 --save-state "$work/state.bin"
check "render from saved state" "$render" "$demo" "$work/b.wav" --state "$work/state.bin" --block 333
check "same audio from the saved state" cmp "$work/a.wav" "$work/b.wav"
# Values as a host shows them: bits and switch positions by name.
check "render with host texts" "$render" "$demo" "$work/h.wav" --set "Bit Depth=12 bits" --set "LP (pre)=Strong" \
    --set "Resampler Lnk=On" --set "Power=On"
# A host state: 64 bytes, or 72 where an installed factory bank makes "Default" current.
stateSize=$(stat -c %s "$work/state.bin")
check "state file is a host state" test "$stateSize" -eq 64 -o "$stateSize" -eq 72

# Presets: a factory file, its legacy form, a user preset saved and used by name.
check "render with a preset file" "$render" "$demo" "$work/c.wav" --preset-file "$presetFile"
head -c 68 "$presetFile" | tail -c 52 > "$work/legacy.gritwellpreset"
check "render with a legacy preset file" "$render" "$demo" "$work/d.wav" --preset-file "$work/legacy.gritwellpreset"
check "save a user preset" "$render" --set Mix=0.25 --save-preset "Tape Wash"
check "the user preset is listed" bash -c "'$render' --list-presets | grep -q 'Tape Wash'"
check "render with the user preset" "$render" "$demo" "$work/e.wav" --preset "User Presets/tape wash"

[ "$failures" -eq 0 ] && echo "render tool: all checks passed"
exit "$failures"
