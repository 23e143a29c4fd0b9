#!/usr/bin/env bash
# Builds the project and runs the whole test suite.
#   scripts/test.sh                     the normal build, in build/
#   scripts/test.sh --sanitize address  AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
#   scripts/test.sh --sanitize thread   ThreadSanitizer, in build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=""
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize="$2"; shift 2 ;;
    --sanitize=*) sanitize="${1#*=}"; shift ;;
    *) echo "usage: $0 [--sanitize address|thread]" >&2; exit 2 ;;
  esac
done

bash scripts/bootstrap.sh

build_dir=build
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$sanitize" in
  "") ;;
  address)
    build_dir=build-asan
    cmake_args+=(-DOXA_SANITIZE=ON -DOXA_BUILD_BENCH=OFF -DOXA_CHECK_MODEL_CONTRACTS=ON)
    # Any report fails the run; leaks of the process's own objects are reports too.
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ;;
  thread)
    build_dir=build-tsan
    cmake_args+=(-DOXA_TSAN=ON -DOXA_BUILD_BENCH=OFF -DOXA_CHECK_MODEL_CONTRACTS=ON)
    # Debian's Qt is not instrumented: scripts/tsan.supp keeps out what its libraries do inside
    # themselves. Qt's QProcess starts its child with vfork, whose after-fork state ThreadSanitizer
    # would carry into the parent (die_after_fork=0 lets the parent go on starting threads).
    export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
    ;;
  *) echo "unknown sanitizer: $sanitize" >&2; exit 2 ;;
esac

cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" --parallel
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
