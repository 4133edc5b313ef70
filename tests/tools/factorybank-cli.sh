#!/usr/bin/env bash
# The factory bank tool from the command line: it regenerates its own folder, and refuses any
# other folder (a mistyped path) whole, deleting nothing there.
# usage: factorybank-cli.sh <gritwell-factorybank> <the bank's folder in the source tree>
set -u
tool=$(realpath "$1") bank=$(realpath "$2")
source "$(dirname "$0")/cli-test-common.sh"
cd "$work" || exit 1

run() { runLogged "$tool" "$@"; }

snapshot() { # every path and every file's content, but the logs
    find . ! -name out.log ! -name err.log | sort
    find . -type f ! -name out.log ! -name err.log -exec md5sum {} + | sort
}

refused() { # description, folder to give, expected message part
    local what=$1 folder=$2 expected=$3
    local before; before=$(snapshot)
    if run "$folder"; then failed "$what: exit code 0"; fi
    grep -q -F -- "$expected" err.log || { failed "$what:"; cat err.log; }
    [ "$(snapshot)" = "$before" ] || failed "$what: the files on disk changed"
}

# A user's presets, flat and in a category of their own, as the plug-in keeps them.
user="user/User Presets"
mkdir -p "$user/Mine"
cp "$bank/01_General/01_Default.gritwellpreset" "$user/My Sound.gritwellpreset"
cp "$bank/01_General/01_Default.gritwellpreset" "$user/Mine/Kept.gritwellpreset"
refused "a user's preset folder" "$user" "not a preset bank's folder"
refused "a folder above it" user "not a preset bank's folder"

# A bank-like folder with anything else in it: a stray file, a folder within a category, a
# category without the bank's name. Nothing in any of them is deleted.
for stray in "01_General/notes.txt" "01_General/02_Sub/01_Deep.gritwellpreset" "Mine/01_Kept.gritwellpreset" "readme.txt"; do
    rm -rf like && cp -r "$bank" like
    mkdir -p "like/$(dirname "$stray")" && echo "mine" > "like/$stray"
    refused "a bank with $stray" like "not a preset bank's folder"
done
echo "not a folder" > file
refused "a file" file "not a folder"

# The bank's own folder: regenerated to the bank in the source tree, earlier files dropped.
cp -r "$bank" own
cp own/01_General/01_Default.gritwellpreset "own/01_General/09_Renamed.gritwellpreset"
mkdir own/09_Dropped && cp own/01_General/01_Default.gritwellpreset own/09_Dropped/01_Old.gritwellpreset
run own || { failed "the bank's own folder is refused"; cat err.log; }
diff -r "$bank" own > /dev/null || { failed "the regenerated bank differs from the source tree's:"; diff -r "$bank" own; }
grep -q "presets written to " out.log || { failed "summary:"; cat out.log; }

# A new folder, and an empty one, take the bank too.
for folder in new/bank empty; do
    mkdir -p empty
    run "$folder" || { failed "$folder is refused"; cat err.log; }
    diff -r "$bank" "$folder" > /dev/null || failed "$folder: the bank differs from the source tree's"
done

finish "factory bank tool"
