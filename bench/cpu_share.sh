#!/usr/bin/env bash
# CPU share of the running game under a virtual X server (Xvfb with openbox),
# at the display's 60 Hz: the whole process and each thread group, on the
# loading screen, the title and in a level, for each configuration, plus the
# peak resident memory. A benchmark, not a test.
#
#   bench/cpu_share.sh [build folder]          (default: build)
#
# Environment:
#   DISPLAY_NUM  X display to start (default 91; must be free)
#   SECONDS_EACH seconds measured on each screen (default 5)
#   PATHS        renderer paths: auto (the program's own choice), opengl
#                (SDL's OpenGL renderer, forced), software (SDL's software
#                renderer on the window surface, forced); default "auto opengl"
#   MODES        full window (default both)
#   VSYNCS       1 0 (default both)
#   PROGRAM      the program to measure (default <build folder>/quillomar)
#   SHOTS        a folder for a screenshot of each measured screen (needs
#                ImageMagick's import); none by default
#
# Needs Xvfb, openbox and xdotool. Each run has its own XDG_DATA_HOME, so a
# new profile is made on the title, and its own XDG_RUNTIME_DIR, so a copy of
# the game running elsewhere does not stop it; the level is reached by clicks through
# the title's Play, the introduction, the map's start arrow and the book.
set -u

build=${1:-build}
program=${PROGRAM:-$build/quillomar}
display=:${DISPLAY_NUM:-91}
each=${SECONDS_EACH:-5}
paths=${PATHS:-auto opengl}
modes=${MODES:-full window}
vsyncs=${VSYNCS:-1 0}
hz=$(getconf CLK_TCK)

for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "cpu_share: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "cpu_share: no program at $program" >&2; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d /tmp/quillomar-cpu-share.XXXXXX)
xvfb_pid=
wm_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  case "$work" in /tmp/quillomar-cpu-share.*) rm -rf "$work" ;; esac
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

ticks() { awk '{print $14 + $15}' "$1" 2>/dev/null || echo 0; }

# Prints "total% group% group% ..." over SECONDS_EACH seconds.
measure() {
  local pid=$1 t0 t1 task name
  declare -A before=()
  t0=$(ticks /proc/$pid/stat)
  for task in /proc/$pid/task/*; do before[$task]=$(ticks "$task/stat"); done
  sleep "$each"
  t1=$(ticks /proc/$pid/stat)
  declare -A group=()
  for task in /proc/$pid/task/*; do
    name=$(sed 's/[-:0-9$]*$//' "$task/comm" 2>/dev/null)
    [ -n "$name" ] || name=other
    group[$name]=$(( ${group[$name]:-0} + $(ticks "$task/stat") - ${before[$task]:-0} ))
  done
  if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS" && import -window root "$SHOTS/$2.png" 2>/dev/null
  fi
  share() { awk -v t="$1" -v d="$(( each * hz ))" 'BEGIN { printf "%.1f", 100 * t / d }'; }
  printf '%5s %%' "$(share $(( t1 - t0 )))"
  for name in "${!group[@]}"; do
    [ "${group[$name]}" -gt 0 ] && printf '  %s %s %%' "$name" "$(share "${group[$name]}")"
  done
}

# Clicks at a logical position (800 x 600) of the game's window.
click() {
  local win geometry w h
  win=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$win" ] || { echo "cpu_share: the game's window is gone (another copy running?)" >&2; return; }
  geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
  w=${geometry%x*}
  h=${geometry#*x}
  xdotool mousemove --window "$win" $(( $1 * w / 800 )) $(( $2 * h / 600 ))
  sleep 0.3
  xdotool click 1
  sleep "${3:-1.2}"
}

printf '%-8s %-7s %-6s %-8s %s\n' path mode vsync screen "CPU share of one core (process, then thread groups)"
for path in $paths; do
  for mode in $modes; do
    for vsync in $vsyncs; do
      data="$work/data-$path-$mode-$vsync"
      mkdir -p "$data/Tessaly/Quillomar" "$data/run" && chmod 700 "$data/run"
      sed -e "s/^FULL SCREEN=.*/FULL SCREEN=$([ "$mode" = full ] && echo 1 || echo 0)/" \
          -e "s/^VSYNC=.*/VSYNC=$vsync/" -e 's/^FADE=.*/FADE=0/' \
          "$(dirname "$program")/Data/Default.ini" >"$data/Tessaly/Quillomar/quillomar.ini"
      env=()
      case $path in
        opengl) env=(SDL_RENDER_DRIVER=opengl) ;;
        software) env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
      esac
      (cd "$(dirname "$program")" &&
        exec env "${env[@]}" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data/run" ALSOFT_DRIVERS=null "$program" >"$work/game.log" 2>&1) &
      game_pid=$!
      sleep 8
      printf '%-8s %-7s %-6s %-8s %s\n' "$path" "$mode" "$vsync" loading "$(measure "$game_pid" "$path-$mode-$vsync-loading")"
      click 400 558 2
      xdotool type --delay 50 Bench
      xdotool key Return
      sleep 2
      printf '%-8s %-7s %-6s %-8s %s\n' "$path" "$mode" "$vsync" title "$(measure "$game_pid" "$path-$mode-$vsync-title")"
      click 406 525 2
      for _ in 1 2 3 4 5 6; do click 400 312 1.5; done
      sleep 2
      click 692 500 2
      for _ in 1 2 3 4 5 6 7; do click 400 312 1.5; done
      sleep 2
      printf '%-8s %-7s %-6s %-8s %s\n' "$path" "$mode" "$vsync" level "$(measure "$game_pid" "$path-$mode-$vsync-level")"
      printf '%-8s %-7s %-6s %-8s peak RSS %d MB\n' "$path" "$mode" "$vsync" "" \
        $(( $(awk '/VmHWM/ {print $2}' /proc/$game_pid/status) / 1024 ))
      kill "$game_pid" 2>/dev/null
      wait "$game_pid" 2>/dev/null
      game_pid=
    done
  done
done
