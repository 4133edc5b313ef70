#!/usr/bin/env bash
# The standalone on a real JACK server of the test's own (jackd with its dummy driver, under a
# name no one else uses, stopped by its own process id):
#  - without a server it starts on ALSA, and the JACK library's complaints stay off its output;
#  - with no saved choice it takes JACK, even where ALSA has a device as well (a device of the
#    test's own in ~/.asoundrc stands in for a sound card), and shows its inputs and outputs there;
#  - what comes back through it is the processor's output for what went in: a probe client plays
#    a known signal into its inputs and records its outputs, and the recording matches what the
#    render tool makes of the same signal at the same settings, neither silence nor the dry input;
#  - a saved choice of that ALSA device still wins: the standalone then never appears in JACK.
# The standalone's settings file carries the settings (its "filterState") and unmutes its input
# ("shouldMuteInput" 0), as the mute button in its Options does. Its window opens: it needs an X
# display. Its own output is shown at the end, for the framework-report checker.
# usage: standalone-jack.sh <Gritwell standalone> <gritwell-render> <gritwell-jack-probe>
set -u
standalone=$(realpath "$1") render=$(realpath "$2") probe=$(realpath "$3")
work=$(mktemp -d)
jackdPid="" standalonePid="" probePid=""

stopProgram() { # a process id of ours, or nothing
    [ -n "$1" ] || return 0
    kill "$1" 2> /dev/null
    wait "$1" 2> /dev/null
}

