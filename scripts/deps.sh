#!/usr/bin/env bash
# Installs every build and test package that is missing. Idempotent and quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

PAKETLER=(
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils imagemagick
  zbar-tools poppler-utils chromium
  librsvg2-bin icoutils
  mingw-w64
)
if [ -f scripts/deps-extra.txt ]; then
  while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && PAKETLER+=("$p"); done < scripts/deps-extra.txt
fi

eksik=()
for p in "${PAKETLER[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$p")
done
command -v node >/dev/null 2>&1 || eksik+=(nodejs)
command -v npm >/dev/null 2>&1 || eksik+=(npm)

if [ ${#eksik[@]} -gt 0 ]; then
  echo "deps: installing ${eksik[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${eksik[@]}" >/dev/null
fi

# npm packages from the committed lock file, only when it changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.zk-lock; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.zk-lock
fi
