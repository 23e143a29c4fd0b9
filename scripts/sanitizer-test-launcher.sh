#!/usr/bin/env bash
# Runs one test of the sanitizer build. LeakSanitizer's exit-time check stops every thread with a tracer
# of its own, and that tracer now and then crashes inside the sanitizer runtime ("Tracer caught signal")
# after the test itself has passed: that is no finding about our code, so such a run is repeated once.
# Everything else, a second tracer crash included, stands as the test's result.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] \
    && grep -q '^Tracer caught signal' "$log" \
    && grep -q 'LeakSanitizer has encountered a fatal error' "$log" \
    && ! grep -qE '^(FAIL!|XPASS|QFATAL)|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:' "$log"; then
    echo "sanitizer-test-launcher: LeakSanitizer's tracer crashed after the test passed; running it once more"
    exec "$@"
fi
exit "$status"
