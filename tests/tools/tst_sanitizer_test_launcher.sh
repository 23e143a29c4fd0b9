#!/usr/bin/env bash
# The sanitizer build's test launcher repeats a run only when LeakSanitizer's own tracer crashed after a
# test that passed; every other failure stands. Each case runs a fake test that prints what a run printed.
set -uo pipefail
launcher="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tracer_crash='Tracer caught signal 11: addr=0x1b068 pc=0x7f97ba0e80f0 sp=0x7f97af9ffd10
==1==LeakSanitizer has encountered a fatal error.'

# fake <first run's output> <first run's status> <later runs' status>
fake() {
    cat > "$work/fake" <<FAKE
#!/usr/bin/env bash
n=\$(cat "$work/runs" 2>/dev/null || echo 0); echo \$((n + 1)) > "$work/runs"
if [ "\$n" -eq 0 ]; then printf '%s\n' "$1"; exit $2; fi
printf 'Totals: 1 passed, 0 failed\n'; exit $3
FAKE
    chmod +x "$work/fake"
    rm -f "$work/runs"
}

# expect <case> <launcher's status> <runs>
expect() {
    "$launcher" "$work/fake" > "$work/out" 2>&1
    local status=$? runs
    runs=$(cat "$work/runs")
    if [ "$status" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
        echo "FAIL: $1: status $status after $runs runs, expected status $2 after $3"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    else
        echo "PASS: $1"
    fi
}

fake "Totals: 14 passed, 0 failed
$tracer_crash" 134 0
expect "a tracer crash after a passed test is run again" 0 2

fake "Totals: 14 passed, 0 failed
$tracer_crash" 134 134
expect "the second run's failure stands" 134 2

fake "FAIL!  : tst_x::y() Compared values are not the same
$tracer_crash" 1 0
expect "a failed test is not run again" 1 1

fake "==1==ERROR: LeakSanitizer: detected memory leaks
$tracer_crash" 1 0
expect "a leak report is not run again" 1 1

fake "src/x.cpp:3:5: runtime error: signed integer overflow
$tracer_crash" 1 0
expect "an undefined behaviour report is not run again" 1 1

fake "Totals: 14 passed, 0 failed" 0 1
expect "a passed test runs once" 0 1

fake "Segmentation fault" 139 0
expect "a crash of the test itself is not run again" 139 1

exit $((failures > 0))
