#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail

packages=(build-essential patch cmake ninja-build pkg-config ccache liblilv-dev lilv-utils
          # Turtle checks of the LV2 bundle's presets (serdi, sord_validate).
          serdi sordi
          juce-modules-source juce-tools
          libflac-dev libvorbis-dev libogg-dev
          libgtest-dev libbenchmark-dev
          # The standalone's JACK support (header only: libjack is loaded at run time), and a
          # JACK server with its tools for the test that plays through it.
          libjack-jackd2-dev jackd2 xdotool
          xvfb xauth libxtst6 fonts-dejavu-core
          # The Debian package: manual pages from the tools' --help, and its checks.
          help2man lintian desktop-file-utils man-db
          # A real DAW for the session test (tests/tools/ardour-session.sh); large.
          ardour python3)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
