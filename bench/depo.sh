#!/usr/bin/env bash
# The local document store against cp + sync on a 40 MiB document (bench/depo_olcum.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${ZELKA_BIN:-build/test/bin}/depo_olcum"
if [ ! -x "$bin" ]; then
  echo "depo_olcum is not built; run make build-test first" >&2
  exit 1
fi
klasor=$(mktemp -d "${TMPDIR:-/tmp}/zk-depo-olcum-XXXXXX")
trap 'rm -rf "$klasor"' EXIT
"$bin" "$klasor" "${ZK_TUR:-5}"
