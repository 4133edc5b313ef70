#!/usr/bin/env bash
# The render tool from the command line: results, errors and what is left on disk.
# usage: render-cli.sh <gritwell-render> <demo.wav> <a factory preset file>
set -u
render=$(realpath "$1") demo=$(realpath "$2") presetFile=$(realpath "$3") self=$(realpath "$0")
source "$(dirname "$0")/cli-test-common.sh"
# The plug-in makes its own data folder whenever it starts, as it does in a host: there from the start.
mkdir -p "$HOME/.config/Application Support/Ostrovane/Gritwell"
userPresets="$HOME/.config/Application Support/Ostrovane/Gritwell/User Presets"

check() { # description, then a command that must succeed
    local what=$1; shift
    if ! "$@" > "$logs/last.log" 2>&1; then
        failed "$what"; cat "$logs/last.log"
    fi
}

# Every file under the work folder with its kind, size, mode and content: a refused command
# must leave all of it exactly as it was.
snapshot() {
    (cd "$work" && find . -printf '%p %y %s %m %l\n' | sort
     find . -type f -exec md5sum {} + | sort)
}

refuses() { # description, expected message part, then the render arguments
    local what=$1 expected=$2; shift 2
    refusesCommand "$what" "$expected" "$render" "$@"
}

refusesCommand() { # description, expected message part, then the command that runs the tool
    local what=$1 expected=$2; shift 2
    local before; before=$(snapshot)
    if timeout 20 "$@" > "$logs/stdout.log" 2> "$logs/stderr.log"; then
        failed "$what: exit code 0"; return
    fi
    if [ "$(wc -l < "$logs/stderr.log")" -ne 1 ] || ! grep -q -F -- "$expected" "$logs/stderr.log"; then
        failed "$what: expected one line with '$expected', got:"; cat "$logs/stderr.log"
    fi
    if [ "$(snapshot)" != "$before" ]; then
        failed "$what: the files on disk changed"; diff <(echo "$before") <(snapshot)
    fi
}

le32() { # a little-endian 32-bit word
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}

wavHeader() { # rate, declared data bytes: a 16-bit stereo PCM header
    printf 'RIFF'; le32 $((36 + $2)); printf 'WAVEfmt '; le32 16
    printf '\x01\x00\x02\x00'; le32 "$1"; le32 $(($1 * 4)); printf '\x04\x00\x10\x00'
    printf 'data'; le32 "$2"
}

