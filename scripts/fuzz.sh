#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a
# given number of seconds, seeded from the built Data folder (and from the
# seed maker for the files the game writes itself). Corpora are kept in
# build-fuzz/corpus/<target>, so every run goes on from the last one; what a
# run finds (crash-*, leak-*, timeout-*, oom-*, slow-unit-*) lands in
# build-fuzz/findings/<target>/.
#
# Usage: scripts/fuzz.sh [seconds per target] [target ...]
#   seconds   default 30; targets default to all of them (names without the
#             fuzz_ prefix: settings profile highscores level story texttable
#             png jpeg wav ogg font bitmapfont)
#   FUZZ_JOBS how many targets run at the same time (default 1)
#   QUILLOMAR_DATA  a built Data folder to seed from (say build/Data); without
#             it the Data folder is generated into build-fuzz/data/
#   QUILLOMAR_WERROR  ON: clang's warnings are errors (the test command's run)
#   ASAN_SYMBOLIZER_PATH  the symbolizer the runtimes read their stacks with
#             (default LLVM 14's; see scripts/symbolizer.sh)
# Needs clang, libclang-rt-14-dev (the fuzzer and sanitizer runtimes) and
# llvm-14 (the symbolizer). Ends with status 1 when any target found
# something, 2 when it cannot run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
all=(settings profile highscores level story texttable png jpeg wav ogg font bitmapfont)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
jobs=${FUZZ_JOBS:-1}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang and libclang-rt-14-dev (the fuzzer and sanitizer runtimes)" >&2
  exit 2
fi
. "$here/scripts/symbolizer.sh"
use_symbolizer || exit 2
build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLOMAR_FUZZ=ON -DQUILLOMAR_TESTS=OFF -DQUILLOMAR_BENCH=OFF \
  -DQUILLOMAR_WERROR="${QUILLOMAR_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target fuzz_all -j "$(nproc)" >/dev/null
data=${QUILLOMAR_DATA:-}
if [ -z "$data" ] || [ ! -d "$data" ]; then
  # The data generator is built with the default compiler, beside the targets.
  cmake -S "$here" -B "$build/data" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLOMAR_TESTS=OFF -DQUILLOMAR_BENCH=OFF >/dev/null
  cmake --build "$build/data" --target game_data -j "$(nproc)" >/dev/null
  data="$build/data/Data"
fi
data=$(cd "$data" && pwd)

seed() {  # target, then a find pattern for the data files that seed it
  local dir="$build/corpus/$1" to
  mkdir -p "$dir"
  # Seeds already there stay as they are.
  find "$data" -type f -iname "$2" -print0 | while IFS= read -r -d '' f; do
    to="$dir/seed-$(basename "$f" | tr ' ' '_')"
    [ -e "$to" ] || cp "$f" "$to"
  done
}
"$build/fuzz/fuzz_seeds" "$build/corpus" >/dev/null
seed settings 'Default.ini'
seed level '[0-9]*.txt'
seed story 'QuorlStoryFormat.txt'
seed texttable 'gametext.txt'
seed png '*.png'
seed jpeg '*.jpg'
seed wav '*.wav'
seed ogg '*.ogg'
seed font '*.dat'

export QUILLOMAR_DATA="$data"
asan=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/fuzz/lsan.supp}
# The readers write their files through a synced temporary file: on a
# memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run() {  # target
  local t=$1 extra=()
  local findings="$build/findings/$t"
  mkdir -p "$findings" "$build/logs"
  # The music files are long: their first 64 KB hold every header and
  # thousands of packets.
  local options=$asan
  if [ "$t" = ogg ]; then
    extra+=(-max_len=65536)
    # Full stacks, so that the suppression can see through the library.
    options+=:fast_unwind_on_malloc=0
  fi
  # A reader that needs more than 10 s or 512 MB for one file is a finding.
  ASAN_OPTIONS=$options "$build/fuzz/fuzz_$t" "$build/corpus/$t" -max_total_time="$seconds" -timeout=10 \
    -malloc_limit_mb=512 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${extra[@]}" >"$build/logs/$t.log" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$t" ] || { echo "no target fuzz_$t" >&2; exit 2; }
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

found=0
printf '%-12s %12s %10s %8s\n' target executions coverage findings
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  n=$(find "$build/findings/$t" -type f | wc -l)
  printf '%-12s %12s %10s %8s\n' "$t" "${execs:-?}" "${cov:-?}" "$n"
  [ "$n" -eq 0 ] || found=1
  # A run that stopped on something shows why.
  if ! grep -q 'stat::number_of_executed_units' "$log"; then
    found=1
    echo "  fuzz_$t ended without its final statistics: see $log" >&2
  fi
done
exit $found
