#!/usr/bin/env bash
# Runs a test program and fails it when the framework reported a failed assertion or leaked
# objects (a debug build only prints these, outside a debugger it does not stop), unless the
# report is listed for that program in tests/sanitizers/framework-reports.supp.
# usage: check-framework-reports.sh <program> [arguments...]
set -u
exemptions="$(dirname "$0")/../sanitizers/framework-reports.supp"
program=$(basename "$1")
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Both copies append: a copy writing at its own offset would overwrite the other's lines.
"$@" > >(tee -a "$output") 2> >(tee -a "$output" >&2)
status=$?
wait

allowed=$(sed -n "s/^$program: //p" "$exemptions")
reports=$(grep -E "JUCE Assertion failure in |Leaked objects detected" "$output" | grep -v -x -F -e "${allowed:-no exemption}")

if [ -n "$reports" ]; then
    echo "The framework reported:" >&2
    echo "$reports" >&2
    [ "$status" -ne 0 ] || status=1
fi

exit "$status"
