#!/bin/sh
# Plays the screenshot scenarios beside this script in the window (under
# one Xvfb of its own when there is no display) and checks each PNG: more
# than a blank frame (a one-colour PNG packs into a few kilobytes, a drawn
# scene into well over a hundred), and, through the checker and the layout
# the window writes beside each PNG, scope frames black outside the circle
# and no two buttons overlapping. Every scenario runs at 1280x720; the main
# menu, level selection, scoped mission, shop and scoped shooting range also
# at a 19.5:9 phone, 4:3 and 21:9; the fight, the kill camera and the other
# screens a player meets also at the phone's shape; the main menu also in
# portrait, where only the turn-your-phone screen shows.
# Usage: run.sh SNIPER_BINARY OUTPUT_DIR CHECKER
set -u
sniper=$1
out=$2
checker=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$out"/*.result

xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  # One X server, large enough for every window size, for all the shots.
  rm -f "$out/display"
  Xvfb -displayfd 1 -screen 0 2600x2400x24 -nolisten tcp > "$out/display" 2> "$out/xvfb.log" &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  if [ ! -s "$out/display" ]; then
    echo "FAILED: Xvfb did not start (see $out/xvfb.log)"
    exit 1
  fi
  DISPLAY=:$(cat "$out/display")
  export DISPLAY
fi

# shoot NAME SIZE: one scenario at one window size; the verdict goes to a
# .result file so several shots can run at once.
shoot() {
  name=$1
  size=$2
  png="$out/$name-$size.png"
  rm -f "$png" "$png.ui"
  "$sniper" --window "$size" --screenshot "$png" --scenario "$here/$name.scn" \
    --save "$out/$name-$size.db" --fresh-save > "$out/$name-$size.log" 2>&1
  rc=$?
  bytes=$(stat -c %s "$png" 2>/dev/null || echo 0)
  least=20000
  case $size in 1080x2340) least=5000 ;; esac  # the turn-your-phone screen is mostly one colour
  if [ "$rc" -ne 0 ] || [ "$bytes" -lt "$least" ]; then
    echo "FAILED $name at $size: exit $rc, $png is $bytes bytes (see $out/$name-$size.log)"
  elif ! check=$("$checker" "$png"); then
    echo "FAILED $name at $size: $check"
  else
    echo "ok $name at $size: $check ($bytes bytes)"
  fi > "$out/$name-$size.result"
}

shots=""
for scn in "$here"/*.scn; do shots="$shots $(basename "$scn" .scn):1280x720"; done
for size in 2340x1080 1024x768 2560x1080; do
  for name in mainmenu levelselection mission1_zoom shop range_scoped; do shots="$shots $name:$size"; done
done
shots="$shots mainmenu:1080x2340"
# The fight, the kill camera and the screens a player meets, at a 19.5:9 phone too.
for name in mission1_opensight mission1_narrowest mission1_hit mission1_hurt mission1_crouched \
    mission30_nightvision killcam achievements rifleshop menu_dialog mission_complete story \
    levelselection_locked; do
  shots="$shots $name:2340x1080"
done

# Four at a time; wait for the shots by id (the X server is a child too).
pids=""
for shot in $shots; do
  shoot "${shot%%:*}" "${shot##*:}" &
  pids="$pids $!"
  if [ "$(echo $pids | wc -w)" -ge 4 ]; then
    for p in $pids; do wait "$p"; done
    pids=""
  fi
done
for p in $pids; do wait "$p"; done
# The left-handed layout survives a restart: one run switches it on in the
# settings, a new run on the same save finds FIRE on the left.
lefthanded() {
  save="$out/lefthanded.db"
  rm -f "$save" "$save-wal" "$save-shm"
  png="$out/lefthanded-1280x720.png"
  if ! "$sniper" --headless --scenario "$here/lefthanded/switch.scn" --save "$save" > "$out/lefthanded-switch.log" 2>&1; then
    echo "FAILED lefthanded: switching the hand (see $out/lefthanded-switch.log)"
  elif ! "$sniper" --window 1280x720 --screenshot "$png" --scenario "$here/lefthanded/mission.scn" --save "$save" \
      > "$out/lefthanded-1280x720.log" 2>&1; then
    echo "FAILED lefthanded: the mission after the restart (see $out/lefthanded-1280x720.log)"
  elif ! check=$("$checker" "$png" --left FIRE --left Zoom --right Stick); then
    echo "FAILED lefthanded: $check"
  else
    echo "ok lefthanded after a restart: $check"
  fi > "$out/lefthanded.result"
}
lefthanded
# Bad saved control places: the mission still starts with every control
# on the screen, reachable and apart (each named control must be found);
# the place over another control is dropped from the save, the good ones
# (CROUCH moved aside, FIRE held at the corner, another shape's) are kept.
badplaces() {
  save="$out/badplaces.db"
  rm -f "$save" "$save-wal" "$save-shm"
  png="$out/badplaces-1280x720.png"
  if ! "$sniper" --save "$save" save set ControlPositions string \
      '178 Zoom 250 0\n178 Crouch -100 0\n178 FIRE 9000 -9000\n217 FIRE -2000 0\nrubbish' > "$out/badplaces-set.log" 2>&1; then
    echo "FAILED badplaces: writing the places (see $out/badplaces-set.log)"
  elif ! "$sniper" --window 1280x720 --screenshot "$png" --scenario "$here/badplaces/mission.scn" --save "$save" \
      > "$out/badplaces-1280x720.log" 2>&1; then
    echo "FAILED badplaces: the mission (see $out/badplaces-1280x720.log)"
  elif ! check=$("$checker" "$png" --right FIRE --right Zoom --right Crouch --right Reload --left Stick); then
    echo "FAILED badplaces: $check"
  elif [ "$("$sniper" --save "$save" save get ControlPositions)" != '178 Crouch -100 0\n178 FIRE 9000 -9000\n217 FIRE -2000 0\n' ]; then
    echo "FAILED badplaces: the saved places afterwards are $("$sniper" --save "$save" save get ControlPositions)"
  else
    echo "ok badplaces: $check"
  fi > "$out/badplaces.result"
}
badplaces

cat "$out"/*.result
! grep -q '^FAILED' "$out"/*.result
