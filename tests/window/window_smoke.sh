#!/usr/bin/env bash
# The window on a virtual X display against the headless runner: the same
# scripts, both screenshots compared block by block. The smoke case goes to
# the cover, then taps into the first tutorial page; the duel case plays the
# first duel to its pause menu; the map-duel case reaches that duel from the
# cover through the map, as a new player does; the menus case walks the cover,
# the map, the hero list, back to the map, and the options page on the act-1
# store that the store tool makes; the no-display case runs with no display.
#   window_smoke.sh KORDAVINE PACK_DIR SHOT_COMPARE SCRIPT_DIR WORK_DIR [smoke|duel|mapduel|menus [SAVEPREP]|nodisplay]
# Exit 77 (skipped) only when no display can be made.
set -uo pipefail
exe=$1 pack=$2 compare=$3 scripts=$4 work=$5 case=${6:-smoke} saveprep=${7:-}
# Store tool options for both runs' stores; none: each run starts fresh.
store=()
screen="-screen 0 1280x720x24 -dpi 96"

rm -rf "$work" && mkdir -p "$work" || exit 1

# No display: SDL falls back to drivers that show nothing, which the window
# refuses with one line unless SDL_VIDEODRIVER names them.
if [ "$case" = nodisplay ]; then
  nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy)
  rc=0
  "${nodisplay[@]}" timeout 60 "$exe" --frames 20 --package "$pack" --data-dir "$work/data" \
    >"$work/refused.out" 2>"$work/refused.err" || rc=$?
  if [ $rc -ne 1 ] || ! grep -qx "kordavine: no display: set DISPLAY, or use --headless" "$work/refused.err" ||
     [ "$(wc -l <"$work/refused.err")" -ne 1 ]; then
    echo "nodisplay: exit $rc without a display, not 1 with the one line:"; cat "$work/refused.err"; exit 1
  fi
  for driver in offscreen "x11,offscreen"; do
    rc=0
    "${nodisplay[@]}" SDL_VIDEODRIVER="$driver" timeout 60 "$exe" --frames 3 --package "$pack" \
      --data-dir "$work/data" >"$work/asked.out" 2>&1 || rc=$?
    if [ $rc -ne 0 ]; then
      echo "nodisplay: exit $rc on SDL_VIDEODRIVER=$driver:"; cat "$work/asked.out"; exit 1
    fi
  done
  # A screenshot the window cannot write is one line and exit 1, as headless.
  rc=0
  "${nodisplay[@]}" SDL_VIDEODRIVER=offscreen timeout 60 "$exe" --frames 3 --screenshot "$work/no/such/shot.png" \
    --package "$pack" --data-dir "$work/data" >"$work/shot.out" 2>"$work/shot.err" || rc=$?
  if [ $rc -ne 1 ] || ! grep -q "^kordavine: screenshot: .*$work/no/such/shot.png" "$work/shot.err"; then
    echo "nodisplay: a screenshot that cannot be written: exit $rc, not 1 with its line:"; cat "$work/shot.err"; exit 1
  fi
  echo "nodisplay: refused without a display, run on the offscreen driver when named"
  exit 0
fi

if ! command -v xvfb-run >/dev/null; then
  echo "WindowSmoke skipped: xvfb-run is not installed (scripts/install-deps installs it)"
  exit 77
fi
if ! xvfb-run -a -s "$screen" true >"$work/xvfb.log" 2>&1; then
  echo "WindowSmoke skipped: no virtual display could be started:"
  cat "$work/xvfb.log"
  exit 77
fi

# run NAME FRAMES PAGE [ARGS...]: both backends on SCRIPT_DIR/NAME.script with
# ARGS, the headless run ending on page PAGE, then the comparison.
run() {
  local name=$1 frames=$2 page=$3 script="$scripts/$1.script"
  shift 3
  if [ ${#store[@]} -gt 0 ]; then
    for side in headless window; do
      "$saveprep" --data-dir "$work/$name-$side-data" "${store[@]}" >"$work/$name-$side-saveprep.out" 2>&1 || {
        echo "$name: the store tool failed:"; cat "$work/$name-$side-saveprep.out"; return 1; }
    done
  fi
  "$exe" "$@" --headless --frames "$frames" --script "$script" --screenshot "$work/$name-headless.png" \
    --package "$pack" --data-dir "$work/$name-headless-data" >"$work/$name-headless.out" 2>&1 || {
    echo "$name: headless run failed:"; cat "$work/$name-headless.out"; return 1; }
  grep -q "^page=$page " "$work/$name-headless.out" || {
    echo "$name: headless run did not end on page $page:"; tail -1 "$work/$name-headless.out"; return 1; }
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "$screen" \
    "$exe" "$@" --frames "$frames" --script "$script" --screenshot "$work/$name-window.png" \
    --package "$pack" --data-dir "$work/$name-window-data" >"$work/$name-window.out" 2>&1 || {
    echo "$name: window run failed:"; cat "$work/$name-window.out"; return 1; }
  echo -n "$name: "
  "$compare" "$work/$name-headless.png" "$work/$name-window.png" 1280 720
}

case $case in
  smoke) run cover 12 12 && run tutorial 18 14 ;;
  duel) run duel_pause 90 14 --play duel/0/0 --heroes lucas ;;
  mapduel) run duel_map 96 14 ;;
  menus)
    store=(--act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --lang en)
    run cover 12 12 && run menus_map 40 100 && run menus_heroes 70 101 && run menus_back 100 100 &&
      run menus_options 55 114 ;;
  *) echo "unknown case $case"; exit 1 ;;
esac
