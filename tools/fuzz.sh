#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs every target in fuzz/ for
# SECONDS each (default 60), starting from its seed corpus in fuzz/corpus/<name>/. A crash, a leak,
# a hang past 25 s or more than 2 GB of memory fails the run; the input that did it is kept in
# build/fuzz/artifacts/.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
shift || true
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PEXO_CONTENT_DIR="$PWD"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
mkdir -p build/fuzz/artifacts
passed=0
failed=0
for t in "${targets[@]}"; do
  name="${t#fuzz_}"
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  log="build/fuzz/$name.log"
  echo "== $t for ${SECONDS_EACH}s (output in $log)"
  # The targets log every refused input; keep that out of the test output unless one fails.
  if "build/fuzz/$t" "$work" "fuzz/corpus/$name" -max_total_time="$SECONDS_EACH" -timeout=25 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$name-" \
    >"$log" 2>&1; then
    passed=$((passed + 1))
    grep -E '^(stat::number_of_executed_runs|Done )' "$log" || true
  else
    failed=$((failed + 1))
    echo "!! $t failed; the end of its output:"
    tail -n 80 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
