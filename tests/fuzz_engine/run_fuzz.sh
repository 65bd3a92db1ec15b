#!/bin/sh
# Builds the engine's fuzz target with clang (libFuzzer, AddressSanitizer) in
# build-fuzz/ and runs it, with the leak suppressions beside this script.
# Usage: tests/fuzz_engine/run_fuzz.sh [seconds] [jobs]
# New inputs go to build-fuzz/fuzz_engine_corpus; crashes to build-fuzz/.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
jobs=${2:-1}
"$root/tests/support/build_fuzz_target.sh" fuzz_engine
mkdir -p "$root/build-fuzz/fuzz_engine_corpus" "$root/build-fuzz/fuzz_engine_seeds"
cd "$root/build-fuzz"
# Small seeds made here with the ffmpeg program (when present): an MP4 and an
# MPEG-TS of a few frames with sound.
if command -v ffmpeg >/dev/null && [ ! -s fuzz_engine_seeds/seed.ts ]; then
  for ext in mp4 ts; do
    ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i sine=frequency=440:sample_rate=8000 \
      -t 0.5 -c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 16k "fuzz_engine_seeds/seed.$ext" || true
  done
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="suppressions=$root/tests/fuzz_engine/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}"
./tests/fuzz_engine/fuzz_engine -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -max_len=65536 \
  -timeout=60 -rss_limit_mb=2048 fuzz_engine_corpus fuzz_engine_seeds
