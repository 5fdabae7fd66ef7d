#!/usr/bin/env bash
# make run: starts the launcher. Without a display it runs under Xvfb for a few seconds
# and keeps a screenshot in build/launcher.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/ZELKA
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$bin" "$@"
fi
ZK_YENI_EKRAN=1 scripts/ekran.sh bash -c '
  "$0" "$@" & p=$!
  sleep "${ZK_SURE:-6}"
  import -window root build/launcher.png
  kill $p 2>/dev/null; wait $p 2>/dev/null || true
' "$bin" "$@"
echo "No display here: the launcher ran under Xvfb; its screenshot is build/launcher.png"
