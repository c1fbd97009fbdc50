#!/usr/bin/env bash
# The include order check on a small tree of its own: every include that
# breaks the order is named (file, line, the layer it reaches), the check
# fails on any and passes without one; includes without a folder, commented
# out or in other files are not its business.
set -euo pipefail
bron="$1"   # source folder
werk="$(mktemp -d)"
trap 'rm -rf "$werk"' EXIT
mkdir -p "$werk/tools"
cp "$bron/tools/check_layers.sh" "$werk/tools/"
cd "$werk"

fout() { echo "FOUT: $*" >&2; echo "--- uitvoer:" >&2; cat "$werk/uit" >&2; exit 1; }

# file|content|the layer reported ("-": allowed)
gevallen=(
  'platform/db/A.cpp|#include "platform/core/B.h"|-'
  'platform/db/A.h|#include "routines/R.h"|routines'
  'routines/R.cpp|#include "platform/db/A.h"|-'
  'routines/R.h|#include "data/D.h"|data'
  'data/E.cpp|   #include   "common/C.h"|common'
  'common/C.cpp|#include "data/D.h"|-'
  'common/C.h|#include "documents/Order.h"|documents'
  'documents/Order.cpp|#include "reports/Lay.h"|-'
  'documents/Order.h|#include "masterdata/M.h"|masterdata'
  'documents/Pakbon.h|#include "admin/A.h" // "x/y"|admin'
  'masterdata/M.cpp|#include "admin/A.h"|-'
  'masterdata/M.h|#include "documents/Order.h"|documents'
  'admin/A.cpp|#include "documents/Order.h"|documents'
  'admin/A.h|#include "app/Hoofd.h"|app'
  'reports/Lay.cpp|#include "platform/report/R.h"|-'
  'reports/Lay.h|#include "data/D.h"|data'
  'data/F.cpp|// #include "documents/Order.h"|-'
  'data/G.cpp|#include <documents/Order.h>|-'
  'data/H.cpp|#include "Eigen.h"|-'
  'data/I.txt|#include "documents/Order.h"|-'
  'app/Main.cpp|#include "documents/Order.h"|-'
)
verwacht=""
for geval in "${gevallen[@]}"; do
  IFS='|' read -r bestand inhoud laag <<<"$geval"
  mkdir -p "$(dirname "$bestand")"
  printf '#pragma once\n%s\n' "$inhoud" >"$bestand"
  [ "$laag" = - ] || verwacht+="laag overschreden: $bestand neemt $laag/ op ($bestand:2:$inhoud)"$'\n'
done

status=0
bash tools/check_layers.sh >"$werk/uit" 2>&1 || status=$?
[ "$status" = 1 ] || fout "een verkeerde include laat de controle niet falen (status $status)"
[ "$(sort "$werk/uit")" = "$(printf '%s' "$verwacht" | sort)" ] ||
  fout "niet precies de verkeerde includes gemeld; verwacht:"$'\n'"$verwacht"

# Without the wrong includes it passes and says nothing.
for geval in "${gevallen[@]}"; do
  IFS='|' read -r bestand inhoud laag <<<"$geval"
  [ "$laag" = - ] || rm "$bestand"
done
bash tools/check_layers.sh >"$werk/uit" 2>&1 || fout "faalt zonder verkeerde include"
[ ! -s "$werk/uit" ] || fout "meldt iets zonder verkeerde include"
echo "check_layers.sh: goed"
