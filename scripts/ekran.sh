#!/usr/bin/env bash
# Runs a command with a display: the current one when there is one, otherwise a private
# Xvfb with a window manager, both stopped when the command ends.
# Xvfb picks a free display number itself (-displayfd), so runs started at the same moment
# never take the same one; the command starts once the window manager manages the screen.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 && [ -z "${ZK_YENI_EKRAN:-}" ]; then
  exec "$@"
fi
kanal=$(mktemp -d "${TMPDIR:-/tmp}/zk-ekran.XXXXXX")
xvfb="" wm="" eskiler=""
bitir() {
  for p in $wm $xvfb $eskiler; do kill "$p" 2>/dev/null || true; done
  for p in $wm $xvfb $eskiler; do wait "$p" 2>/dev/null || true; done
  rm -rf "$kanal"
}
trap bitir EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts Xvfb and openbox; true once the window manager manages the screen. On failure the
# reason is in $kanal/neden and the servers started are left in $xvfb/$wm for the caller.
ekranAc() {
  rm -f "$kanal/no"
  mkfifo "$kanal/no"
  Xvfb -displayfd 3 -screen 0 "${ZK_EKRAN_BOYUTU:-1600x1000x24}" -nolisten tcp 3>"$kanal/no" >"$kanal/xvfb.log" 2>&1 &
  xvfb=$!
  # Xvfb writes the display number once it accepts clients; end of file means it gave up.
  no=""
  read -r no <"$kanal/no" || true
  if [ -z "$no" ]; then
    { echo "Xvfb did not start:"; cat "$kanal/xvfb.log"; } >"$kanal/neden"
    return 1
  fi
  export DISPLAY=":${no}"
  openbox >"$kanal/openbox.log" 2>&1 &
  wm=$!
  # A window manager that runs announces itself on the root window. The question has a time
  # limit: an Xvfb that stopped answering would hold xprop, and this loop, for ever. Seldom,
  # under load, the pair hangs at the start with openbox alive (it holds the server and waits,
  # every other client with it): after a minute that start counts as failed too.
  local son=$((SECONDS + 60))
  until timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null; then
      { echo "openbox did not start on :$no:"; cat "$kanal/openbox.log"; echo "Xvfb:"; cat "$kanal/xvfb.log"; } >"$kanal/neden"
      return 1
    fi
    if [ "$SECONDS" -ge "$son" ]; then
      echo "openbox did not manage the screen of :$no within a minute" >"$kanal/neden"
      return 1
    fi
    sleep 0.05
  done
}

# A start that failed is tried again on another display; the failed servers keep running
# until the end so that their numbers are not taken again.
for deneme in 1 2 3 4 5; do
  ekranAc && break
  echo "ekran.sh: $(cat "$kanal/neden")" >&2
  eskiler="$eskiler $xvfb $wm"
  xvfb="" wm=""
  if [ "$deneme" = 5 ]; then
    echo "ekran.sh: no display could be started" >&2
    exit 1
  fi
done

set +e
"$@"
durum=$?
set -e
exit $durum
