#!/usr/bin/env bash
# The installed plug-ins carry no test-only code: neither the framework's plug-in hosting nor its
# DSP module. The two test programs that do compile them serve as controls, so a pattern that
# matched nothing (or a binary without symbols) cannot pass unnoticed.
# usage: no-test-code-in-plugins.sh <host-test program> <unit-test program> <plug-in binary>...
set -u
hostingControl=$1 dspControl=$2; shift 2
hosting='juce::(VST3PluginFormat|VST3PluginInstance|VST3HostContext|VST3ModuleHandle)'
dsp='juce::dsp::'
failures=0

count() { # pattern, binary: the number of matching symbols
    nm -C "$2" 2>/dev/null | grep -cE "$1"
}

[ "$(count "$hosting" "$hostingControl")" -gt 0 ] || { echo "FAIL: no hosting symbols found in the control $hostingControl"; failures=$((failures + 1)); }
[ "$(count "$dsp" "$dspControl")" -gt 0 ] || { echo "FAIL: no DSP-module symbols found in the control $dspControl"; failures=$((failures + 1)); }

for binary in "$@"; do
    if [ "$(count 'GritwellAudioProcessor::processBlock' "$binary")" -eq 0 ]; then
        echo "FAIL: $binary has no readable symbol table"; failures=$((failures + 1)); continue
    fi
    for pattern in "$hosting" "$dsp"; do
        found=$(count "$pattern" "$binary")
        [ "$found" -eq 0 ] || { echo "FAIL: $binary holds $found symbols matching $pattern"; failures=$((failures + 1)); }
    done
done

[ "$failures" -eq 0 ] && echo "No test-only code in the $# plug-in binaries."
[ "$failures" -eq 0 ]
