#!/bin/sh
# Time from process start to the first window frame: the game started with
# a one-frame scenario in the window (main menu, one frame drawn and
# swapped, then exit), timed from outside, so the figure also holds the
# process's exit and is an upper bound. One warm-up run creates the save
# first, as on every start but the very first. Goal: 200 ms. Under Xvfb's
# software renderer unless a display is already there (FIRST_FRAME_XVFB=1
# uses Xvfb anyway). Mesa keeps the shaders it compiled in its on-disk
# cache, so every start but a machine's first finds them there;
# FIRST_FRAME_COLD=1 gives every run an empty cache instead, as on a fresh
# machine (under the software renderer most of that start is compiling).
# Usage: bench/first_frame.sh [BUILD_DIR] [RUNS]   (default build, 9 runs)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
runs=${2:-9}
if [ -z "${FIRST_FRAME_INNER:-}" ]; then
  export ALSOFT_DRIVERS=null FIRST_FRAME_INNER=1
  if [ -z "${DISPLAY:-}" ] || [ "${FIRST_FRAME_XVFB:-0}" = 1 ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" sh "$0" "$build" "$runs"
  fi
  exec sh "$0" "$build" "$runs"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'frames 1\n' > "$tmp/one-frame.scn"
run() {
  if [ "${FIRST_FRAME_COLD:-0}" = 1 ]; then
    rm -rf "$tmp/shader-cache"
    export MESA_SHADER_CACHE_DIR="$tmp/shader-cache"
  fi
  "$build/sniper" --scenario "$tmp/one-frame.scn" --save "$tmp/save.db" > /dev/null 2>&1
}
run  # warm-up: the save exists from here on
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  run
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 )) >> "$tmp/ms"
  i=$((i + 1))
done
sort -n "$tmp/ms" | awk '{ v[NR] = $1 } END {
  printf "first window frame (process start to exit after one frame, %s shader cache): runs %d, min %d ms, median %d ms, max %d ms\n",
         cache, NR, v[1], v[int((NR + 1) / 2)], v[NR] }' cache="$([ "${FIRST_FRAME_COLD:-0}" = 1 ] && echo empty || echo warm)"
