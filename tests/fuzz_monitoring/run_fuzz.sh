#!/bin/sh
# Builds the monitoring store's fuzz target with clang (libFuzzer,
# AddressSanitizer, UBSan) in build-fuzz/ and runs it.
# Usage: tests/fuzz_monitoring/run_fuzz.sh [seconds] [jobs]
# New inputs go to build-fuzz/fuzz_monitoring_corpus; crashes to build-fuzz/.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
jobs=${2:-1}
"$root/tests/support/build_fuzz_target.sh" fuzz_monitoring
mkdir -p "$root/build-fuzz/fuzz_monitoring_corpus"
cd "$root/build-fuzz"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}"
./tests/fuzz_monitoring/fuzz_monitoring -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
  -max_len=65536 -timeout=30 -rss_limit_mb=2048 -dict="$root/tests/fuzz_monitoring/plist.dict" \
  fuzz_monitoring_corpus "$root/tests/fuzz_monitoring/corpus"
