#!/usr/bin/env bash
# Checks that includes run one way, from the ground up:
#   platform <- routines <- data <- common <- documents | masterdata, admin <- app
# and that the sales documents and the master data/administration never include
# each other. Prints every include that breaks the order and fails if any does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

allowed() {
  case "$1" in
    platform)   echo "platform" ;;
    routines)   echo "platform routines" ;;
    data)       echo "platform routines data" ;;
    common)     echo "platform routines data common" ;;
    documents)  echo "platform routines data common documents reports" ;;
    masterdata|admin) echo "platform routines data common masterdata admin reports" ;;
    reports)    echo "platform reports" ;;
    *)          echo "*" ;;
  esac
}

fout=0
for dir in platform routines data common documents masterdata admin reports; do
  [ -d "$dir" ] || continue
  toegestaan="$(allowed "$dir")"
  while IFS= read -r regel; do
    bestand="${regel%%:*}"
    doel="$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$regel")"
    [ "$doel" = "$regel" ] && continue
    case " $toegestaan " in
      *" $doel "*) ;;
      *) echo "laag overschreden: $bestand neemt $doel/ op ($regel)"; fout=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#include[[:space:]]*"[^"]+/' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $fout
