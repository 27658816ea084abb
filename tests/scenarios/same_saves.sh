#!/bin/sh
# Fails unless two saves hold the same keys with the same values, printing
# what differs. Usage: same_saves.sh SNIPER_BINARY SAVE_A SAVE_B
set -u
sniper=$1
a=$2
b=$3
dump_a=$("$sniper" --save "$a" save dump) || { echo "cannot dump $a"; exit 1; }
dump_b=$("$sniper" --save "$b" save dump) || { echo "cannot dump $b"; exit 1; }
[ -n "$dump_a" ] || { echo "$a holds no keys"; exit 1; }
if [ "$dump_a" != "$dump_b" ]; then
  echo "the saves differ ($a, then $b):"
  printf '%s\n' "$dump_a" > "$a.dump"
  printf '%s\n' "$dump_b" > "$b.dump"
  diff "$a.dump" "$b.dump"
  exit 1
fi
echo "the saves match: $(printf '%s\n' "$dump_a" | wc -l) keys"
