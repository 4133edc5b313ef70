#!/bin/bash
# The built LV2 and VST3 in a real DAW: Ardour's headless Lua session tool inserts both on a track
# in a temporary home and session folder, sets a few parameters through Ardour, reads the values
# Ardour shows for all thirteen parameters, saves, reloads and reads them again
# (tests/tools/ardour-session.lua). The values are compared with the plug-ins' own: the states
# they stored in the session.
#
# Usage: ardour-session.sh <Gritwell.lv2> <Gritwell.vst3>
#
# Ardour 7 keeps an LV2 property's value only where Ardour set it itself in this run (its controls
# start at 0 and take nothing the plug-in reports): for the LV2, a value Ardour did not set, and
# every value after the reload, may show 0. That 0 must never reach the plug-in: its stored values
# are checked after the reload.
set -u

lv2Bundle=$(realpath "$1")
vst3Bundle=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
ardour=/usr/lib/ardour7

if [ ! -x "$ardour/luasession" ]; then
    echo "Ardour's luasession is not installed (package ardour)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config/ardour7" "$work/lv2" "$work/vst3"
ln -s "$lv2Bundle" "$work/lv2/Gritwell.lv2"
ln -s "$vst3Bundle" "$work/vst3/Gritwell.vst3"

export HOME="$work/home" LV2_PATH="$work/lv2" VST3_PATH="$work/vst3"
export LD_LIBRARY_PATH="$ardour" ARDOUR_DATA_PATH=/usr/share/ardour7 ARDOUR_CONFIG_PATH=/etc/ardour7 ARDOUR_DLL_PATH="$ardour"

cat > "$HOME/.config/ardour7/config" <<CONFIG
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="plugin-path-vst3" value="$work/vst3"/>
  </Config>
</Ardour>
CONFIG

# Ardour lists a VST3 only once its scanner has described it.
timeout 300 "$ardour/ardour-vst3-scanner" -f "$work/vst3/Gritwell.vst3" > "$work/scan.log" 2>&1 || { cat "$work/scan.log"; echo "the VST3 scan failed" >&2; exit 1; }

# Parameter index (0-based) = value: Mix, Saturation, LP (pre) at Strong, RES BC lnk on.
settings="2=0.3 5=0.6 8=1 12=1"

# The session tool sometimes crashes at exit for reasons of its own: what it printed is judged.
SESSION_DIR="$work/session" LV2_URI="https://ostrovane.example/plugins/gritwell" VST3_NAME="Gritwell" SETTINGS="$settings" \
    timeout 600 "$ardour/luasession" "$here/ardour-session.lua" > "$work/out.log" 2>&1 < /dev/null

grep -E "^(SHOWN|FAIL|DONE)" "$work/out.log"

if ! grep -q "^DONE" "$work/out.log"; then
    cat "$work/out.log"
    echo "the session did not complete" >&2
    exit 1
fi

python3 - "$work/session" "$work/out.log" "$settings" <<'PY'
import base64, glob, os, re, struct, sys, xml.etree.ElementTree as ET

session, log, settings = sys.argv[1:4]
setValues = {int(i): float(v) for i, v in (pair.split("=") for pair in settings.split())}
names = ["Input Gain", "Output Gain", "Mix", "Power", "Bit Depth", "Saturation", "Sample Rate", "Jitter",
         "LP (pre)", "LP (post)", "Resampler Lnk", "Bitcrusher Lnk", "RES BC lnk"]
alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"

def frameworkBase64(text):
    """The framework's own base64 text: "SIZE." then 6-bit groups, least significant first."""
    size, groups = text.split(".", 1)
    number = sum(alphabet.index(c) << (6 * i) for i, c in enumerate(groups))
    return number.to_bytes((6 * len(groups) + 7) // 8, "little")[: int(size)]

def parameterValues(state):
    """The thirteen values at the start of the plug-in's state."""
    return list(struct.unpack("<13f", state[:52]))

def lv2State():
    # Ardour keeps the newest saved state in the highest-numbered folder.
    folders = sorted(glob.glob(os.path.join(session, "plugins", "*", "state*")), key=lambda f: int(re.sub(r"\D", "", os.path.basename(f))))
    text = open(os.path.join(folders[-1], "state.ttl")).read()
    return frameworkBase64(re.search(r':StateString> "([^"]+)"', text).group(1))

def vst3State():
    # Ardour keeps a VST3's state as a preset file in base64; the framework's component state in it
    # is a VST2-compatible bank ("CcnK"), whose chunk size and chunk follow a 156-byte header.
    text = ET.parse(os.path.join(session, "gritwell.ardour")).getroot().find(".//vst3/chunk").text
    data = base64.b64decode(text)
    bank = data.find(b"CcnK")
    size = struct.unpack(">i", data[bank + 156:bank + 160])[0]
    return data[bank + 160:bank + 160 + size]

shown = {}
for line in open(log):
    if line.startswith("SHOWN "):
        _, phase, fmt, *values = line.split()
        shown[(phase, fmt)] = [float(v) for v in values]

real = {"lv2": parameterValues(lv2State()), "vst3": parameterValues(vst3State())}
failures = []

for i, value in setValues.items():
    for fmt in ("lv2", "vst3"):
        if abs(real[fmt][i] - value) > 1e-6:
            failures.append(f"{fmt}: the plug-in holds {real[fmt][i]} for {names[i]} after the reload, not the {value} set through Ardour")

for phase in ("set", "reloaded"):
    for fmt in ("lv2", "vst3"):
        for i in range(13):
            value = shown[(phase, fmt)][i]
            if abs(value - real[fmt][i]) <= 1e-5:
                continue
            # What Ardour 7 cannot know: an LV2 value it did not set in this run.
            if fmt == "lv2" and value == 0.0 and (phase == "reloaded" or i not in setValues):
                print(f"note: Ardour shows 0 for the LV2's {names[i]} ({phase}); the plug-in holds {real[fmt][i]:.6f}")
                continue
            failures.append(f"{fmt} {phase}: Ardour shows {value} for {names[i]}, the plug-in holds {real[fmt][i]}")

for failure in failures:
    print("FAIL " + failure)

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
PY
