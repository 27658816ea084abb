#!/usr/bin/env bash
# Runs the browser tests under CTest: installs puppeteer-core (pinned in
# package.json beside this script) into the page folder's node/, builds the
# desktop game to compare with if it is not built, and runs each case.
# Usage: tests/web/run.sh PAGE_DIR
set -euo pipefail
page=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
node_dir="$page/node"
mkdir -p "$node_dir"
if ! cmp -s "$here/package.json" "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
native="$root/build/sniper"
if [ ! -x "$native" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" -j"$(nproc)" --target sniper
fi
cmake -S "$here" -B "$page/tests" -DPAGE_DIR="$page" -DNODE_MODULES="$node_dir/node_modules" \
  -DNATIVE_SNIPER="$native" >/dev/null
# A browser under a loaded machine may miss a deadline once; a case must
# pass in one of two tries.
ctest --test-dir "$page/tests" --output-on-failure -j4 --timeout 900 --repeat until-pass:2
