# shellcheck shell=bash
# Sourced by scripts/test.sh and scripts/fuzz.sh.
#
# The sanitizer runtimes turn the addresses of a report's stack into function
# names with an external program. Without one the frames stay raw addresses,
# the leak suppressions (which match function names) never match, and a leak
# inside a dependency that a suppression covers counts as a finding. So the
# runs are given the symbolizer by its full path, never through a search of
# PATH, and one that is missing or cannot name a frame stops them before they
# start.
#
# ASAN_SYMBOLIZER_PATH, when set, names it instead of LLVM 14's (the version
# of clang and libclang-rt-14-dev in scripts/packages.txt). The runtimes take
# an llvm-symbolizer or GNU addr2line, recognised by the file's name.

quillomar_symbolizer_default=/usr/lib/llvm-14/bin/llvm-symbolizer
quillomar_symbolizer_package=llvm-14

# Whether SYMBOLIZER names a frame as the suppressions need it: the entry of
# ov_open_callbacks in the stripped libvorbisfile (fuzz/lsan.supp), found from
# the library's exported symbols alone. Without the library or nm there is
# nothing to try it on, and it passes.
symbolizer_names_frames() {
  local sym=$1 lib addr name
  lib="$(pkg-config --variable=libdir vorbisfile 2>/dev/null || true)/libvorbisfile.so"
  [ -f "$lib" ] && command -v nm >/dev/null || return 0
  addr=$(nm -D --defined-only "$lib" 2>/dev/null | awk '$3 == "ov_open_callbacks" { print $1 }' || true)
  [ -n "$addr" ] || return 0
  if [ "$(basename -- "$sym")" = addr2line ]; then
    name=$("$sym" -f -e "$lib" "0x$addr" 2>/dev/null </dev/null || true)
  else
    name=$("$sym" --obj="$lib" "0x$addr" 2>/dev/null </dev/null || true)
  fi
  [ "${name%%$'\n'*}" = ov_open_callbacks ]
}

# Exports the symbolizer for every runtime, or says why it cannot and fails.
use_symbolizer() {
  local sym=${ASAN_SYMBOLIZER_PATH:-$quillomar_symbolizer_default} version="" why=""
  if [ -f "$sym" ] && [ -x "$sym" ]; then
    version=$("$sym" --version 2>/dev/null </dev/null || true)
    case "$(basename -- "$sym")" in
      llvm-symbolizer*) [[ $version == *LLVM* ]] || why="$sym does not run as an llvm-symbolizer" ;;
      addr2line) [[ $version == *"GNU addr2line"* ]] || why="$sym does not run as GNU addr2line" ;;
      *) why="$sym is neither an llvm-symbolizer nor addr2line" ;;
    esac
    [ -n "$why" ] || symbolizer_names_frames "$sym" || why="$sym cannot name the functions of a library"
  elif [ -n "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    why="ASAN_SYMBOLIZER_PATH names no program: $sym"
  else
    why="no symbolizer at $sym"
  fi
  if [ -n "$why" ]; then
    echo "cannot symbolise: $why; install $quillomar_symbolizer_package" \
      "(scripts/packages.txt, installed by bash scripts/setup.sh)." >&2
    echo "The sanitizers read their stacks with it: without it a leak that a" \
      "suppression covers would count as a finding." >&2
    return 1
  fi
  export ASAN_SYMBOLIZER_PATH=$sym LSAN_SYMBOLIZER_PATH=$sym UBSAN_SYMBOLIZER_PATH=$sym
}
