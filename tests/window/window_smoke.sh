#!/usr/bin/env bash
# The window on a virtual X display against the headless runner: the same
# script to the cover, both screenshots compared block by block.
#   window_smoke.sh KORDAVINE PACK_DIR SHOT_COMPARE SCRIPT WORK_DIR
# Exit 77 (skipped) only when no display can be made.
set -uo pipefail
exe=$1 pack=$2 compare=$3 script=$4 work=$5
frames=12
screen="-screen 0 1280x720x24 -dpi 96"

rm -rf "$work" && mkdir -p "$work" || exit 1
if ! command -v xvfb-run >/dev/null; then
  echo "WindowSmoke skipped: xvfb-run is not installed (scripts/install-deps installs it)"
  exit 77
fi
if ! xvfb-run -a -s "$screen" true >"$work/xvfb.log" 2>&1; then
  echo "WindowSmoke skipped: no virtual display could be started:"
  cat "$work/xvfb.log"
  exit 77
fi

"$exe" --headless --frames $frames --script "$script" --screenshot "$work/headless.png" \
  --package "$pack" --data-dir "$work/headless-data" >"$work/headless.out" 2>&1 || {
  echo "headless run failed:"; cat "$work/headless.out"; exit 1; }
grep -q "^page=12 " "$work/headless.out" || { echo "headless run did not end on the cover:"; cat "$work/headless.out"; exit 1; }

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "$screen" \
  "$exe" --frames $frames --script "$script" --screenshot "$work/window.png" \
  --package "$pack" --data-dir "$work/window-data" >"$work/window.out" 2>&1 || {
  echo "window run failed:"; cat "$work/window.out"; exit 1; }

"$compare" "$work/headless.png" "$work/window.png" 1280 720
