#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Runs as root (or through sudo); installs nothing that is already there.
# apt's own output goes to a log; the terminal shows one line, or the end of
# the log when the installation fails.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  qt6-translations-l10n
  libgl-dev libsodium-dev libzip-dev libcurl4-openssl-dev
  poppler-utils sqlite3 fonts-dejavu-core
  openssl python3-aiosmtpd
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  log="$(mktemp -t orvanta-pakketten.XXXXXX.log)"
  echo "Pakketten installeren (${#missing[@]}): ${missing[*]}"
  if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    echo "Installeren van pakketten mislukt; de laatste regels van $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  rm -f "$log"
fi
