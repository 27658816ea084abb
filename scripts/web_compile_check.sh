#!/usr/bin/env bash
# Compiles every game source with the browser build's compiler (em++, which
# has an older C++ library and compiler than the desktop's), checking syntax
# only, so a construct the browser build cannot take shows up in the
# desktop's test run and not first in CI. Run by CTest when em++ is installed.
# Usage: scripts/web_compile_check.sh SRC_DIR [JOBS]
set -euo pipefail
src=$(cd "$1" && pwd)
jobs=${2:-4}
export NODE_PATH=/usr/share/nodejs
inc=$(mktemp -d)
trap 'rm -rf "$inc"' EXIT
# Only these host headers are seen, as in the browser build.
ln -s /usr/include/bullet /usr/include/glm /usr/include/nlohmann /usr/include/stb "$inc/"
ln -s /usr/include/sqlite3.h "$inc/sqlite3.h"
export src inc
find "$src" -name '*.cpp' -print0 | LC_ALL=C sort -z |
  xargs -0 -P "$jobs" -n 8 sh -c '
    em++ -std=c++20 -fsyntax-only -fwasm-exceptions -Wno-deprecated-experimental-coroutine \
      -DGLM_ENABLE_EXPERIMENTAL -DSNIPER_HAS_WINDOW=1 -I"$src" -isystem "$inc" -isystem "$inc/bullet" \
      -isystem "$inc/stb" "$@" 2>&1 | grep -E "error|note: " | head -20
    exit 0' sh > "$inc/out.txt"
if grep -q "error" "$inc/out.txt"; then
  echo "the browser build's compiler rejects:"
  cat "$inc/out.txt"
  exit 1
fi
echo "every source compiles for the browser"
