#!/usr/bin/env bash
# Installs the Debian packages from scripts/packages.txt that are missing,
# then configures and builds into build/ with every core.
#
# Usage: scripts/setup.sh [--werror]
#   --werror  compiler warnings are errors (the test command's build). Without
#             it they are not, even when an earlier run turned them on, so a
#             newer compiler's new warnings never stop a player's build.
# QUILLOMAR_CMAKE_ARGS, when set, are passed on to cmake.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF
if [ "${1:-}" = --werror ]; then
  werror=ON
  shift
fi
[ $# -eq 0 ] || { echo "usage: scripts/setup.sh [--werror]" >&2; exit 2; }

missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
  [ -n "$pkg" ] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/scripts/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
  cannot() {
    echo "setup.sh: $1; install these Debian packages, then run it again:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  }
  command -v apt-get >/dev/null || cannot "no apt-get here"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || cannot "not run as root and no sudo here"
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  as="${sudo[*]:+${sudo[*]} }"
  "${sudo[@]}" apt-get update -qq || cannot "${as}apt-get update failed"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    cannot "${as}apt-get install failed"
fi

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLOMAR_WERROR=$werror \
  ${QUILLOMAR_CMAKE_ARGS:-} >/dev/null
cmake --build "$here/build" -j "$(nproc)"
