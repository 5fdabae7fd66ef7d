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
  # wait for the window to appear, then give the page a few seconds to draw
  for _ in $(seq 100); do xdotool search --class "ZELKA.Masaustu" >/dev/null 2>&1 && break; sleep 0.2; done
  sleep "${ZK_SURE:-5}"
  import -window root build/launcher.png
  kill $p 2>/dev/null; wait $p 2>/dev/null || true
' "$bin" "$@"
echo "No display here: the launcher ran under Xvfb; its screenshot is build/launcher.png"
