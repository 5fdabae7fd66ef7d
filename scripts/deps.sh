#!/usr/bin/env bash
# Installs every build and test package that is missing. Idempotent and quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

# One package per line, grouped by what needs it.
PAKETLER=(
  # build
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin icoutils
  mingw-w64
  # lint: the C++ checks and layout (make lint)
  clang-tidy-16 clang-format-16
  # running: the Turkish dictionary the application windows check spelling with, and the
  # locale data of the Turkish calendar (month and day names, Monday first)
  hunspell-tr locales
  # tests: display, window manager and the tools that read windows, pictures and documents
  xvfb openbox xdotool x11-utils xclip imagemagick
  # the cursor theme, whose names tell a drag's state (tests/e2e/lib/imlec.py)
  adwaita-icon-theme
  zbar-tools poppler-utils chromium
  libglib2.0-bin libgdk-pixbuf2.0-bin
  python3 python3-gi gir1.2-gtk-3.0
  # tests: a print server of their own with an office and a label printer queue
  cups cups-client cups-filters ghostscript
  # tests: a network namespace of their own (scripts/ozel-ag.sh)
  iproute2
  # npm over https
  ca-certificates
  # fonts the page and print tests measure text with, so that layouts are the same everywhere
  fonts-dejavu-core
  fonts-liberation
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
  # Another package manager run (unattended upgrades, a second make) may hold a lock: wait
  # for it. apt waits for dpkg's lock by itself; the package lists' lock it does not wait for.
  APT=(-o DPkg::Lock::Timeout=900)
  for deneme in $(seq 450); do
    cikti=$($SUDO apt-get "${APT[@]}" update -qq 2>&1) && break
    if ! grep -q 'Could not get lock' <<<"$cikti" || [ "$deneme" -eq 450 ]; then echo "$cikti" >&2; exit 1; fi
    [ "$deneme" -gt 1 ] || echo "deps: waiting for another package manager run to release its lock"
    sleep 2
  done
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${APT[@]}" install -y -qq --no-install-recommends "${eksik[@]}" >/dev/null
fi

# The Turkish locale the date fields' calendar speaks; made once from the locale data.
if ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
  echo "deps: making the tr_TR.UTF-8 locale"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi

# The tests use node --test with several reporters and the npm packages of the lock file,
# which need Node.js 18.19 or newer (Debian 12's nodejs is enough).
surum=$(node -p 'process.versions.node')
IFS=. read -r ana ara _ <<<"$surum"
if [ "$ana" -lt 18 ] || { [ "$ana" -eq 18 ] && [ "$ara" -lt 19 ]; }; then
  echo "deps: Node.js $surum is too old: the tests need Node.js 18.19 or newer (Debian 12's nodejs package)." >&2
  exit 1
fi

# npm packages from the committed lock file, only when it changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.zk-lock; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.zk-lock
fi
