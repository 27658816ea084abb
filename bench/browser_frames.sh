#!/bin/sh
# Mission 1's frame time in the browser page against the desktop window,
# the same scenario (bench/mission1_frames.scn) in both: headless chromium
# with its software WebGL, and the window under Xvfb's software renderer.
# In the page the scenario's time is the game's own work and the handing
# of its drawing to WebGL (the browser draws it later, elsewhere); so the
# live game's frame interval in the same view follows, which includes the
# drawing and is held to the display's rate.
# Needs the browser build (scripts/web.sh --test once, for the test driver)
# and the desktop build in BUILD_DIR (default build).
# Usage: bench/browser_frames.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
page="$here/build-web"
cp "$here/bench/mission1_frames.scn" "$page/scenarios/"
echo "browser (headless chromium, 1280x720):"
NODE_PATH="$page/node/node_modules" node "$here/tests/web/drive.js" "$page" "$page/bench-shots" \
  scenario:mission1_frames | grep -E "frame time|FAILED"
NODE_PATH="$page/node/node_modules" node "$here/tests/web/drive.js" "$page" "$page/bench-shots" \
  liveFrames | grep -E "frame interval|FAILED"
echo "desktop window (Xvfb, 1280x720):"
save=$(mktemp -d)/save.db
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$build/sniper" --window 1280x720 \
  --scenario "$here/bench/mission1_frames.scn" --save "$save" --fresh-save | grep "frame time"
