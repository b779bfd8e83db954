#!/usr/bin/env bash
# CPU share of the running game under a virtual X server (Xvfb with openbox),
# at the display's 60 Hz: the whole process and each thread group, on the
# loading screen, the title, the map, in a level (idle, then while moves are
# played) and with the pause menu open over it, for each configuration, plus
# the peak resident memory. A benchmark, not a test.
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
#   SIZES        X screen sizes; each has an X server of its own, started
#                for its runs. Windows run on the first only (the window is
#                800 x 600 whatever the screen); default "1024x768 1920x1080"
#   PROGRAM      the program to measure (default <build folder>/quillomar)
#   PROGRAMS     several programs to compare (overrides PROGRAM), measured
#                in turn in each round so that they share the machine's load
#   RUNS         rounds (default 1); with more than one, a summary follows:
#                min / median / max of each figure of each configuration
#   SHOTS        a folder for a screenshot of each measured screen (needs
#                ImageMagick's import); none by default
#
# Needs Xvfb, openbox and xdotool. Each run has its own XDG_DATA_HOME, so a
# new profile is made on the title, and its own XDG_RUNTIME_DIR, so a copy of
# the game running elsewhere does not stop it; the level is reached by clicks
# through the title's Play, the introduction, the map's start arrow and the
# book, moves are swaps of neighbouring gems on the first level's board, and
# the pause menu opens with Escape.
set -u

build=${1:-build}
display_num=${DISPLAY_NUM:-91}
each=${SECONDS_EACH:-5}
paths=${PATHS:-auto opengl}
modes=${MODES:-full window}
vsyncs=${VSYNCS:-1 0}
sizes=${SIZES:-1024x768 1920x1080}
runs=${RUNS:-1}
hz=$(getconf CLK_TCK)

for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "cpu_share: $tool is missing" >&2; exit 1; }
done
programs=()
for p in ${PROGRAMS:-${PROGRAM:-$build/quillomar}}; do
  [ -x "$p" ] || { echo "cpu_share: no program at $p" >&2; exit 1; }
  programs+=("$(cd "$(dirname "$p")" && pwd)/$(basename "$p")")
done

work=$(mktemp -d /tmp/quillomar-cpu-share.XXXXXX)
xvfb_pid=
wm_pid=
game_pid=
player_pid=
stop_game() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null
  player_pid=
  game_pid=
}
stop_x() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  wm_pid=
  xvfb_pid=
}
cleanup() {
  stop_game
  stop_x
  case "$work" in /tmp/quillomar-cpu-share.*) rm -rf "$work" ;; esac
}
trap cleanup EXIT

start_x() {
  stop_x
  export DISPLAY=:$display_num
  Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  sleep 1
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
}

ticks() { awk '{print $14 + $15}' "$1" 2>/dev/null || echo 0; }

