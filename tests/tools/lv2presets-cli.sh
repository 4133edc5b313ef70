#!/usr/bin/env bash
# The LV2 preset tool from the command line and the presets it wrote into the built bundle: the
# files parse as Turtle and add no error to the bundle's validation against the LV2 standard's
# vocabularies; a second run gives the same files; a bank or bundle it cannot use is refused
# with nothing written.
# usage: lv2presets-cli.sh <gritwell-lv2presets> <built LV2 bundle> <the factory bank's folder>
set -u
tool=$(realpath "$1") built=$(realpath "$2") bank=$(realpath "$3")
source "$(dirname "$0")/cli-test-common.sh"
cd "$work" || exit 1

run() { runLogged "$tool" "$@"; }

lv2Vocabularies() { find /usr/lib/lv2 -name '*.ttl' -printf 'file://%p\n'; }

errors() { # the number of errors sord_validate finds in the LV2 vocabularies and the given files
    sord_validate $(lv2Vocabularies) "$@" 2>&1 | sed -n 's/^Found \([0-9]*\) errors.*/\1/p'
}

# The built bundle: Turtle that a strict reader takes, and no error beyond the framework's own
# description (the manifest cut where our part starts, without presets.ttl).
for file in presets.ttl manifest.ttl; do
    serdi -q -i turtle "$built/$file" > /dev/null || failed "$file does not parse"
done
sed '/^# Factory presets, written by gritwell-lv2presets/,$d' "$built/manifest.ttl" > framework-manifest.ttl
framework=$(errors "file://$work/framework-manifest.ttl" "file://$built/dsp.ttl" "file://$built/ui.ttl")
withPresets=$(errors "file://$built/manifest.ttl" "file://$built/presets.ttl" "file://$built/dsp.ttl" "file://$built/ui.ttl")
[ -n "$framework" ] && [ "$framework" = "$withPresets" ] \
    || failed "sord_validate: $framework errors in the framework's description, $withPresets with the presets"

# A second run on the built bundle's files: the same files, the presets listed once.
cp -r "$built" bundle
run "$bank" bundle || { failed "a second run is refused"; cat err.log; }
grep -q "presets written to " out.log || { failed "summary:"; cat out.log; }
for file in presets.ttl manifest.ttl; do
    cmp -s "$built/$file" "bundle/$file" || { failed "a second run changed $file:"; diff "$built/$file" "bundle/$file" | head; }
done

snapshot() { # every path and every file's content, but the logs
    find . ! -name out.log ! -name err.log | sort
    find . -type f ! -name out.log ! -name err.log -exec md5sum {} + | sort
}

refused() { # description, bank, bundle, expected message part
    local what=$1 expected=$4
    local before; before=$(snapshot)
    if run "$2" "$3"; then failed "$what: exit code 0"; fi
    grep -q -F -- "$expected" err.log || { failed "$what:"; cat err.log; }
    [ "$(snapshot)" = "$before" ] || failed "$what: the files on disk changed"
}

refused "no bank" missing bundle "not a folder"
mkdir empty && refused "an empty bank" empty bundle "no factory presets"
mkdir nobundle && refused "a folder without a manifest" "$bank" nobundle "no manifest of the plug-in"

cp -r "$bank" damaged && echo "not a preset" > "damaged/02_Drums/01_Punch Crush.gritwellpreset"
refused "a damaged preset file" damaged bundle "not a valid preset file"

# Two files that the browser lists under one name would be one entry in a host's menu.
cp -r "$bank" twice && cp "twice/02_Drums/01_Punch Crush.gritwellpreset" "twice/02_Drums/09_Punch Crush.gritwellpreset"
refused "two presets listed alike" twice bundle "two presets would be listed alike"

finish "LV2 preset tool"
