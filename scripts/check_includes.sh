#!/usr/bin/env bash
# Checks that every #include "…" under SRC_DIR (default: src) runs down the
# layers, and prints FILE:LINE for each one that does not:
#
#   app -> frontend -> platform components -> platform core
#   app -> content -> scripts -> state -> platform core
#                     scripts -> platform components
#
# A layer may include itself and the layers below it. A quoted include with
# no folder is a header beside the file. Exit 0: all fine; 1: a wrong-way or
# unknown include (each printed); 2: usage.
# Usage: scripts/check_includes.sh [SRC_DIR]
set -euo pipefail
src=${1:-src}
[ -d "$src" ] || { echo "usage: $0 [SRC_DIR]" >&2; exit 2; }

find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
  awk -v src="$src/" '
    # The layer of a path relative to src/, or "" when it is in none.
    function layer(p) {
      if (p ~ /^platform\/(core|physics|render|ui|audio|input|services)\//) return "platform core"
      if (p ~ /^platform\/components\//) return "platform components"
      if (p ~ /^state\//) return "state"
      if (p ~ /^(level|menus|settings|rewards|ads|effects)\//) return "scripts"
      if (p ~ /^content\//) return "content"
      if (p ~ /^frontend\//) return "frontend"
      if (p ~ /^app\//) return "app"
      return ""
    }
    BEGIN {
      may["platform core"] = "|platform core|"
      may["platform components"] = "|platform core|platform components|"
      may["state"] = "|platform core|state|"
      may["scripts"] = "|platform core|platform components|state|scripts|"
      may["content"] = "|platform core|platform components|state|scripts|content|"
      may["frontend"] = "|platform core|platform components|frontend|"
      may["app"] = "|platform core|platform components|state|scripts|content|frontend|app|"
      bad = 0
    }
    {
      file = $0
      rel = substr(file, length(src) + 1)
      from = layer(rel)
      n = 0
      while ((getline line < file) > 0) {
        n++
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        inc = line
        sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
        sub(/".*$/, "", inc)
        if (inc !~ /\//) continue  # a header beside the file
        to = layer(inc)
        if (to == "") {
          printf "%s:%d: includes \"%s\", which is in no layer folder\n", file, n, inc
          bad++
        } else if (from != "" && index(may[from], "|" to "|") == 0) {
          list = substr(may[from], 2, length(may[from]) - 2)
          gsub(/\|/, ", ", list)
          printf "%s:%d: includes \"%s\" (%s); %s may include only %s\n", file, n, inc, to, from, list
          bad++
        }
      }
      close(file)
    }
    END {
      if (bad) { printf "%d include(s) run the wrong way\n", bad; exit 1 }
    }'
