#!/bin/sh
# A headless run maps none of the window's libraries (GLFW, GLES, OpenAL
# and the X11 and sound libraries they pull in): the game is not linked
# against them, and a headless scenario never loads them.
#   headless_libraries_check.sh SNIPER SCENARIO SAVE
set -eu
exe="$1"
window='lib(glfw|GLESv2|GL|GLX|EGL|GLdispatch|openal|X11|xcb|asound|stb)\.so'
linked=$(readelf -d "$exe" | grep NEEDED | grep -E "$window" || true)
if [ -n "$linked" ]; then
  echo "$exe is linked against window libraries:"
  echo "$linked"
  exit 1
fi
# The dynamic loader names every library it opens (into $tmp/ld.PID).
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/ld" "$exe" --headless --scenario "$2" --save "$3" --fresh-save \
    > "$tmp/out" 2>&1; then
  echo "the headless run of $2 failed:"
  cat "$tmp/out"
  exit 1
fi
loaded=$(cat "$tmp"/ld.* | grep -E "file=.*$window" || true)
if [ -n "$loaded" ]; then
  echo "a headless run of $exe loaded window libraries:"
  echo "$loaded"
  exit 1
fi
echo "a headless run links and loads no window library"
