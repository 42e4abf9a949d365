#!/bin/sh
# Builds the libFuzzer targets with clang in their own build directory and
# runs one for a while.
#   scripts/fuzz.sh [target] [seconds]     (defaults: interpreter_fuzz 600)
set -eu
cd "$(dirname "$0")/.."
target="${1:-interpreter_fuzz}"
seconds="${2:-600}"
name="${target%_fuzz}"

if ! command -v clang++-14 >/dev/null 2>&1 || [ ! -d /usr/lib/clang/14/lib/linux ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  $sudo apt-get install -y clang-14 libclang-rt-14-dev
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
  -DBREVANE_BUILD_FUZZ=ON -DBREVANE_BUILD_TESTS=OFF -DBREVANE_BUILD_BENCH=OFF
cmake --build build-fuzz -j4 --target "$target"

corpus="build-fuzz/corpus/$name"
mkdir -p "$corpus" "build-fuzz/crashes/$name"
cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
cp -n fuzz/regressions/"$name"/* "$corpus"/ 2>/dev/null || true
# Reference cycles between closures and their frames are freed with the
# process, so leak checks are off.
ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$target" "$corpus" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="build-fuzz/crashes/$name/" -print_final_stats=1
