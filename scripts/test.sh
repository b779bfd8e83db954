#!/usr/bin/env bash
# Set up, build and run every test headless: SDL's dummy video driver with the
# software renderer, OpenAL Soft's null backend, a throw-away XDG_DATA_HOME;
# then a short run of the fuzz targets. Arguments go to ctest (and skip the
# fuzz run), e.g. -L e2e or -R Title.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/share" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0

cd "$here/build"
ctest --output-on-failure -j "$(nproc)" "$@"

# Every file reader fed with mutated files for a short while (clang's fuzzer,
# seeded from the built data); scripts/fuzz.sh runs them for longer.
if [ $# -eq 0 ]; then
  QUILLOMAR_DATA="$here/build/Data" FUZZ_JOBS="$(nproc)" bash "$here/scripts/fuzz.sh" 20
fi
