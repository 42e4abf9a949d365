#!/usr/bin/env bash
# Installs what is missing, builds Brevane and starts it. Arguments are
# passed on to the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/build-env.sh
cmake -S . -B build "${brevane_cmake_args[@]}"
cmake --build build -j "$(nproc)" --target Brevane
exec build/host/Brevane "$@"
