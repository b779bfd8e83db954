#!/usr/bin/env bash
# End-to-end run of the program in a real window: a virtual X server and a
# window manager of its own, real pointer and key events (xdotool), the
# screen read back with ImageMagick's import, the sound mix recorded by OpenAL
# Soft's wave writer. From a fresh data home it plays the start-up pictures,
# the loading screen, the first-start name prompt, the introduction, the map,
# level 1's book, the instructions, a few clicks on the board, the pause
# menu's save and exit and the title's Exit; then it starts the program again
# on the same data home and expects the same player to be welcomed, and a
# third time to destroy its window from outside, which must end the program
# as cleanly as a close request.
#
# Usage: play_in_window.sh PROGRAM   (the data folder "Data" lies beside it)
# Every wait looks at the screen (or the pointer, or the files) with a bound;
# a failure names the step and the last screenshot, and keeps the work folder.
# QUILLOMAR_E2E_KEEP=1 keeps the work folder after a pass too.
# Depends on: Xvfb, openbox, xdotool, xprop, ImageMagick (import, convert), coreutils, awk.
set -uo pipefail

prog=$(readlink -f "${1:?usage: play_in_window.sh PROGRAM}")
progdir=$(dirname "$prog")
data="$progdir/Data"

readonly SW=1024 SH=768     # the virtual screen; the program fills it
readonly LW=800 LH=600      # the program's logical screen
readonly NAME="Rowan"       # the player typed at the first start
readonly BUDGET=120         # seconds for the whole test

started=$(date +%s%N)
step="set-up"
last_shot="(none yet)"
passed=0
tmp="" xvfb_pid="" wm_pid="" game_pid="" game_log=""

elapsed_ms() { echo $(( ($(date +%s%N) - started) / 1000000 )); }
log() { printf '[%6.1fs] %s\n' "$(awk -v m="$(elapsed_ms)" 'BEGIN{print m/1000}')" "$*"; }

fail() {
  echo "E2E FAILED at step '$step': $*"
  if [ -n "$tmp" ] && [ -f "$tmp/now.miff" ]; then
    last_shot="$tmp/shots/failed-$step.png"
    convert "$tmp/now.miff" "$last_shot" 2>/dev/null
  fi
  echo "last screenshot: $last_shot"
  if [ -n "$game_log" ] && [ -s "$game_log" ]; then
    echo "--- program output ($game_log), last lines:"
    tail -n 20 "$game_log"
  fi
  [ -n "$tmp" ] && echo "work folder kept: $tmp"
  exit 1
}

for tool in Xvfb openbox xdotool xprop import convert identify od awk timeout; do
  command -v "$tool" >/dev/null || fail "'$tool' is missing (see scripts/packages.txt)"
done
[ -x "$prog" ] || fail "no program at $prog"
[ -d "$data" ] || fail "no data folder at $data"

# ---- work folder and clean-up ----

readonly PREFIX="quillomar-e2e."
tmpbase=$(readlink -f "${TMPDIR:-/tmp}")
tmp=$(mktemp -d "$tmpbase/${PREFIX}XXXXXX") || fail "cannot make a work folder"
mkdir -p "$tmp/shots" "$tmp/refs" "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/run"
chmod 700 "$tmp/run"
home="$tmp/data/Tessaly/Quillomar"

