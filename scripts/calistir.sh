#!/usr/bin/env bash
# make run: starts the launcher. Without a display it runs under Xvfb until the page has drawn
# its cards, keeps a screenshot in build/launcher.png and closes it.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/ZELKA
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$bin" "$@"
fi
ZK_YENI_EKRAN=1 scripts/ekran.sh bash scripts/baslatici-resmi.sh build/launcher.png "$bin" "$@"
echo "No display here: the launcher ran under Xvfb; its screenshot is build/launcher.png"
