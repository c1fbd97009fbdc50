#!/usr/bin/env bash
# Checks that includes run one way, from the ground up:
#   platform <- routines <- data <- common <- documents | masterdata, admin <- app
# and that the sales documents and the master data/administration never include
# each other. Prints every include that breaks the order and fails if any does.
# One grep finds the includes of every layer and one awk judges them all.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

mappen=()
for dir in platform routines data common documents masterdata admin reports; do
  [ -d "$dir" ] && mappen+=("$dir")
done
[ ${#mappen[@]} -gt 0 ] || exit 0

{ grep -rnE '^[[:space:]]*#include[[:space:]]*"[^"]+/' "${mappen[@]}" --include='*.h' --include='*.cpp' || true; } |
awk '
BEGIN {
  toegestaan["platform"] = " platform "
  toegestaan["routines"] = " platform routines "
  toegestaan["data"] = " platform routines data "
  toegestaan["common"] = " platform routines data common "
  toegestaan["documents"] = " platform routines data common documents reports "
  toegestaan["masterdata"] = " platform routines data common masterdata admin reports "
  toegestaan["admin"] = toegestaan["masterdata"]
  toegestaan["reports"] = " platform reports "
  fout = 0
}
{
  regel = $0
  bestand = regel
  sub(/:.*/, "", bestand)
  laag = bestand
  sub(/\/.*/, "", laag)
  # The first directory of the path in the last #include of the line.
  if (!match(regel, /.*#include[[:space:]]*"[^\/"]+\//))
    next
  doel = substr(regel, 1, RLENGTH - 1)
  sub(/.*"/, "", doel)
  if (index(toegestaan[laag], " " doel " ") == 0) {
    print "laag overschreden: " bestand " neemt " doel "/ op (" regel ")"
    fout = 1
  }
}
END { exit fout }
'
