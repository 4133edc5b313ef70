# Sourced by the command-line test scripts. Gives them:
#  $work   a throw-away folder for the files a case makes (what "nothing changed" checks look at),
#  $logs   a second one for what the tools print, outside $work,
#  HOME    a throw-away home inside $work, so the user's own settings and presets are never touched,
# all removed however the script ends (read-only folders a case made included), and the count of
# failed checks with `failed` to add one and `finish` to print the summary and exit.
scratch=$(mktemp -d)
work=$scratch/work logs=$scratch/logs
mkdir -p "$work" "$logs"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM   # a test run that is stopped cleans up too
export HOME=$work/home
mkdir -p "$HOME"
failures=0

failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

runLogged() { # the command with a time limit; its output in out.log and err.log of the current
              # folder, standard error shown too, for the framework-report checker
    timeout 120 "$@" > out.log 2> err.log
    local status=$?
    cat err.log >&2
    return "$status"
}

finish() { # what the script checked
    [ "$failures" -eq 0 ] && echo "$1: all checks passed"
    exit $((failures > 0))
}
