#!/usr/bin/env bash
# The render tool's batches and pictures from the command line.
# usage: render-batch-cli.sh <gritwell-render> <demo.wav>
set -u
render=$(realpath "$1") demo=$(realpath "$2")
# The source tree's factory bank: the tests need none installed on the machine.
bank=$(realpath "$(dirname "$demo")/../presets")
source "$(dirname "$0")/cli-test-common.sh"
mkdir -p "$HOME/.config/Application Support/Ostrovane/Gritwell"
cd "$work" || exit 1

run() { runLogged "$render" "$@"; }

# A folder of good, bad and truncated files; jitter on, so the generator's state shows.
mkdir in
cp "$demo" in/a.wav
cp "$demo" in/b.wav
cp "$demo" in/c.wav
head -c 100000 "$demo" > in/cut.wav
echo "not audio" > in/bad.wav
mkfifo in/pipe.wav
echo "not listed" > in/notes.txt
settings=(-p Jitter=1 -p "Bit Depth=0.4")

if run "${settings[@]}" --out-dir out --suffix -gw --jobs 2 in; then
    failed "a batch with bad files exits 0"
fi
[ "$(ls out)" = "$(printf 'a-gw.wav\nb-gw.wav\nc-gw.wav')" ] || { failed "only the good files are rendered, nothing else is left:"; ls -a out; }
[ "$(wc -l < err.log)" -eq 3 ] || { failed "one line per failed file:"; cat err.log; }
for name in bad.wav cut.wav pipe.wav; do
    grep -q "^gritwell-render: $name: " err.log || failed "$name is reported"
done
grep -q "^Batch: 3 of 6 files rendered (3 failed)" out.log || { failed "summary:"; cat out.log; }
[ "$(grep -c 'x realtime): .*-gw.wav$' out.log)" -eq 3 ] || failed "a realtime factor per file"

# Bit for bit as each file rendered alone, also when one worker renders them one after another.
rm in/bad.wav in/cut.wav in/pipe.wav
run "${settings[@]}" --out-dir one --jobs 1 in || { failed "batch on one thread"; cat err.log; }
for name in a b c; do
    run "${settings[@]}" "in/$name.wav" "$name-alone.wav" || failed "render $name alone"
    cmp -s "$name-alone.wav" "out/$name-gw.wav" || failed "$name: batch on two threads differs from a render alone"
    cmp -s "$name-alone.wav" "one/$name.wav" || failed "$name: batch on one thread differs from a render alone"
done

# From a preset or a saved state, worked out once for the whole batch: bit for bit as a render
# alone from the same start, with nothing on stderr (a debug build reports a preset library
# used off its own thread).
run -p Jitter=0.7 -p "Sample Rate=0.3" --save-preset "Batch Start" --save-state start.bin \
    || { failed "save a starting point"; cat err.log; }
for start in "--preset|User Presets/Batch Start" "--preset-file|$bank/02_Drums/03_Dusty Loop.gritwellpreset" "--state|start.bin"; do
    option=${start%%|*} value=${start#*|}
    rm -rf started
    run "$option" "$value" -p "Bit Depth=0.3" --out-dir started --jobs 2 in || { failed "batch with $option $value"; cat err.log; }
    [ ! -s err.log ] || failed "batch with $option $value reports on stderr"
    for name in a b c; do
        run "$option" "$value" -p "Bit Depth=0.3" "in/$name.wav" "$name-started.wav" || failed "render $name alone with $option $value"
        cmp -s "$name-started.wav" "started/$name.wav" || failed "$name: batch with $option $value differs from a render alone"
    done
done
rm -rf started ./*-started.wav

# Refused as a whole: one line, nothing written.
mkdir other && cp "$demo" other/a.wav
refused() { # description, expected message part, then the arguments
    local what=$1 expected=$2; shift 2
    local before; before=$(find . | sort)
    if run "$@"; then failed "$what: exit code 0"; fi
    [ "$(wc -l < err.log)" -eq 1 ] && grep -q -F -- "$expected" err.log || { failed "$what:"; cat err.log; }
    [ "$(find . | sort)" = "$before" ] || failed "$what: the files on disk changed"
}
refused "two inputs to one output" "two inputs would render to one output" --out-dir new in/a.wav other/a.wav
refused "an output over an input" "output would replace an input of the batch" --out-dir in in
refused "an empty folder" "no WAV, AIFF or FLAC files in folder" --out-dir new other/a.wav home
refused "a state saved from a batch" "apply to one render, not to a batch" --out-dir new --save-state s.bin in
refused "a plot from a batch" "apply to one render, not to a batch" --out-dir new --plot p.png in
refused "a suffix without a batch" "--suffix applies only with --out-dir" --suffix x in/a.wav x.wav
refused "more jobs than cores" "jobs must be 1 to" --out-dir new --jobs 999 in
if run --out-dir new in/missing.wav; then failed "a batch of nothing that renders exits 0"; fi
[ ! -e new ] || failed "a batch that rendered nothing leaves its folder behind"

# Pictures: the size asked, something drawn that depends on the audio, never over an input or
# the audio output, and all outputs or none.
pngSize() { # width and height from the PNG header
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
run --preset-file "$bank/02_Drums/03_Dusty Loop.gritwellpreset" --plot dusty.png --plot-size 900x600 --plot-window 0.5,0.25 in/a.wav dusty.wav \
    || { failed "render with a plot"; cat err.log; }
run --preset-file "$bank/06_Extreme/03_Bit Rot.gritwellpreset" --plot rot.png --plot-size 900x600 --plot-window 0.5,0.25 in/a.wav rot.wav \
    || { failed "render with another plot"; cat err.log; }
[ "$(pngSize dusty.png)" = "900x600" ] || failed "plot size: $(pngSize dusty.png)"
# A picture of one colour packs into a few hundred bytes; traces, grid and text do not.
[ "$(stat -c %s dusty.png)" -gt 20000 ] || failed "the plot looks blank: $(stat -c %s dusty.png) bytes"
cmp -s dusty.png rot.png && failed "the plot does not depend on what was rendered"
ln -s in/a.wav link.png
refused "a plot over the input" "is the same file as the input" --plot link.png in/a.wav x.wav
refused "a plot over the output" "is the same file as the output" --plot x.png in/a.wav x.png
refused "a plot window after the end" "--plot-window starts after the end of the input" --plot x.png --plot-window 60,1 in/a.wav x.wav
refused "a plot window of nothing" "--plot-window takes <start>,<length>" --plot x.png --plot-window 1,0 in/a.wav x.wav
refused "a plot too small" "--plot-size takes" --plot x.png --plot-size 10x10 in/a.wav x.wav
mkdir locked && chmod a-w locked
refused "a plot into a read-only folder" "folder is read-only" --plot locked/x.png in/a.wav x.wav
chmod u+w locked

finish "render tool batches"
