#!/usr/bin/env bash
# Starts the launcher on the current display, waits until its page has drawn (the icons of its
# cards in place and nothing changing any more), saves a screenshot of the screen and stops it.
# Usage: baslatici-resmi.sh <picture.png> <launcher> [argument...]
set -euo pipefail
cikti=$1
shift
gecici=$(mktemp -d "${TMPDIR:-/tmp}/zk-resim.XXXXXX")
p=""
bitir() {
  [ -z "$p" ] || { kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; }
  rm -rf "$gecici"
}
trap bitir EXIT

"$@" &
p=$!
son=$((SECONDS + ${ZK_SURE:-120}))
yasiyor() { kill -0 "$p" 2>/dev/null || { echo "calistir: the launcher ended before it drew its window" >&2; exit 1; }; }

pencere=""
until pencere=$(xdotool search --onlyvisible --class '^ZELKA\.Masaustu$' 2>/dev/null | head -1) && [ -n "$pencere" ]; do
  yasiyor
  [ "$SECONDS" -lt "$son" ] || { echo "calistir: no launcher window appeared" >&2; exit 1; }
  sleep 0.2
done

# A drawn launcher shows thirteen coloured icons: thousands of colours where an empty or
# half-loaded page has a few hundred (background, text). Drawn and unchanged across two
# looks means the page has settled.
# The pixels' signature and their number of colours.
bak() { import -window "$pencere" "$gecici/simdi.png" 2>/dev/null && identify -format '%# %k' "$gecici/simdi.png" 2>/dev/null || echo "- 0"; }
onceki=""
while :; do
  yasiyor
  read -r imza n <<<"$(bak)"
  [ "$n" -lt "${ZK_EN_AZ_RENK:-2000}" ] || [ "$imza" != "$onceki" ] || break
  if [ "$SECONDS" -ge "$son" ]; then
    import -window root "$cikti"
    echo "calistir: the launcher had not finished drawing (${n} colours); screenshot kept in $cikti" >&2
    exit 1
  fi
  onceki=$imza
  sleep 0.3
done
import -window root "$cikti"
