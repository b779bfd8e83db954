#!/usr/bin/env bash
# Set up, build with warnings as errors and run every test headless: SDL's
# dummy video driver with the software renderer, OpenAL Soft's null backend,
# a throw-away XDG_DATA_HOME. Then the suites once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/, and a
# short run of the fuzz targets.
#
# Usage: scripts/test.sh [ctest arguments]
#        scripts/test.sh --sanitized [ctest arguments]
# Arguments go to ctest and skip the sanitized and fuzz runs, e.g. -L e2e or
# -R Title; after --sanitized they go to the sanitized run alone.
# The sanitized and fuzz runs read their stacks with LLVM 14's symbolizer
# (ASAN_SYMBOLIZER_PATH names another; see scripts/symbolizer.sh). Ends with
# status 2, before any run, when it is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitized_only=0
if [ "${1:-}" = --sanitized ]; then
  sanitized_only=1
  shift
fi

tmpbase=$(cd "${TMPDIR:-/tmp}" && pwd -P)
tmp=$(mktemp -d "$tmpbase/quillomar-testenv.XXXXXX")
# Only the folder made here, recognised by its prefix.
trap '[[ $tmp == "$tmpbase"/quillomar-testenv.* ]] && rm -rf -- "$tmp"' EXIT
# Suites start copies of the program laid out in temporary folders.
cp /bin/true "$tmp/can-run"
if ! "$tmp/can-run" 2>/dev/null; then
  echo "test.sh: programs cannot run from $tmpbase (mounted noexec?), and the suites" \
    "start copies of the game there: set TMPDIR to a folder that allows it." >&2
  exit 2
fi
rm -f -- "$tmp/can-run"
export XDG_DATA_HOME="$tmp/share" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0

# The sanitized and fuzz runs need the symbolizer: a missing one stops the
# command before any run starts (after the set-up, which installs it).
. "$here/scripts/symbolizer.sh"
if [ $sanitized_only -eq 0 ]; then
  "$here/scripts/setup.sh" --werror
  [ $# -gt 0 ] || use_symbolizer || exit 2
  (cd "$here/build" && ctest --output-on-failure -j "$(nproc)" "$@")
  [ $# -eq 0 ] || exit 0
else
  use_symbolizer || exit 2
fi

# The sanitized suites. -O1 with line tables only (-g1) builds in about 60 %
# of the time of -O2 -g and still gives every frame of a report its file and
# line; -O0 builds faster still but runs the suites half again as long. The
# data generator is built there too, unsanitized (see CMakeLists.txt).
# Neither the end-to-end test nor the fuzz run is repeated here: the first
# plays the program for most of a minute in a real X server, on the paths the
# suites already drive; the second is sanitized on its own.
asan="$here/build-asan"
o1="-O1 -g1 -DNDEBUG"
cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLOMAR_SANITIZE=ON \
  -DQUILLOMAR_BENCH=OFF -DQUILLOMAR_WERROR=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$o1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$o1" >/dev/null
# Warnings are the plain build's to report: the sanitizers' instrumentation
# makes the compiler warn where it should not.
if ! cmake --build "$asan" -j "$(nproc)" >"$asan/build.log" 2>&1; then
  tail -n 60 "$asan/build.log" >&2
  echo "the sanitized build failed: see $asan/build.log" >&2
  exit 1
fi
# The fuzz run sets its own options: these stay in the subshell.
(
  export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
  export UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS=suppressions=$here/tests/support/lsan.supp
  cd "$asan" && ctest --output-on-failure -j "$(nproc)" -LE e2e "$@"
)
[ $sanitized_only -eq 0 ] || exit 0

# Every file reader fed with mutated files for a short while (clang's fuzzer,
# seeded from the built data, its build with warnings as errors too);
# scripts/fuzz.sh runs them for longer.
QUILLOMAR_DATA="$here/build/Data" QUILLOMAR_WERROR=ON FUZZ_JOBS="$(nproc)" bash "$here/scripts/fuzz.sh" 20
