#!/bin/sh
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz/ and runs it. Usage: tests/fuzz_api/run_fuzz.sh [seconds] [jobs]
# New inputs go to build-fuzz/fuzz_api_corpus; crashes to build-fuzz/.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
jobs=${2:-1}
"$root/tests/support/build_fuzz_target.sh" fuzz_api
mkdir -p "$root/build-fuzz/fuzz_api_corpus"
cd "$root/build-fuzz"
# A small quarantine keeps the runs quick on a busy machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}"
./tests/fuzz_api/fuzz_api -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -max_len=4096 \
  -timeout=30 -rss_limit_mb=2048 fuzz_api_corpus "$root/tests/fuzz_api/corpus"
