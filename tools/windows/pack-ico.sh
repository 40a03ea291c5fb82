#!/usr/bin/env bash
# pack-ico.sh ICON.ico SQUARE.png...: a Windows icon holding the PNG pictures
# as they are (Windows Vista and later read PNG entries).
set -euo pipefail
out=$1
shift
# Little-endian bytes of $1, $2 of them.
le() { local value=$1 count=$2 i; for ((i = 0; i < count; i++)); do printf "\\x$(printf %02x $(((value >> (8 * i)) & 255)))"; done; }
{
  le 0 2; le 1 2; le $# 2
  offset=$((6 + 16 * $#))
  for png; do
    # The width is in the PNG's header, big-endian at byte 16; 256 is written as 0.
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    size=$(stat -c %s "$png")
    le $((width % 256)) 1; le $((width % 256)) 1; le 0 1; le 0 1
    le 1 2; le 32 2; le "$size" 4; le "$offset" 4
    offset=$((offset + size))
  done
  cat "$@"
} >"$out"
