#!/usr/bin/env bash
# Measures .ci/run the way CI meets it: a fresh clone in a new folder on two
# cores, first with an empty compiler cache, then in a second fresh clone with
# the cache the first one left. Prints both wall times and the hit rates.
#
#   bash scripts/ci-time.sh [COMMIT]      (default: HEAD)
#
# CI_TIME_CORES picks the cores (default "0,1"). The cache is a private one in
# the work folder, so the developer's own cache is neither used nor touched
# (CI_TIME_CACHE names another). CI_TIME_RUNS picks the runs ("cold warm").
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
cores=${CI_TIME_CORES:-0,1}
work=$(mktemp -d "${TMPDIR:-/tmp}/ci-time.XXXXXX")
export CCACHE_DIR="${CI_TIME_CACHE:-$work/ccache}"
mkdir -p "$CCACHE_DIR"

# ccache's counters, summed: hits (direct and preprocessed) and misses.
stat() { ccache --print-stats | awk -v k="$1" '$1 == k { print $2 }'; }

measure() {
  local name=$1 dir="$work/$1"
  git clone -q --no-local "$repo" "$dir"
  git -C "$dir" checkout -q "$commit"
  ccache -z >/dev/null
  local start end rc=0
  start=$(date +%s)
  (cd "$dir" && CI=true taskset -c "$cores" bash .ci/run </dev/null >"$work/$name.log" 2>&1) || rc=$?
  end=$(date +%s)
  local hits misses
  hits=$(( $(stat direct_cache_hit) + $(stat preprocessed_cache_hit) ))
  misses=$(stat cache_miss)
  local rate="n/a"
  if (( hits + misses > 0 )); then
    rate=$(awk -v h="$hits" -v m="$misses" 'BEGIN { printf "%.1f%%", 100 * h / (h + m) }')
  fi
  printf '%-5s exit %d, wall %dm%02ds, ccache hits %d, misses %d, hit rate %s (log: %s)\n' \
    "$name" "$rc" $(( (end - start) / 60 )) $(( (end - start) % 60 )) "$hits" "$misses" "$rate" \
    "$work/$name.log"
  return "$rc"
}

echo "commit $commit on cores $cores, work folder $work"
status=0
for run in ${CI_TIME_RUNS:-cold warm}; do
  measure "$run" || status=$?
done
exit "$status"