cleanup() {
    stopProgram "$probePid"; stopProgram "$standalonePid"; stopProgram "$jackdPid"
    for log in "$work"/standalone-*.log; do
        [ -s "$log" ] && { echo "-- the standalone said ($(basename "$log")):"; cat "$log"; }
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM   # a test run that is stopped cleans up too

if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: needs an X display (run under xvfb-run)"
    exit 77
fi

export HOME=$work/home   # the standalone's settings file lives here
mkdir -p "$HOME/.config"
# A server of our own, and never one started behind our back by a JACK program.
export JACK_DEFAULT_SERVER="gritwell-test-$$-$RANDOM"
export JACK_NO_START_SERVER=1
rate=48000 period=256
testDevice="Gritwell test device"
failures=0

failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

waitFor() { # ceiling in seconds, then a command: polls until the command succeeds
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

hasPort() { jack_lsp 2> /dev/null | grep -q -x -F "$1"; }
connectedTo() { jack_lsp -c "$1" 2> /dev/null | grep -q -x -F "   $2"; }
standalonePorts() { jack_lsp 2> /dev/null | grep "^Gritwell:"; }
windowShown() { xdotool search --onlyvisible --name '^Gritwell$' > /dev/null 2>&1; }

# The ALSA device, of a type that needs no hardware.
cat > "$HOME/.asoundrc" << EOF
pcm.gritwelltest {
    type null
    hint { show on description "$testDevice" }
}
EOF

# The signal: a different tone and level course on each side, so every stretch of it is unlike
# the others and the sides cannot be swapped unnoticed; as a WAV file for the render tool and as
# bare samples for the probe.
python3 - "$work/input.wav" "$work/input.raw" "$rate" << 'PY'
import array, math, struct, sys
wavPath, rawPath, rate = sys.argv[1], sys.argv[2], int(sys.argv[3])
frames = 2 * rate
samples = array.array("f")
for n in range(frames):
    t, course = n / rate, n / frames
    samples.append(0.8 * (0.3 + 0.7 * course) * math.sin(2 * math.pi * 441.0 * t))
    samples.append(0.6 * (1.0 - 0.7 * course) * math.sin(2 * math.pi * 330.7 * t + 0.5))
data = samples.tobytes()
with open(wavPath, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 3, 2, rate, rate * 8, 8, 32))
    f.write(b"data" + struct.pack("<I", len(data)) + data)
with open(rawPath, "wb") as f:
    f.write(data)
PY

# The settings: coarse steps and half saturation, both far from the dry signal; the sample rate
# at the top and no jitter (the start-up patch has both), so each sample's output depends on that
# sample and the filter before it alone, wherever in the standalone's running the signal arrives.
if ! "$render" "$work/input.wav" "$work/expected.wav" --set "Bit Depth=0.3" --set "Saturation=50%" \
        --set "Sample Rate=96000 Hz" --set "Jitter=0%" \
        --block "$period" --save-state "$work/state.bin" > "$work/render.log" 2>&1; then
    cat "$work/render.log"; echo "FAIL: the render tool made no reference"; exit 1
fi

writeSettings() { # the audio setup as XML, or nothing: the standalone's settings file
    python3 - "$work/state.bin" "$HOME/.config/Gritwell.settings" "${1:-}" << 'PY'
import sys
from xml.sax.saxutils import quoteattr
statePath, settingsPath, audioSetup = sys.argv[1:4]
alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
state = open(statePath, "rb").read()
value = int.from_bytes(state, "little")
# The framework's own base64 text: "SIZE." then 6-bit groups, least significant first.
encoded = "%d." % len(state) + "".join(alphabet[(value >> (6 * i)) & 63] for i in range((len(state) * 8 + 5) // 6))
with open(settingsPath, "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n')
    f.write('  <VALUE name="filterState" val=%s/>\n' % quoteattr(encoded))
    f.write('  <VALUE name="shouldMuteInput" val="0"/>\n')
    if audioSetup:
        f.write('  <VALUE name="audioSetup">%s</VALUE>\n' % audioSetup)
    f.write('</PROPERTIES>\n')
PY
}

startStandalone() { # a name for its log: starts it and waits for its window (the audio device is open by then)
    "$standalone" > "$work/standalone-$1.log" 2>&1 &
    standalonePid=$!
    # A sanitizer build on a busy machine takes its time to start.
    waitFor 120 windowShown
}

# 0. No server yet: the standalone starts on ALSA without a word about JACK on standard error.
writeSettings
if ! startStandalone noserver; then
    failed "no server: the standalone showed no window"
elif grep -q -E "Cannot connect to server|server is not running|JackShm" "$work/standalone-noserver.log"; then
    failed "no server: the JACK library's complaints reached standard error"
fi
stopProgram "$standalonePid"; standalonePid=""

jackd --name "$JACK_DEFAULT_SERVER" --no-realtime -d dummy -r "$rate" -p "$period" -C 2 -P 2 > "$work/jackd.log" 2>&1 &
jackdPid=$!
if ! waitFor 60 hasPort system:playback_2; then
    cat "$work/jackd.log"; echo "FAIL: the JACK server did not start"; exit 1
fi

# 1. No saved choice: JACK, with the ports of the device it opened ("system") connected.
if ! startStandalone jack; then
    failed "no saved choice: the standalone showed no window"
elif ! connectedTo Gritwell:in_1 system:capture_1 || ! connectedTo Gritwell:in_2 system:capture_2 \
    || ! connectedTo Gritwell:out_1 system:playback_1 || ! connectedTo Gritwell:out_2 system:playback_2; then
    failed "no saved choice: the standalone is not a JACK client with two inputs and two outputs; the server's ports:"
    jack_lsp -c
else
    # 2. Through it: the probe plays into its inputs and records its outputs.
    "$probe" gritwell-probe "$work/input.raw" "$work/recorded.raw" > "$work/probe.log" 2>&1 &
    probePid=$!
    if ! waitFor 60 hasPort gritwell-probe:in_2; then
        failed "the probe client did not start"
    else
        for channel in 1 2; do
            jack_connect "gritwell-probe:out_$channel" "Gritwell:in_$channel"
            jack_connect "Gritwell:out_$channel" "gritwell-probe:in_$channel"
        done
    fi
    wait "$probePid"
    probeStatus=$?
    probePid=""
    if [ "$probeStatus" -ne 0 ]; then
        failed "the probe recorded nothing:"; cat "$work/probe.log"
    elif ! python3 - "$work/input.wav" "$work/expected.wav" "$work/recorded.raw" << 'PY'
import array, sys

def readFloatWav(path):
    data = open(path, "rb").read()
    position, samples, layout = 12, None, None
    while position + 8 <= len(data):
        kind, size = data[position:position + 4], int.from_bytes(data[position + 4:position + 8], "little")
        body = data[position + 8:position + 8 + size]
        if kind == b"fmt ":
            layout = (int.from_bytes(body[0:2], "little"), int.from_bytes(body[2:4], "little"), int.from_bytes(body[14:16], "little"))
        elif kind == b"data":
            samples = array.array("f", body)
        position += 8 + size + (size & 1)
    assert layout == (3, 2, 32), "%s: expected 32-bit float stereo, got %s" % (path, layout)
    return samples

dry, expected = readFloatWav(sys.argv[1]), readFloatWav(sys.argv[2])
recorded = array.array("f", open(sys.argv[3], "rb").read())
window, maxLatency, tolerance = 1024, 8192, 1.0e-5

def matchesAt(candidate, start, offset):
    """candidate[start...] equals expected[offset...] on both sides for a whole window."""
    for i in range(2 * start, 2 * (start + window)):
        if abs(candidate[i] - expected[i - 2 * start + 2 * offset]) > tolerance:
            return False
    return True

def matchingWindows(candidate):
    """How many windows of the candidate are the expected output anywhere within the latency."""
    windows = range(0, min(len(candidate), len(expected)) // 2 - window, window)
    found = 0
    for start in windows:
        offsets = range(max(0, start - maxLatency), start + 1)
        if any(offset + window <= len(expected) // 2 and matchesAt(candidate, start, offset) for offset in offsets):
            found += 1
    return found, len(windows)

# The instrument first: neither the dry signal nor silence passes for the processor's output.
for name, candidate in (("the dry signal", dry), ("silence", array.array("f", bytes(len(recorded) * 4)))):
    found, total = matchingWindows(candidate)
    if found:
        sys.exit("the comparison cannot tell %s from the processor's output (%d of %d windows)" % (name, found, total))

found, total = matchingWindows(recorded)
print("%d of %d windows through the standalone are the processor's output" % (found, total))
# A busy machine may drop a cycle now and then; most of the signal must come through intact.
if found < total // 2:
    sys.exit("what came back through JACK is not the processor's output")
PY
    then
        failed "the standalone's JACK output is not the processor's output for its input"
    fi
fi
stopProgram "$standalonePid"; standalonePid=""

# 3. A saved choice of the ALSA device: kept, and JACK left alone.
writeSettings "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"$testDevice\" audioInputDeviceName=\"$testDevice\"/>"
if ! startStandalone alsa; then
    failed "saved ALSA choice: the standalone showed no window"
elif standalonePorts > /dev/null; then
    failed "saved ALSA choice: the standalone went to JACK instead:"; standalonePorts
fi
stopProgram "$standalonePid"; standalonePid=""

[ "$failures" -eq 0 ] && echo "standalone on JACK: all passed"
exit $((failures > 0))
