#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer + UndefinedBehaviorSanitizer (the library and
# the stand-in instrumented for coverage too) and runs them for the given number of seconds each (default
# 600), starting from the seed corpus. Several targets run side by side, one core each.
#   scripts/fuzz.sh [seconds] [target...]      targets: fuzz_record_list_decode fuzz_record_paste (default both)
# Each run's output goes to build-fuzz/<target>.log; the final statistics are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_record_list_decode fuzz_record_paste)
bash scripts/bootstrap.sh
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_SANITIZE=ON \
  -DOXA_BUILD_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]}" -- -l 16
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export QT_QPA_PLATFORM=offscreen
pids=()
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  cp fuzz/corpus/record_list/* "$work/"
  build-fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  echo "== ${targets[$i]}"
  grep -E '^#[0-9]+.*(DONE|pulse)|^stat::|ERROR|SUMMARY' "build-fuzz/${targets[$i]}.log" | tail -12
done
exit $status
