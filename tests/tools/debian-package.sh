#!/usr/bin/env bash
# The Debian package, made, installed, used and removed as a user would:
#  - cpack -G DEB in a Release build directory makes gritwell_<version>_amd64.deb;
#  - its files are exactly the expected ones (the bundles as the build made them, the programs,
#    manual pages, desktop entry, icons, documents and the factory bank), and lintian finds no
#    error in it;
#  - dpkg -i installs it; the host tests load the installed VST3 and LV2 by their paths, the
#    installed tools run and see the factory bank, the installed program starts;
#  - dpkg -r removes it and leaves nothing of what it installed.
# Needs root (or sudo without a password) for dpkg; without either it says so and skips.
# A factory bank that is already in /opt without a package (from scripts/setup.sh) is set aside
# while the package is installed and put back afterwards.
# usage: debian-package.sh <Release build directory>
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$(pwd)
build=$(cd "$1" && pwd)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2> /dev/null; then
        echo "Debian package: skipped: installing a package needs root or sudo without a password"
        exit 0
    fi
    sudo="sudo -n"
fi

fail() {
    echo "FAIL: $*"
    exit 1
}

buildType=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
[ "$buildType" = Release ] || fail "$build is a $buildType build; the package is made from a Release build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package="$build/gritwell_${version}_$(dpkg --print-architecture).deb"

if dpkg-query -W -f='${Status}' gritwell 2> /dev/null | grep -q "ok installed"; then
    fail "gritwell is installed on this machine already; this test installs and removes it (dpkg -r gritwell first)"
fi

work=$(mktemp -d)
bank="/opt/Application Support/Ostrovane/Gritwell/Factory Presets"
setAside=""

cleanUp() {
    if dpkg-query -W -f='${Status}' gritwell 2> /dev/null | grep -q "ok installed"; then
        $sudo dpkg -r gritwell > /dev/null || true
    fi
    if [ -n "$setAside" ]; then
        if [ -e "$bank" ]; then
            echo "The factory bank that was in place before is kept in $setAside"
        else
            $sudo mkdir -p "$(dirname "$bank")"
            $sudo mv "$setAside/Factory Presets" "$bank"
            $sudo rmdir "$setAside"
        fi
    fi
    rm -rf "$work"
}
trap cleanUp EXIT