nameHash() { # the framework's string hash of an ASCII name, as an unsigned word
    local h=0 i
    for ((i = 0; i < ${#1}; i++)); do h=$(( (h * 31 + $(printf '%d' "'${1:i:1}")) & 0xFFFFFFFF )); done
    echo "$h"
}

presetHashes() { od -An -tu4 -j64 -N8 "$1" | xargs; }

cd "$work" || exit 1
cp "$demo" in.wav

# The instruments first: the snapshot sees a new file and a changed byte, the control
# character scan sees an escape.
before=$(snapshot); printf x > probe
[ "$(snapshot)" != "$before" ] || failed "the snapshot misses a new file"
before=$(snapshot); printf y > probe
[ "$(snapshot)" != "$before" ] || failed "the snapshot misses a changed byte"
rm probe
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' <<< $'a\e[31mb' || failed "the control character scan misses an escape"

# The help lists every option as it always has; without arguments it is shown and the run fails.
check "--help" bash -c "'$render' --help > '$logs/help.txt'"
check "the help text" diff "$(dirname "$self")/render-help.txt" "$logs/help.txt"
if "$render" > "$logs/bare.txt" 2>&1; then failed "no arguments: exit code 0"; fi
check "no arguments show the help" diff "$(dirname "$self")/render-help.txt" "$logs/bare.txt"

refuses "missing input" "input not found" "$work/missing.wav" "$work/out.wav"
refuses "unreadable input" "cannot read audio" "$self" "$work/out.wav"
refuses "unknown parameter" "unknown parameter: wobble" "$demo" "$work/out.wav" --set wobble=1
refuses "value out of range" "out of range" "$demo" "$work/out.wav" --set Mix=1.5
refuses "rate out of range" "out of range" "$demo" "$work/out.wav" --set "Sample Rate=100 Hz"
refuses "wrong unit" "not set in dB" "$demo" "$work/out.wav" --set "Mix=3 dB"
refuses "no such switch position" "not a value of" "$demo" "$work/out.wav" --set "LP (pre)=Loud"
refuses "unwritable output" "cannot write output" "$demo" "$work/no/such/folder/out.wav"
refuses "unknown preset" "unknown preset" "$demo" "$work/out.wav" --preset "General/No Such Preset"
refuses "invalid preset file" "not a valid preset file" "$demo" "$work/out.wav" --preset-file "$self"
refuses "oversized preset file" "preset file is too large" "$demo" "$work/out.wav" --preset-file "$demo"
refuses "bad block size" "block size" "$demo" "$work/out.wav" --block 0

# An output is never an input or another output, however it is spelt.
ln -s in.wav link.wav
ln in.wav hard.wav
refuses "output over the input" "output is the same file as the input" in.wav in.wav
refuses "output over the input, spelt otherwise" "same file as the input" in.wav ./in.wav
refuses "output through a link to the input" "same file as the input" in.wav link.wav
refuses "output over a hard link to the input" "same file as the input" in.wav hard.wav
refuses "state over the input" "--save-state file is the same file as the input" in.wav out.wav --save-state in.wav
refuses "state over the rendered audio" "--save-state file is the same file as the output" in.wav out.wav --save-state ./out.wav

# Inputs are trusted only as far as the data they hold.
{ wavHeader 44100 $((0x7FFFFFF0)); head -c 400 /dev/zero; } > huge-header.wav
head -c $((104 + 44100 * 4 + 2)) "$demo" > cut.wav
check "make a FLAC" "$render" "$demo" full.flac --bits 16
head -c $(($(stat -c %s full.flac) / 2)) full.flac > cut.flac
check "make an AIFF" "$render" "$demo" full.aiff --bits 16
check "a whole FLAC is not taken for a cut one" "$render" full.flac whole.wav
check "nor is a whole AIFF" "$render" full.aiff whole.wav
rm full.flac full.aiff whole.wav
{ wavHeader 4000 400; head -c 400 /dev/zero; } > slow.wav
mkfifo pipe.wav pipe.bin
refuses "header beyond the data" "input is truncated: header says 536870908 frames, file holds 100" huge-header.wav out.wav
refuses "WAV cut short" "input is truncated: header says 220500 frames, file holds 44100" cut.wav out.wav
refuses "FLAC cut short" "input is truncated: header says 220500 frames, file holds" cut.flac out.wav
refuses "input rate below the floor" "input sample rate 4000 Hz" slow.wav out.wav
refuses "input from a pipe" "input is not a regular file" pipe.wav out.wav
refuses "state from a pipe" "state file is not a regular file" in.wav out.wav --state pipe.bin
refuses "state from a device" "state file is not a regular file" in.wav out.wav --state /dev/zero
refuses "preset file from a pipe" "preset file is not a regular file" in.wav out.wav --preset-file pipe.bin
check "render what a cut file holds" "$render" cut.wav cut-out.wav --allow-truncated
cp "$logs/last.log" "$logs/said.log"
check "exactly the frames present" grep -q "Rendered 1.00 s" "$logs/said.log"
rm cut-out.wav

# Every output appears, or none does.
chmod a-w "$HOME"; mkdir -p "$userPresets"; chmod a-w "$userPresets"; chmod u+w "$HOME"
refuses "state into a missing folder" "folder does not exist" in.wav out.wav --save-state no/such/state.bin
refuses "preset into a read-only folder" "folder is read-only" in.wav out.wav --save-preset "Locked"
chmod u+w "$userPresets"
# The audio fails half-way (a file size limit, its signal ignored so that the write reports it):
# the state and preset, written before the audio, do not appear either.
refusesCommand "a failure half-way through the audio" "cannot write output" \
    bash -c 'trap "" XFSZ; ulimit -f 64; exec "$@"' limited "$render" in.wav out.wav --save-state late.bin --save-preset Late

# Numbers are numbers; options that do not go together are refused.
for value in 0.5.5 --0.5 "" "0.5 0.5" 0x1 inf nan 1e999 "0.5 dB dB" "+-1"; do
    refuses "value \"$value\"" "not a value of Mix" in.wav out.wav --set "Mix=$value"
done
# A bare number is the 0..1 value; one that is a value in the unit the parameter shows is suggested.
while IFS='|' read -r setting said; do
    refuses "bare $setting" "$said" in.wav out.wav --set "$setting"
    [ "$(cat "$logs/stderr.log")" = "gritwell-render: $said" ] || failed "bare $setting: said $(cat "$logs/stderr.log")"
done <<'EOF'
Bit Depth=8|value out of range for Bit Depth: a bare number is the 0..1 value; did you mean "8 bits"?
Sample Rate=8000|value out of range for Sample Rate: a bare number is the 0..1 value; did you mean "8000 Hz"?
Input Gain=-6|value out of range for Input Gain: a bare number is the 0..1 value; did you mean "-6 dB"?
Mix=50|value out of range for Mix: a bare number is the 0..1 value; did you mean "50%"?
LP (post)=2|value out of range for LP (post): a bare number is the 0..1 value; did you mean "Strong"?
Bit Depth=99|value out of range for Bit Depth: a bare number is the 0..1 value, not "99"
Sample Rate=100|value out of range for Sample Rate: a bare number is the 0..1 value, not "100"
Resampler Lnk=2|value out of range for Resampler Lnk: a bare number is the 0..1 value, not "2"
Output Gain=-30|value out of range for Output Gain: a bare number is the 0..1 value, not "-30"
EOF
refuses "an ID that wraps round" "unknown parameter" in.wav out.wav --set "4294967300=0.5"
refuses "state with a preset" "cannot be combined" in.wav out.wav --state "$self" --preset-file "$presetFile"
refuses "listing with files" "--list-presets takes no other arguments" --list-presets in.wav out.wav
refuses "parameters with files" "--list-parameters takes no other arguments" in.wav --list-parameters
refuses "32 bits in FLAC" "cannot hold 32-bit samples" in.wav out.flac --bits 32
refuses "block size without a render" "--block applies only when rendering" --save-state s.bin --block 64
refuses "two state outputs" "give --save-state once" in.wav out.wav --save-state a.bin --save-state b.bin
refuses "overwrite without a preset" "--overwrite applies to --save-preset only" in.wav out.wav --overwrite

# A read-only output is replaced only with --force.
check "render" "$render" in.wav ro.wav --bits 16
chmod a-w ro.wav
refuses "read-only output" "output is read-only (--force replaces it)" in.wav ro.wav
check "read-only output with --force" "$render" in.wav ro.wav --force
rm -f ro.wav

# Settings by name, ID and unit; the saved state renders the same audio again.
check "render with settings" "$render" "$demo" a.wav --set "bit depth=0.3" --set "6=8 kHz" \
    --set "Saturation=50%" --set "Input Gain=+6 dB" --block 333 --save-state state.bin
check "render from saved state" "$render" "$demo" b.wav --state state.bin --block 333
check "same audio from the saved state" cmp a.wav b.wav
# Values as a host shows them: bits and switch positions by name.
check "render with host texts" "$render" "$demo" h.wav --set "Bit Depth=12 bits" --set "LP (pre)=Strong" \
    --set "Resampler Lnk=On" --set "Power=On"
# A host state: 64 bytes, or 72 where an installed factory bank makes "Default" current.
stateSize=$(stat -c %s state.bin)
check "state file is a host state" test "$stateSize" -eq 64 -o "$stateSize" -eq 72

# Presets: a factory file, its legacy form, a user preset saved and used by name.
check "render with a preset file" "$render" "$demo" c.wav --preset-file "$presetFile" --save-state file.bin
check "a preset file is not a listed preset" test "$(stat -c %s file.bin)" -eq 64
head -c 68 "$presetFile" | tail -c 52 > legacy.gritwellpreset
check "render with a legacy preset file" "$render" "$demo" d.wav --preset-file legacy.gritwellpreset
check "save a user preset" "$render" --set Mix=0.25 --save-preset "Tape Wash"
check "the user preset is listed" bash -c "'$render' --list-presets | grep -q 'Tape Wash'"
check "render with the user preset" "$render" "$demo" e.wav --preset "User Presets/tape wash" --save-state named.bin
check "the state names the preset applied" test "$(presetHashes named.bin)" = "$(nameHash "User Presets") $(nameHash "Tape Wash")"
# Updating the preset one started from: it is read whole before anything is written, so
# --overwrite may replace it; without --overwrite it stays as it was.
refuses "replacing the starting preset without --overwrite" "exists (--overwrite replaces it)" \
    --preset "User Presets/Tape Wash" --set Mix=0.5 --save-preset "Tape Wash"
check "update the starting preset" "$render" --preset "User Presets/Tape Wash" --set Mix=0.5 --save-preset "Tape Wash" --overwrite
check "the same from its file" "$render" --preset-file "$userPresets/Tape Wash.gritwellpreset" --set Jitter=0.5 \
    --save-preset "Tape Wash" --overwrite
check "save what the update should hold" "$render" --set Mix=0.5 --set Jitter=0.5 --save-preset "Half Wash"
check "the starting preset holds both updates" cmp "$userPresets/Tape Wash.gritwellpreset" "$userPresets/Half Wash.gritwellpreset"
cp "$userPresets/Tape Wash.gritwellpreset" preset.wav
refuses "--overwrite lets no audio replace the preset file" "output is the same file as the preset file" \
    in.wav preset.wav --preset-file preset.wav --save-preset "Tape Wash" --overwrite
rm preset.wav
check "a state without a preset names none" "$render" --state file.bin --save-state again.bin
check "so does the state saved from it" test "$(stat -c %s again.bin)" -eq 64

# User preset names: the listed name is shown, nothing merges silently, nothing is echoed raw.
check "a name with dots" "$render" --save-preset "Vol.2"
cp "$logs/last.log" "$logs/said.log"
check "shows the name it is listed under" grep -q -F 'listed as "User Presets/Vol2"' "$logs/said.log"
refuses "a name of dots" "leaves nothing to list it under" --save-preset "."
refuses "a name of two dots" "leaves nothing to list it under" --save-preset ".."
check "a name with a slash" "$render" --save-preset "a/b"
refuses "a second name for the same file" "exists (--overwrite replaces it)" --save-preset "a-b"
check "the same file with --overwrite" "$render" --save-preset "a-b" --overwrite
long=$(printf 'x%.0s' {1..250})
check "a long name" "$render" --save-preset "${long}1"
refuses "a long name that shortens onto it" "exists (--overwrite replaces it)" --save-preset "${long}2"
refuses "a name listed like another file" "another user preset is listed as \"Vol2\" already" --save-preset "Vol2"
check "a name with control characters" "$render" --save-preset $'Bad\e[31mName\a'
refuses "control characters in an error" "unknown parameter" --set $'\e]0;x\a=1' --save-preset y
for log in "$logs"/*.log; do
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$log"; then failed "control characters echoed in $(basename "$log")"; fi
done

finish "render tool"
