#!/bin/sh
# Frame time of the windowed game against a clear-and-swap floor, under
# Xvfb's software renderer unless a display is already there (set
# FRONTEND_BENCH_XVFB=1 to use Xvfb anyway). Builds the window benchmark in
# BUILD_DIR (default build) and runs it; further arguments go to Google
# Benchmark, e.g. --benchmark_filter='Floor|quality:2'.
# Usage: bench/frontend_bench.sh [BUILD_DIR] [benchmark options...]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" -j8 --target sniper_frontend_bench > /dev/null
export ALSOFT_DRIVERS=null
if [ -z "${DISPLAY:-}" ] || [ "${FRONTEND_BENCH_XVFB:-0}" = 1 ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$build/sniper_frontend_bench" "$@"
fi
exec "$build/sniper_frontend_bench" "$@"