echo "== Making the package"
rm -f "$package"
(cd "$build" && cpack -G DEB > "$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
[ -f "$package" ] || fail "cpack made no $(basename "$package")"

echo "== Its files"
dpkg-deb --fsys-tarfile "$package" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^$' | grep -v '^/$' \
    | sort > "$work/paths"
dpkg-deb --fsys-tarfile "$package" | tar -tv | grep -v '^d' | sed -e 's|^.* \./|/|' | sort > "$work/files"

# The bundles hold what the build put in them; everything else is named here.
vst3="$build/Gritwell_artefacts/Release/VST3/Gritwell.vst3"
lv2="$build/Gritwell_artefacts/Release/LV2/Gritwell.lv2"
{
    (cd "$vst3" && find . -type f | sed 's|^\.|/usr/lib/vst3/Gritwell.vst3|')
    (cd "$lv2" && find . -type f | sed 's|^\.|/usr/lib/lv2/Gritwell.lv2|')
    (cd resources/presets && find . -type f -name '*.gritwellpreset' | sed "s|^\.|$bank|")
    printf '%s\n' /usr/bin/gritwell /usr/bin/gritwell-render /usr/bin/gritwell-snapshot \
        /usr/share/applications/gritwell.desktop \
        /usr/share/icons/hicolor/48x48/apps/gritwell.png \
        /usr/share/icons/hicolor/128x128/apps/gritwell.png \
        /usr/share/icons/hicolor/256x256/apps/gritwell.png \
        /usr/share/man/man1/gritwell.1.gz /usr/share/man/man1/gritwell-render.1.gz \
        /usr/share/man/man1/gritwell-snapshot.1.gz \
        /usr/share/doc/gritwell/copyright /usr/share/doc/gritwell/changelog.gz \
        /usr/share/lintian/overrides/gritwell
} | sort > "$work/expected"
diff -u "$work/expected" "$work/files" > "$work/files.diff" || { cat "$work/files.diff"; fail "the package's files differ from the expected ones (- expected, + in the package)"; }
echo "$(wc -l < "$work/files") files, as expected"

dpkg-deb -f "$package" Depends | grep -q libc6 || fail "no library dependencies computed: $(dpkg-deb -f "$package" Depends)"
# The program opens JACK when it finds it at start (and plays through ALSA without it).
dpkg-deb -f "$package" Recommends | grep -q "libjack-jackd2-0" || fail "the package does not recommend the JACK library: $(dpkg-deb -f "$package" Recommends)"
for field in Maintainer Description Section Homepage; do
    [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has no $field"
done

echo "== lintian"
status=0
lintian --fail-on error "$package" > "$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || echo "no errors, no warnings"
[ "$status" -eq 0 ] && ! grep -q "^E:" "$work/lintian.log" || fail "lintian found errors"

echo "== Installing"
if [ -e "$bank" ]; then
    setAside=$($sudo mktemp -d /tmp/gritwell-bank-before-package.XXXXXX)
    $sudo mv "$bank" "$setAside/"
    echo "(the factory bank already in $bank is set aside in $setAside until the test ends)"
fi
while IFS= read -r path; do
    [ ! -e "$path" ] || fail "$path exists already, from no package; installing would replace it"
done < "$work/files"
while IFS= read -r path; do
    [ -e "$path" ] || echo "$path"
done < "$work/paths" > "$work/created"
$sudo dpkg -i "$package"

# Nothing per user may stand in for the installed files.
export HOME="$work/home"
mkdir -p "$HOME"

echo "== The installed plug-ins in the test hosts"
GRITWELL_TEST_VST3_BUNDLE=/usr/lib/vst3/Gritwell.vst3 "$build/tests/GritwellHostTests" --gtest_filter='VST3Host.*' \
    > "$work/vst3.log" 2>&1 || { cat "$work/vst3.log"; fail "the installed VST3 in the test host"; }
grep "PASSED" "$work/vst3.log"
GRITWELL_TEST_LV2_BUNDLE=/usr/lib/lv2/Gritwell.lv2 "$build/tests/GritwellLV2HostTests" \
    > "$work/lv2.log" 2>&1 || { cat "$work/lv2.log"; fail "the installed LV2 in the test host"; }
grep "PASSED" "$work/lv2.log"

echo "== The installed programs"
/usr/bin/gritwell-render --list-presets > "$work/presets"
(cd resources/presets && find . -type f -name '*.gritwellpreset') | sed -e 's|.*/[0-9]*_||' -e 's|\.gritwellpreset$||' \
    | sort > "$work/bank-names"
# The presets under the "(factory)" categories (a fresh HOME has no user presets to list).
awk '/^[^ ]/ { factory = /\(factory\)$/ } factory && /^    / { sub (/^ +/, ""); print }' "$work/presets" \
    | sort > "$work/listed-names"
diff -u "$work/bank-names" "$work/listed-names" || fail "/usr/bin/gritwell-render --list-presets does not list the factory bank"
[ "$(grep -c '(factory)' "$work/presets")" -eq "$(find resources/presets -mindepth 1 -maxdepth 1 -type d | wc -l)" ] \
    || fail "the factory categories are not all listed: $(cat "$work/presets")"
echo "gritwell-render lists the $(wc -l < "$work/bank-names") factory presets"

/usr/bin/gritwell-render "$source/resources/demo/demo.wav" "$work/dusty.wav" --preset "Drums/Dusty Loop" > /dev/null \
    || fail "/usr/bin/gritwell-render could not render with a factory preset"
/usr/bin/gritwell-snapshot "$work/window.png" > /dev/null || fail "/usr/bin/gritwell-snapshot could not draw the window"
[ -s "$work/window.png" ] || fail "/usr/bin/gritwell-snapshot wrote no picture"
# The program itself: started where no window can open, it says so and ends, so it loads.
tests/tools/standalone-without-display.sh /usr/bin/gritwell
desktop-file-validate /usr/share/applications/gritwell.desktop || fail "the desktop entry is not valid"
for page in gritwell gritwell-render gritwell-snapshot; do
    man -l "/usr/share/man/man1/$page.1.gz" > "$work/man.txt" 2> "$work/man.log"
    grep -q "^NAME" "$work/man.txt" || fail "no manual page for $page"
    [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page of $page has faults"; }
done

echo "== Removing"
$sudo dpkg -r gritwell
while IFS= read -r path; do
    [ ! -e "$path" ] || echo "$path"
done < "$work/created" > "$work/left"
[ ! -s "$work/left" ] || { cat "$work/left"; fail "dpkg -r left these behind"; }
echo "nothing it installed is left ($(wc -l < "$work/created") paths gone)"

echo "Debian package: all checks passed"