alive() {
  local pid=$1 state
  [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
  read -r _ _ state _ < "/proc/$pid/stat" 2>/dev/null || return 1
  [ "$state" != "Z" ]
}

stop_pid() {
  local pid=$1
  alive "$pid" || { [ -n "$pid" ] && wait "$pid" 2>/dev/null; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 30); do alive "$pid" || break; sleep 0.1; done
  alive "$pid" && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

clean_up() {
  stop_pid "$game_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  # Only the folder this run made, recognised by its own prefix.
  if [ "$passed" = 1 ] && [ "${QUILLOMAR_E2E_KEEP:-0}" != 1 ] &&
     [[ "$tmp" == "$tmpbase/$PREFIX"* ]] && [ -d "$tmp" ]; then
    rm -rf -- "$tmp"
  elif [ "$passed" = 1 ]; then
    echo "work folder kept: $tmp"
  fi
}
trap clean_up EXIT
trap 'fail "interrupted"' INT TERM

remaining() { echo $(( BUDGET - $(elapsed_ms) / 1000 )); }

# ---- the X server and the window manager ----

step="x-server"
Xvfb -displayfd 3 -screen 0 "${SW}x${SH}x24" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; alive "$xvfb_pid" || break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "the virtual X server did not start ($tmp/xvfb.log)"
DISPLAY=":$(tr -dc '0-9' < "$tmp/display")"
export DISPLAY
log "virtual X server on $DISPLAY"

step="window-manager"
env -i HOME="$tmp/home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$tmp/config" \
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  alive "$wm_pid" || break
  sleep 0.1
done
timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  fail "the window manager did not start ($tmp/openbox.log)"

# ---- screen reading ----

shot_count=0
prev_screen=""

# The root window's pixels alone. (xwd also walks the window tree, and a
# window that goes meanwhile, such as the program's OpenGL probe, fails it.)
capture() {
  if ! timeout 10 import -window root -silent -depth 8 "$tmp/now.miff" 2>"$tmp/capture.log"; then
    fail "cannot read the screen back ($tmp/capture.log)"
  fi
}

# Window rectangle of a logical one.
geom() { echo "$(( $3 * SW / LW ))x$(( $4 * SH / LH ))+$(( $1 * SW / LW ))+$(( $2 * SH / LH ))"; }

# A reference: picture FILE drawn with its top-left corner at logical (X, Y),
# scaled to the window as the program scales its frame; the mask keeps only
# the picture's opaque pixels. Made in the background: refs_ready waits.
# A picture drawn with its centre at (cx, cy), placed from its own size.
ref_centred() {
  local name=$1 file=$2 cx=$3 cy=$4 w h
  read -r w h < <(identify -format '%w %h' "$file")
  ref "$name" "$file" $((cx - w / 2)) $((cy - h / 2))
}

ref() {
  local name=$1 file=$2 x=$3 y=$4 r="$tmp/refs/$1"
  {
    convert -size "${LW}x${LH}" xc:none "$file" -geometry "+$x+$y" -composite \
      -filter Triangle -resize "${SW}x${SH}!" "$r-rgba.miff" &&
    convert "$r-rgba.miff" -alpha extract -threshold 99% "$r-m.miff" &&
    convert "$r-rgba.miff" -background black -alpha remove -alpha off "$r-c.miff" &&
    convert "$r-c.miff" "$r-m.miff" -compose multiply -composite "$r-cm.miff" &&
    rm -f "$r-rgba.miff" "$r-c.miff"
  } 2>"$r.log" &
  ref_pids+=("$!")
  ref_names+=("$name")
}
ref_names=() ref_pids=()

refs_ready() {
  wait "${ref_pids[@]}"
  local name
  for name in "${ref_names[@]}"; do
    if [ ! -s "$tmp/refs/$name-cm.miff" ] || [ ! -s "$tmp/refs/$name-m.miff" ]; then
      fail "cannot prepare the reference '$name' ($tmp/refs/$name.log)"
    fi
  done
}

# Percentage of the reference's opaque pixels in the logical region that the
# screen shows differently.
mismatch() {
  local name=$1 g; g=$(geom "$2" "$3" "$4" "$5")
  local opaque ae
  opaque=$(convert "$tmp/refs/$name-m.miff" -crop "$g" +repage -format "%[fx:mean*w*h]" info:)
  ae=$(convert "$tmp/now.miff" "$tmp/refs/$name-m.miff" -crop "$g" +repage -compose multiply -composite \
        \( "$tmp/refs/$name-cm.miff" -crop "$g" +repage \) \
        -fuzz 12% -metric AE -compare -format "%[distortion]" info: 2>/dev/null)
  awk -v a="${ae:-1e9}" -v o="$opaque" 'BEGIN{ if (o < 1) print 100; else printf "%d\n", a * 100 / o }'
}

# Correlation (percent) of the region with the reference, whatever the
# brightness: a picture fading in or out still correlates.
correlation() {
  local name=$1 g; g=$(geom "$2" "$3" "$4" "$5")
  local ncc
  ncc=$(convert "$tmp/now.miff" "$tmp/refs/$name-m.miff" -crop "$g" +repage -compose multiply -composite \
        \( "$tmp/refs/$name-cm.miff" -crop "$g" +repage \) \
        -metric NCC -compare -format "%[distortion]" info: 2>/dev/null)
  awk -v c="${ncc:-0}" 'BEGIN{ printf "%d\n", c * 100 }'
}

sees() { [ "$(mismatch "$@")" -le 15 ]; }
sees_faded() { [ "$(correlation "$@")" -ge 90 ]; }

# Percentage of pixels of the logical region (default: whole screen) that
# differ between two screenshots.
diffpct() {
  local a=$1 b=$2 g="${SW}x${SH}+0+0"
  [ $# -ge 6 ] && g=$(geom "$3" "$4" "$5" "$6")
  local ae; ae=$(convert "$a" "$b" -crop "$g" +repage -fuzz 10% -metric AE -compare \
                  -format "%[distortion]" info: 2>/dev/null)
  local w=${g%%x*} rest=${g#*x}; local h=${rest%%+*}
  awk -v a="${ae:-1e9}" -v n=$(( w * h )) 'BEGIN{ printf "%d\n", a * 100 / n }'
}

# Something is drawn: a bright spot and more than a trace of light overall.
not_black() {
  local v; v=$(convert "$tmp/now.miff" -colorspace Gray -format "%[fx:maxima] %[fx:mean]" info:)
  awk -v v="$v" 'BEGIN{ split(v, a, " "); exit !(a[1] >= 0.25 && a[2] >= 0.005) }'
}

# Repeats CONDITION on fresh screenshots until it holds, within SECONDS.
wait_for() {
  local what=$1 limit=$2; shift 2
  local left; left=$(remaining)
  [ "$limit" -gt "$left" ] && limit=$left
  local until=$(( $(date +%s) + limit ))
  while :; do
    game_alive_or_fail
    capture
    "$@" && return 0
    [ "$(date +%s)" -ge "$until" ] && fail "timed out after ${limit}s waiting for: $what"
    sleep 0.1
  done
}

save_shot() {
  shot_count=$((shot_count + 1))
  last_shot="$tmp/shots/$(printf '%02d' "$shot_count")-$1.png"
  convert "$tmp/now.miff" "$last_shot"
}

# A new screen: saved, not black and not the previous screen.
screen_shot() {
  save_shot "$1"
  not_black || fail "the screen is black"
  if [ -n "$prev_screen" ]; then
    local d; d=$(diffpct "$last_shot" "$prev_screen")
    [ "$d" -ge 5 ] || fail "the screen looks like the previous one ($prev_screen), ${d}% differ"
  fi
  prev_screen=$last_shot
  log "screen '$1': $last_shot"
}

# ---- input ----

wx() { echo $(( (2 * $1 + 1) * SW / (2 * LW) )); }
wy() { echo $(( (2 * $1 + 1) * SH / (2 * LH) )); }
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed"; }
move() { xdo mousemove "$(wx "$1")" "$(wy "$2")"; }
click() { move "$1" "$2"; xdo click 1; }
key() { xdo key "$1"; }

# The board reads the held button, so a press is held until the board shows
# that it took it.
press_until() {
  local x=$1 y=$2 what=$3; shift 3
  move "$x" "$y"
  xdo mousedown 1
  wait_for "$what" 10 "$@"
  xdo mouseup 1
}

pointer() { timeout 10 xdotool getmouselocation 2>/dev/null | awk '{print $1, $2}'; }

# ---- the program ----

game_alive_or_fail() {
  [ -z "$game_pid" ] || alive "$game_pid" || fail "the program is no longer running"
}

start_game() {
  local run=$1
  game_log="$tmp/program-$run.log"
  wav="$tmp/mix-$run.wav"
  cat > "$tmp/alsoft-$run.conf" <<EOF
[general]
drivers = wave
sample-type = int16
channels = stereo
frequency = 44100
[wave]
file = $wav
EOF
  (cd "$progdir" && exec env -i HOME="$tmp/home" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" \
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
    ALSOFT_DRIVERS=wave ALSOFT_CONF="$tmp/alsoft-$run.conf" ALSOFT_LOGLEVEL=1 \
    "$prog") >"$game_log" 2>&1 &
  game_pid=$!
  log "program started (run $run, pid $game_pid)"
}

window_full_screen() {
  local id; id=$(timeout 5 xdotool search --name '^Quillomar$' 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  timeout 5 xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: ${SW}x${SH}" || return 1
  [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$id" ]
}

wait_exit() {
  local limit=$1 rc
  local until=$(( $(date +%s) + limit ))
  while alive "$game_pid" && [ "$(date +%s)" -lt "$until" ]; do sleep 0.1; done
  alive "$game_pid" && fail "the program did not end within ${limit}s"
  wait "$game_pid"; rc=$?
  game_pid=""
  [ "$rc" = 0 ] || fail "the program ended with exit code $rc"
  log "program ended with exit code 0"
}

# ---- the recorded sound ----

u16() { od -An -t u2 -j "$2" -N 2 "$1" | tr -d ' \n'; }
u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' \n'; }

# Offset of the sample data of a 16-bit PCM wave file, after checking its format.
wav_data_offset() {
  local f=$1 off=12 id size fmt="" tag bits
  while [ "$off" -lt 4096 ]; do
    id=$(dd if="$f" bs=1 skip="$off" count=4 2>/dev/null)
    size=$(u32 "$f" $((off + 4)))
    [ -n "$size" ] || return 1
    case "$id" in
      "fmt ") fmt=$((off + 8)) ;;
      data)
        [ -n "$fmt" ] || return 1
        tag=$(u16 "$f" "$fmt"); bits=$(u16 "$f" $((fmt + 14)))
        [ "$tag" = 65534 ] && tag=$(u16 "$f" $((fmt + 24)))
        [ "$tag" = 1 ] && [ "$bits" = 16 ] || return 1
        echo $((off + 8)); return 0 ;;
    esac
    off=$((off + 8 + size + size % 2))
  done
  return 1
}

# Peak and RMS of the 16-bit samples between two byte offsets.
wav_level() {
  tail -c +$(( $2 + 1 )) "$1" | head -c $(( $3 - $2 )) | od -An -v -t d2 |
    awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v; s += v * v; n++ } }
         END { if (n == 0) print 0, 0; else printf "%d %d\n", m, sqrt(s / n) }'
}

# The mix recorded from now on for one second must not be silent.
check_music() {
  [ -s "$wav" ] || fail "no sound was recorded ($wav)"
  local start data end level
  start=$(stat -c %s "$wav")
  data=$(wav_data_offset "$wav") || fail "the recorded sound is not 16-bit PCM ($wav)"
  start=$(( start - (start - data) % 4 ))
  end=$(( start + 44100 * 4 ))
  local until=$(( $(date +%s) + 15 ))
  while [ "$(stat -c %s "$wav")" -lt "$end" ]; do
    game_alive_or_fail
    [ "$(date +%s)" -ge "$until" ] && fail "the sound recording stopped growing ($wav)"
    sleep 0.1
  done
  level=$(wav_level "$wav" "$start" "$end")
  log "title music: peak ${level% *}, rms ${level#* } of 32767"
  if [ "${level% *}" -lt 1000 ] || [ "${level#* }" -lt 100 ]; then
    fail "the mix is silent while the title music plays (peak and rms: $level)"
  fi
}

# ---- the references, from the program's own pictures ----
# Positions are logical (800 x 600); the program runs full screen from its
# shipped settings and stretches its frame over the 4:3 virtual screen, so
# both axes scale by 1.28 and nothing is letterboxed. Buttons have their
# top-left corner at: click-here (250, 534); title play (298, 490), change
# player (-15, 150), exit (-15, 262); map start arrow (645, 480); book OK
# (366, 507); instructions OK (340, 527); hint page OK (340, 427); pause menu
# resume (290, 213), save and exit (290, 381). Pictures centred on the
# screen (the maker's logo, the name prompt, the hint page) and the
# click-here button (centred across, its top at 534) are placed from their
# own sizes; the map's heading at (205, 16).

step="references"
g="$data/graphics" m="$data/menus"
convert "$g/background.jpg" "$g/Localised/instructions.png" -composite "$tmp/refs/instructions.png"
ref publisher "$data/BrackwellSplash.jpg" 0 0
ref_centred maker "$data/Tessaly.png" 400 300
ref loading "$g/loadingscreen.jpg" 0 0
ref_centred clickhere "$g/Localised/clickhere.png" 400 $((534 + $(identify -format %h "$g/Localised/clickhere.png") / 2))
ref title "$g/title.jpg" 0 0
ref_centred prompt "$g/Localised/whatisyourname.png" 400 300
ref changeplayer "$m/changeplayer.png" -15 150
ref exit "$m/exit.png" -15 262
ref intro "$g/Localised/chpt 0.jpg" 0 0
ref chapter1 "$g/book/chpt 1.jpg" 0 0
ref bookopen "$g/book/book open.jpg" 0 0
ref bookok "$m/OK.png" 366 507
ref bookokmo "$m/OKMO.png" 366 507
ref selectlevel "$g/Localised/selectlevel.png" 205 16
ref instructions "$tmp/refs/instructions.png" 0 0
ref instrok "$m/OK.png" 340 527
ref instrokmo "$m/OKMO.png" 340 527
ref brickroad "$g/brickroad.png" 0 538
ref_centred lionpage "$g/hints/hint_lion.png" 400 300
ref hintok "$m/OK.png" 340 427
ref resume "$m/resume.png" 290 213
ref saveandexit "$m/saveandexit.png" 290 381
refs_ready

# What each screen shows, in logical pixels.
is_publisher() { not_black && sees_faded publisher 50 50 700 500; }
is_maker() { not_black && sees_faded maker 200 200 400 200; }
is_loading() { sees loading 50 20 700 120; }
shows_clickhere() { sees clickhere 300 540 200 44; }
is_title() { sees title 260 70 480 35; }  # above the name prompt, which starts at y 110
shows_prompt() { sees prompt 200 140 400 60; }
shows_menu() { sees changeplayer 20 158 180 40 && sees exit 20 270 180 40; }
is_title_prompt() { is_title && shows_prompt && ! shows_menu; }
is_title_menu() { is_title && shows_menu && ! shows_prompt; }
is_intro() { sees intro 50 20 700 200; }
is_chapter1() { sees chapter1 50 20 700 200; }
is_book_page() { sees bookopen 5 100 80 400; }
shows_book_ok() { sees bookok 386 515 80 30 || sees bookokmo 386 515 80 30; }
is_map() { sees selectlevel 250 30 300 35; }
is_instructions() { sees instructions 150 5 500 70 && { sees instrok 345 535 75 30 || sees instrokmo 345 535 75 30; }; }
is_game() { sees brickroad 0 548 300 45; }
shows_lion_page() { sees lionpage 250 170 300 150; }
is_hint_open() { is_game && shows_lion_page && sees hintok 360 435 80 30; }
# The menu dims the level under it.
is_pause() { sees resume 380 221 100 30 && sees saveandexit 380 389 100 30; }

# ---- the walk ----

splashes_and_loading() {
  step="start-up-pictures"
  wait_for "the program's full-screen window with the focus" 20 window_full_screen
  wait_for "the publisher's picture" 15 is_publisher
  screen_shot publisher-picture
  click 400 300
  wait_for "the maker's picture after skipping the first" 15 is_maker
  screen_shot maker-picture
  click 400 300

  step="loading-screen"
  wait_for "the loading screen" 20 is_loading
  screen_shot loading-screen
  wait_for "the click-here button after loading" 30 shows_clickhere
  save_shot click-here
}

# Turns the pages of the book on screen until its OK button shows, then
# presses it. A click anywhere turns a page; these land on the wooden side,
# away from the text and the button that are looked at. Each click waits for
# the page to react: more text, a new page, a page that stopped changing, or
# the book gone.
read_book() {
  local pages=0
  cp "$tmp/now.miff" "$tmp/before.miff"
  while :; do
    game_alive_or_fail
    capture
    shows_book_ok && break
    is_book_page || is_intro || is_chapter1 || fail "the book is no longer shown"
    pages=$((pages + 1))
    [ "$pages" -le 40 ] || fail "the book never showed its OK button"
    cp "$tmp/now.miff" "$tmp/before.miff"
    cp "$tmp/now.miff" "$tmp/last.miff"
    click 150 300
    wait_for "the book to take the click" 15 book_reacted
    [ "$pages" = 2 ] && save_shot "$1-text"
  done
  save_shot "$1-last-page"
  click 426 531
}

book_reacted() {
  local r=1
  if shows_book_ok || ! is_book_page; then r=0
  elif [ "$(diffpct "$tmp/now.miff" "$tmp/before.miff" 240 60 360 420)" -ge 5 ]; then r=0
  elif [ "$(diffpct "$tmp/now.miff" "$tmp/last.miff" 240 60 360 420)" -eq 0 ]; then r=0
  fi
  cp "$tmp/now.miff" "$tmp/last.miff"
  return $r
}

name_typed() { [ "$(diffpct "$tmp/now.miff" "$tmp/prompt.miff" 230 310 340 40)" -ge 2 ]; }  # the entry band
pointer_warped() { is_map && [ "$(pointer)" != "$parked" ]; }
clock_runs() { ! shows_lion_page && [ "$(diffpct "$tmp/now.miff" "$tmp/hint.miff" 632 10 80 30)" -ge 3 ]; }
# How much of a logical region changed since the board was last looked at.
board_changed() { [ "$(diffpct "$tmp/now.miff" "$tmp/board.miff" "$1" "$2" "$3" "$4")" -ge "$5" ]; }
# Gems with a character inside and the bonus gems keep moving a little; a
# board at rest shows no more than that between two looks.
board_still() {
  local r=1
  [ "$(diffpct "$tmp/now.miff" "$tmp/board.miff" 225 150 350 300)" -le 2 ] && r=0
  cp "$tmp/now.miff" "$tmp/board.miff"
  return $r
}

# First start: fresh data home.
[ -z "$(ls -A "$tmp/data")" ] || fail "the data home is not fresh"
start_game 1
splashes_and_loading

step="name-prompt"
click 400 562
wait_for "the title with the name prompt" 15 is_title_prompt
screen_shot title-name-prompt
cp "$tmp/now.miff" "$tmp/prompt.miff"
xdo type --delay 40 "$NAME"
wait_for "the typed name in the prompt" 10 name_typed
save_shot name-typed
key Return
wait_for "the title's menu after the name" 10 is_title_menu
screen_shot title-welcome
cp "$tmp/now.miff" "$tmp/welcome1.miff"

step="title-music"
check_music

step="introduction"
click 408 528
wait_for "the introduction's picture page" 15 is_intro
screen_shot introduction-picture
read_book introduction

step="map"
parked=$(pointer)
wait_for "the map, zoomed in, with the pointer on chapter 1" 15 pointer_warped
screen_shot map
click 692 500

step="level-1-book"
wait_for "level 1's chapter picture" 15 is_chapter1
screen_shot level-1-book
read_book level-1-book

step="instructions"
wait_for "the instructions screen" 15 is_instructions
screen_shot instructions
click 400 551

step="hint-page"
wait_for "the lion's hint page, open" 20 is_hint_open
screen_shot hint-page
cp "$tmp/now.miff" "$tmp/hint.miff"
click 400 451

step="level-in-play"
move 700 520
wait_for "the level in play (its clock running)" 15 clock_runs
screen_shot level-in-play
cp "$tmp/now.miff" "$tmp/board.miff"

step="board-clicks"
# Level 1 holds a lion gem at column 3, row 2 (cells of 50 pixels from
# (225, 150)); a press on it clears the eight gems around it, so the row above
# it changes. Presses land near a cell's lower right corner, where the pointer
# and its sparkles stay out of the regions compared.
press_until 420 295 "the lion gem to clear the gems around it" board_changed 325 200 150 50 30
save_shot lion
move 700 520
wait_for "the board to come to rest" 20 board_still
press_until 270 195 "the top-left gem to be selected" board_changed 225 150 35 35 10
save_shot gem-selected
cp "$tmp/now.miff" "$tmp/board.miff"
press_until 320 195 "the board to take the neighbour" board_changed 275 150 35 35 10
save_shot neighbour-clicked

step="pause-menu"
key Escape
wait_for "the pause menu" 10 is_pause
screen_shot pause-menu
click 400 404

step="save-and-exit"
wait_for "the title after save and exit" 15 is_title_menu
screen_shot title-after-game
click 110 290
wait_exit 15

step="files-after-first-run"
[ -f "$home/GoodExit.dat" ] || fail "no GoodExit.dat after a clean exit"
[ ! -e "$home/ErrorLog.txt" ] || fail "an error log was written: $(tail -n 3 "$home/ErrorLog.txt")"
ini="$home/quillomar.ini"
[ -f "$ini" ] || fail "no settings file $ini"
keys="VERSION NO|FULL SCREEN|WIDESCREEN|SOUND|MUSIC|SPEECH|SOUND VOLUME|MUSIC VOLUME|SPEECH VOLUME|FADE|PARTICLES|PORTAL SPLASH|PORTAL SPLASH2|INTRO|VSYNC|DRIVER|SOUND DRIVER|FULL SCREEN PROCESS PRIORITY|FULL SCREEN THREAD PRIORITY|WINDOWED PROCESS PRIORITY|WINDOWED THREAD PRIORITY|PROFILE NAME|REGION|SUB-REGION|CUSTOM MOUSE POINTER"
[ "$(awk -F= '{ printf "%s|", $1 }' "$ini")" = "$keys|" ] || fail "the settings file does not hold the 25 keys in order"
[ "$(grep -c $'\r$' "$ini")" = 25 ] || fail "the settings file's lines do not end in CR LF"
grep -qx $'PROFILE NAME='"$NAME"$'\r' "$ini" || fail "the settings file does not name the profile $NAME"
grep -qx $'FULL SCREEN=1\r' "$ini" || fail "the settings file does not keep full screen"
profile="$home/profiles/$NAME.dat"
[ -f "$profile" ] || fail "no profile file $profile"
[ "$(stat -c %s "$profile")" = 440 ] || fail "the profile file is not 440 bytes"
# The profile's additive keys are those of core/profile.cpp.
[ $(( $(u32 "$profile" 0) - 0x3A41 )) = 1 ] || fail "the profile's current level is not 1"
[ $(( $(u32 "$profile" 4) - 0x1C07 )) = 2 ] || fail "the profile's locked level is not 2"
[ $(( $(u32 "$profile" 8) - 0x5E2B )) = 0 ] || fail "the unfinished level's points were saved"
[ "$(u32 "$profile" 40)" = 1 ] || fail "the profile does not record the lion's hint page"
[ "$(u32 "$profile" $((40 + 15 * 4)))" = 1 ] || fail "the profile does not record the instructions"
log "files: GoodExit.dat, no error log, settings name $NAME, profile at level 1"

# Second start on the same data home.
prev_screen=""
start_game 2
splashes_and_loading

step="second-title"
welcome_same() { [ "$(diffpct "$tmp/now.miff" "$tmp/welcome1.miff" 280 20 270 38)" -le 8 ]; }
click 400 562
wait_for "the title's menu without a name prompt" 15 is_title_menu
screen_shot title-second-start
wait_for "the welcome line of $NAME" 10 welcome_same
[ "$(diffpct "$tmp/now.miff" "$tmp/prompt.miff" 280 20 270 38)" -ge 12 ] || fail "no welcome line is shown"
save_shot welcome-again
key Escape
wait_exit 15

step="files-after-second-run"
[ -f "$home/GoodExit.dat" ] || fail "no GoodExit.dat after the second clean exit"
[ ! -e "$home/ErrorLog.txt" ] || fail "an error log was written: $(tail -n 3 "$home/ErrorLog.txt")"
grep -qx $'PROFILE NAME='"$NAME"$'\r' "$ini" || fail "the settings file lost the profile name"
[ "$(ls "$home/profiles")" = "$NAME.dat" ] || fail "other profile files appeared: $(ls "$home/profiles")"

# Third start on the same data home: the window destroyed from outside (not
# a close request) ends the program as a close request does.
prev_screen=""
start_game 3
splashes_and_loading

step="window-destroyed"
click 400 562
wait_for "the title's menu on the third start" 15 is_title_menu
screen_shot title-third-start
[ ! -e "$home/GoodExit.dat" ] || fail "the start did not take away the last run's GoodExit.dat"
game_window=$(timeout 5 xdotool search --name '^Quillomar$' 2>/dev/null | head -n 1)
[ -n "$game_window" ] || fail "no program window to destroy"
xdo windowclose "$game_window"
wait_exit 15

step="files-after-the-window-went"
[ -f "$home/GoodExit.dat" ] || fail "no GoodExit.dat after the window was destroyed"
[ ! -e "$home/ErrorLog.txt" ] || fail "an error log was written: $(tail -n 3 "$home/ErrorLog.txt")"
grep -qx $'PROFILE NAME='"$NAME"$'\r' "$ini" || fail "the settings file lost the profile name"

passed=1
log "passed: $shot_count screenshots in $tmp/shots"
