#!/usr/bin/env bash
# Peak memory of the game to its title and a few seconds on, in each way it runs: headless
# (budget: under 80 MB), in a window on SDL's software renderer (the dummy video driver), and
# in a GL window under a virtual X server (xvfb-run; skipped, with a line, where it is missing),
# both windows under 200 MB. Sound goes to SDL's dummy audio device, so the sounds are decoded
# as with a real one. Prints one budget line per way, naming the renderer the window got
# (absolute figures: printed, never checked).
# Usage: bench/peak_memory.sh PLINKPLINK-BINARY [FRAMES]
set -uo pipefail
gl_only=0
if [ "${1:-}" = "--gl-only" ]; then  # this script again, inside the virtual X server
  gl_only=1
  shift
fi
game=${1:?usage: peak_memory.sh PLINKPLINK-BINARY [FRAMES]}
frames=${2:-300}
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure WHAT BUDGET-MB [ENV=VALUE...] -- GAME-ARGS...: runs the game and prints its line.
measure() {
  local what=$1 budget=$2
  shift 2
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  rm -rf "$work/data" "$work/log" "$work/peak"
  env "${envs[@]}" /usr/bin/time -f '%M' -o "$work/peak" "$game" "$@" --frames "$frames" \
    --data-dir "$work/data" --log "$work/log" >/dev/null 2>&1
  local rc=$?
  local renderer
  renderer=$(sed -n "s/.*SDL renderer '\([^']*\)'.*/\1/p" "$work/log" 2>/dev/null | head -n 1)
  [ -n "$renderer" ] && what="$what ($renderer)"
  if [ "$rc" -ne 0 ]; then
    echo "budget: peak memory, $what: not measured, the game exited $rc (under $budget MB) MISSED [printed]"
    return
  fi
  awk -v what="$what" -v kib="$(tail -n 1 "$work/peak")" -v budget="$budget" 'BEGIN {
    mb = kib * 1024 / 1e6
    printf "budget: peak memory, %s: %.1f MB (%.1f MiB) (under %d MB) %s [printed]\n",
      what, mb, kib / 1024, budget, mb < budget ? "met" : "MISSED" }'
}

if [ "$gl_only" = 1 ]; then
  measure "GL window" 200 SDL_VIDEODRIVER=x11 --
  exit 0
fi
measure "headless" 80 -- --headless
measure "software window" 200 SDL_VIDEODRIVER=dummy --
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1600x900x24' "$0" --gl-only "$game" "$frames"
else
  echo "peak memory, GL window: not measured (xvfb-run is missing; scripts/setup installs it)"
fi
