#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qcoro-qt6-dev nlohmann-json3-dev
  libleveldb-dev libsnappy-dev libre2-dev libssl-dev libzip-dev
  libtree-sitter-dev
  libgtest-dev libgmock-dev libbenchmark-dev lua5.4 liblua5.4-dev
  fonts-roboto fonts-material-design-icons-iconfont
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The Dart grammar comes from npm; any node with npm serves.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Dart grammar (C sources of a tree-sitter parser) lives outside the
# sources; CMake reads it from BREVANE_TREE_SITTER_DART_DIR, whose default is
# this directory. No install scripts run: only the C files are used.
grammar_root="${BREVANE_DEPS_DIR:-$HOME/.cache/brevane}/tree-sitter-dart"
grammar_version=1.0.0
if [ ! -f "$grammar_root/node_modules/tree-sitter-dart/src/parser.c" ]; then
  mkdir -p "$grammar_root"
  npm install --prefix "$grammar_root" --no-save --ignore-scripts --no-audit --no-fund \
    "tree-sitter-dart@$grammar_version"
fi
