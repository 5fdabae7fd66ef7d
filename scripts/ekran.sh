#!/usr/bin/env bash
# Runs a command with a display: the current one when there is one, otherwise a private
# Xvfb with a window manager, both stopped when the command ends.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 && [ -z "${ZK_YENI_EKRAN:-}" ]; then
  exec "$@"
fi
no=$((90 + RANDOM % 400))
while [ -e "/tmp/.X${no}-lock" ]; do no=$((no + 1)); done
Xvfb ":${no}" -screen 0 "${ZK_EKRAN_BOYUTU:-1600x1000x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":${no}"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
set +e
"$@"
durum=$?
kill "$wm" "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit $durum