# Prints "total% group% group% ..." over SECONDS_EACH seconds on screen $3
# and keeps the total for the summary under configuration $2.
measure() {
  local pid=$1 t0 t1 task name total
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
    mkdir -p "$SHOTS" && import -window root "$SHOTS/$2-$3.png" 2>/dev/null
  fi
  share() { awk -v t="$1" -v d="$(( each * hz ))" 'BEGIN { printf "%.1f", 100 * t / d }'; }
  total=$(share $(( t1 - t0 )))
  echo "$2 $3 $total" >>"$work/figures"
  printf '%5s %%' "$total"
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

# Swaps neighbouring gems of the first level's board (7 x 6 cells of 50
# pixels from (225, 149)) until stopped.
play_moves() {
  local i=0 x y
  while :; do
    x=$(( 250 + 50 * (i * 5 % 6) ))
    y=$(( 174 + 50 * (i * 7 % 6) ))
    click "$x" "$y" 0.2
    click $(( x + 50 )) "$y" 0.5
    i=$(( i + 1 ))
  done
}

# One run of the game: path, mode, vsync, X screen size, program number,
# round.
run() {
  local path=$1 mode=$2 vsync=$3 size=$4 number=$5 round=$6 program tag data env=()
  program=${programs[$number]}
  tag="$path-$mode-$vsync-$size-program$((number + 1))"
  data="$work/data-$tag-$round"
  mkdir -p "$data/Tessaly/Quillomar" "$data/run" && chmod 700 "$data/run"
  sed -e "s/^FULL SCREEN=.*/FULL SCREEN=$([ "$mode" = full ] && echo 1 || echo 0)/" \
      -e "s/^VSYNC=.*/VSYNC=$vsync/" -e 's/^FADE=.*/FADE=0/' \
      "$(dirname "$program")/Data/Default.ini" >"$data/Tessaly/Quillomar/quillomar.ini"
  case $path in
    opengl) env=(SDL_RENDER_DRIVER=opengl) ;;
    software) env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
  esac
  (cd "$(dirname "$program")" &&
    exec env "${env[@]}" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data/run" ALSOFT_DRIVERS=null "$program" >"$work/game.log" 2>&1) &
  game_pid=$!
  local label
  label=$(printf '%-8s %-7s %-6s %-9s' "$path" "$mode" "$vsync" "$size")
  [ ${#programs[@]} -gt 1 ] && label="$label program$((number + 1))"
  sleep 8
  printf '%s %-8s %s\n' "$label" loading "$(measure "$game_pid" "$tag" loading)"
  click 400 558 2
  xdotool type --delay 50 Bench
  xdotool key Return
  sleep 2
  printf '%s %-8s %s\n' "$label" title "$(measure "$game_pid" "$tag" title)"
  click 406 525 2
  for _ in 1 2 3 4 5 6; do click 400 312 1.5; done
  sleep 2
  printf '%s %-8s %s\n' "$label" map "$(measure "$game_pid" "$tag" map)"
  click 692 500 2
  for _ in 1 2 3 4 5 6 7; do click 400 312 1.5; done
  sleep 2
  printf '%s %-8s %s\n' "$label" level "$(measure "$game_pid" "$tag" level)"
  play_moves &
  player_pid=$!
  sleep 1
  printf '%s %-8s %s\n' "$label" playing "$(measure "$game_pid" "$tag" playing)"
  kill "$player_pid" 2>/dev/null
  wait "$player_pid" 2>/dev/null
  player_pid=
  sleep 2
  xdotool key Escape
  sleep 1.5
  printf '%s %-8s %s\n' "$label" pause "$(measure "$game_pid" "$tag" pause)"
  xdotool key Escape
  local peak
  peak=$(( $(awk '/VmHWM/ {print $2}' /proc/$game_pid/status) / 1024 ))
  echo "$tag rss $peak" >>"$work/figures"
  printf '%s %-8s peak RSS %d MB\n' "$label" "" "$peak"
  stop_game
}

printf '%-8s %-7s %-6s %-9s %-8s %s\n' path mode vsync screen measured "CPU share of one core (process, then thread groups)"
first_size=${sizes%% *}
for size in $sizes; do
  start_x "$size"
  for round in $(seq 1 "$runs"); do
    for path in $paths; do
      for mode in $modes; do
        [ "$mode" = window ] && [ "$size" != "$first_size" ] && continue
        for vsync in $vsyncs; do
          for number in "${!programs[@]}"; do run "$path" "$mode" "$vsync" "$size" "$number" "$round"; done
        done
      done
    done
  done
done

# min / median / max over the rounds of each figure of each configuration.
if [ "$runs" -gt 1 ]; then
  echo
  for number in "${!programs[@]}"; do echo "program$((number + 1)): ${programs[$number]}"; done
  echo "over $runs rounds: min / median / max (CPU % of one core; rss: peak resident memory in MB)"
  awk '{ key = $1 " " $2; if (!(key in v)) order[n++] = key; v[key] = v[key] " " $3 }
       END { for (i = 0; i < n; ++i) print order[i] v[order[i]] }' "$work/figures" |
    while read -r config screen values; do
      printf '%-40s %-8s %s\n' "$config" "$screen" "$(printf '%s\n' $values | sort -g |
        awk '{ a[NR] = $1 } END { printf "%s / %s / %s", a[1], a[int((NR + 1) / 2)], a[NR] }')"
    done
fi
