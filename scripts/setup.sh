#!/usr/bin/env bash
# Builds Gritwell, installs the plug-ins for this user (~/.vst3, ~/.lv2) and the factory presets,
# then renders the demo through the plug-in's processor.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRITWELL_BUILD_TESTS=OFF -DGRITWELL_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"

artefacts=build/Gritwell_artefacts/Release
mkdir -p ~/.vst3 ~/.lv2 ~/.local/bin
rm -rf ~/.vst3/Gritwell.vst3 ~/.lv2/Gritwell.lv2
cp -r "$artefacts/VST3/Gritwell.vst3" ~/.vst3/
cp -r "$artefacts/LV2/Gritwell.lv2" ~/.lv2/
cp "$artefacts/Standalone/Gritwell" ~/.local/bin/gritwell
cp build/tools/render/gritwell-render ~/.local/bin/

# The factory bank goes into the machine-wide folder (needs root; skipped otherwise).
if [ -d resources/presets ]; then
    if [ "$(id -u)" -eq 0 ]; then
        cmake --install build --component factory-presets
    else
        echo "Not root: factory presets not installed (run 'sudo cmake --install build --component factory-presets')."
    fi
fi

mkdir -p out
build/tools/render/gritwell-render resources/demo/demo.wav out/demo-gritwell.wav \
    --set "Bit Depth=0.45" --set "Sample Rate=11025 Hz" --set "Saturation=35%" \
    --set "Jitter=0.15" --set "LP (post)=0.5" --set "Input Gain=+3 dB"

echo
echo "Installed: ~/.vst3/Gritwell.vst3, ~/.lv2/Gritwell.lv2, ~/.local/bin/gritwell (standalone), ~/.local/bin/gritwell-render"
echo "Demo input:  $(pwd)/resources/demo/demo.wav"
echo "Demo output: $(pwd)/out/demo-gritwell.wav"
