#!/bin/sh
# Plays every screenshot scenario beside this script in the window (under
# Xvfb when there is no display) and checks that each PNG is more than a
# blank frame: a one-colour 1280x720 PNG packs into a few kilobytes, a drawn
# scene into well over a hundred.
# Usage: run.sh SNIPER_BINARY OUTPUT_DIR
set -u
sniper=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
run=""
[ -z "${DISPLAY:-}" ] && run=xvfb
failed=0
for scn in "$here"/*.scn; do
  name=$(basename "$scn" .scn)
  png="$out/$name.png"
  rm -f "$png"
  if [ -n "$run" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$sniper" --screenshot "$png" --scenario "$scn" \
      --save "$out/$name.db" --fresh-save > "$out/$name.log" 2>&1
  else
    "$sniper" --screenshot "$png" --scenario "$scn" --save "$out/$name.db" --fresh-save \
      > "$out/$name.log" 2>&1
  fi
  rc=$?
  size=$(stat -c %s "$png" 2>/dev/null || echo 0)
  if [ "$rc" -ne 0 ] || [ "$size" -lt 20000 ]; then
    echo "FAILED $name: exit $rc, $png is $size bytes (see $out/$name.log)"
    failed=$((failed + 1))
  else
    echo "ok $name: $png ($size bytes)"
  fi
done
[ "$failed" -eq 0 ]
