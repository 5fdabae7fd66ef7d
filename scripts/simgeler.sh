#!/usr/bin/env bash
# Builds the icon set from its SVG sources: for every <key>.svg in the source
# folder, <out>/<key>.ico (16, 24, 32, 48, 64, 128 and 256 px, all 32-bit) and
# <out>/<key>.png (96 x 96, for the launcher page).
#
# Usage: simgeler.sh <svg-folder> <out-folder>
#
# Each size is rendered from the vector source, not scaled from a bigger
# picture, so small icons stay sharp. Up to 48 px the images go into the icon
# as 32-bit BMP, which every Windows code path reads (the window's small icon,
# the taskbar, old shell views); from 64 px on as PNG, which Windows reads
# since Vista and which keeps the icons embedded in the executable small.
# Output depends only on the sources and the tool versions: same bytes each run.
set -euo pipefail

if [ "$#" -ne 2 ]; then
  echo "usage: $0 <svg-folder> <out-folder>" >&2
  exit 2
fi
src=$1
out=$2

for tool in rsvg-convert icotool; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool not found (Debian packages librsvg2-bin and icoutils)" >&2
    exit 1
  }
done
[ -d "$src" ] || { echo "$0: no such folder: $src" >&2; exit 1; }

shopt -s nullglob
svgs=("$src"/*.svg)
[ "${#svgs[@]}" -gt 0 ] || { echo "$0: no .svg files in $src" >&2; exit 1; }

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() { # svg size file
  rsvg-convert --format=png --width="$2" --height="$2" --output="$3" "$1"
}

build_one() { # svg
  local svg=$1 key s
  key=$(basename "$svg" .svg)
  local args=()
  for s in 16 24 32 48; do
    render "$svg" "$s" "$work/$key-$s.png"
    args+=("$work/$key-$s.png")
  done
  for s in 64 128 256; do
    render "$svg" "$s" "$work/$key-$s.png"
    args+=(--raw="$work/$key-$s.png")
  done
  render "$svg" 96 "$work/$key.png"
  # --bit-depth=32: icotool would otherwise pick a paletted format for a
  # picture with few colours.
  icotool --create --bit-depth=32 --output="$work/$key.ico" "${args[@]}"
  # Whole files only: a reader never sees half an icon.
  mv -f "$work/$key.ico" "$out/$key.ico"
  mv -f "$work/$key.png" "$out/$key.png"
}

# Rendering is mostly process start-up; a few keys at a time hide that.
# After a failure no new key is started; the running ones finish before exit.
max=$(nproc 2>/dev/null || echo 2)
running=0
failed=0
for svg in "${svgs[@]}"; do
  build_one "$svg" &
  running=$((running + 1))
  if [ "$running" -ge "$max" ]; then
    wait -n || failed=1
    running=$((running - 1))
    [ "$failed" -eq 0 ] || break
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "$0: building the icon set failed" >&2
  exit 1
fi
