#!/usr/bin/env bash
# Builds the benchmarks in their own tree and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/build-env.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVANE_BUILD_TESTS=OFF -DBREVANE_BUILD_BENCH=ON
cmake --build build-bench -j "$(nproc)"
for b in $(find build-bench/bench -type f -executable -name '*_bench' | sort); do
  echo "== $b"
  "$b" "$@"
done
