#!/usr/bin/env bash
# Installs what is missing, builds Brevane and starts it. Arguments are
# passed on to the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target Brevane
exec build/host/Brevane "$@"
