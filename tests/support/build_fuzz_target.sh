#!/bin/sh
# Configures build-fuzz/ for the fuzz targets with clang (libFuzzer,
# AddressSanitizer, UBSan) and builds one of them, with $KQ_JOBS jobs
# (default 3). Usage: tests/support/build_fuzz_target.sh TARGET
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DKQ_FUZZ=ON -DKQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" --target "$1" -j"${KQ_JOBS:-3}"
