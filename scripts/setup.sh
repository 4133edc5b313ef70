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

# The factory bank goes into the machine-wide folder, which needs root: sudo, as for the packages.
factoryBank="/opt/Application Support/Ostrovane/Gritwell/Factory Presets"
if [ -d resources/presets ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! $sudo cmake --install build --component factory-presets; then
        echo "Factory presets not installed (they need root: sudo cmake --install build --component factory-presets)."
        factoryBank=""
    fi
fi

mkdir -p out
build/tools/render/gritwell-render resources/demo/demo.wav out/demo-gritwell.wav \
    --set "Bit Depth=0.45" --set "Sample Rate=11025 Hz" --set "Saturation=35%" \
    --set "Jitter=0.15" --set "LP (post)=0.5" --set "Input Gain=+3 dB"

bin=~/.local/bin
echo
echo "Installed:"
echo "  VST3 plug-in:     $HOME/.vst3/Gritwell.vst3"
echo "  LV2 plug-in:      $HOME/.lv2/Gritwell.lv2"
echo "  Standalone:       $bin/gritwell"
echo "  Render tool:      $bin/gritwell-render"
[ -n "$factoryBank" ] && echo "  Factory presets:  $factoryBank"
case ":$PATH:" in
    *":$bin:"* | *":$bin/:"*)
        echo "Run the tools as 'gritwell' and 'gritwell-render'." ;;
    *)
        echo "$bin is not on your PATH: run the tools by their full paths, as above"
        echo "(e.g. $bin/gritwell-render --help), or add it to PATH in your shell's profile:"
        echo "  export PATH=\"\$HOME/.local/bin:\$PATH\"" ;;
esac
echo "Demo input:  $(pwd)/resources/demo/demo.wav"
echo "Demo output: $(pwd)/out/demo-gritwell.wav"
