#!/bin/sh
# The include check on a small tree: it must fail, name the file and line of
# each wrong-way or unknown include, and leave the downward ones alone.
# Usage: check_includes_test.sh REPO_DIR
set -u
repo=$1
out=$("$repo/scripts/check_includes.sh" "$repo/tests/layers/wrong_way" 2>&1)
rc=$?
fixture="$repo/tests/layers/wrong_way"
failed=0
expect() {
  case "$out" in
    *"$1"*) ;;
    *) echo "missing: $1"; failed=1 ;;
  esac
}
[ "$rc" -eq 1 ] || { echo "expected exit 1, got $rc"; failed=1; }
expect "$fixture/platform/core/Knows.h:5: includes \"level/GamePlay.h\" (scripts); platform core may include only platform core"
expect "$fixture/frontend/Reads.h:6: includes \"state/Keys.h\" (state); frontend may include only platform core, platform components, frontend"
expect "$fixture/frontend/Reads.h:7: includes \"platform/World.h\", which is in no layer folder"
expect "3 include(s) run the wrong way"
case "$out" in *Fine.h*) echo "a downward include was reported"; failed=1 ;; esac
[ "$failed" -eq 0 ] || { echo "--- check output:"; echo "$out"; }
exit "$failed"
