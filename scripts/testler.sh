#!/usr/bin/env bash
# make test: runs every test layer, each one whatever became of the others, then prints one
# summary line per layer (passed or failed, counts, time), every failed test and the slowest
# ones, and exits non-zero when anything failed. Each layer's whole output is also kept in
# build/test-kayit/<layer>.log.
# Environment: MAKE, TEST_PORT, JOBS (from the Makefile); TEST_LAYERS, when set, names the
# layers to run (build cpp js pages system windows), for a quicker look at a few of them.
set -uo pipefail
cd "$(dirname "$0")/.."
KOK=$PWD
KAYIT=$KOK/build/test-kayit
MAKE=${MAKE:-make}
rm -rf "$KAYIT"
mkdir -p "$KAYIT"
: >"$KAYIT/katmanlar.tsv"
export ZK_EKRAN_GORUNTULERI=$KAYIT/ekran

simdi() { date +%s%3N; }  # milliseconds
basla=$(simdi)

# katman <name> <needs the Linux test build: 0/1> <make target>
katman() {
  local ad=$1 yapi=$2 hedef=$3 t0 kod
  if [ -n "${TEST_LAYERS:-}" ] && [[ " $TEST_LAYERS " != *" $ad "* ]]; then return; fi
  echo
  echo "==== $ad: make $hedef"
  if [ "$yapi" = 1 ] && [ "$derleme_kodu" != 0 ]; then
    echo "not run: the Linux test build failed"
    printf '%s\t%s\t%s\n' "$ad" "-" 0 >>"$KAYIT/katmanlar.tsv"
    return
  fi
  local rapor="--test-reporter=tap --test-reporter-destination=stdout"
  rapor+=" --test-reporter=$KOK/scripts/test-kaydi.js --test-reporter-destination=$KAYIT/$ad.jsonl"
  t0=$(simdi)
  "$MAKE" --no-print-directory TEST_PORT="$TEST_PORT" JOBS="$JOBS" NODE_TEST_RAPOR="$rapor" "$hedef" 2>&1 \
    | tee "$KAYIT/$ad.log"
  kod=${PIPESTATUS[0]}
  printf '%s\t%s\t%s\n' "$ad" "$kod" $(($(simdi) - t0)) >>"$KAYIT/katmanlar.tsv"
  [ "$ad" != build ] || derleme_kodu=$kod
}

derleme_kodu=0
katman build 0 build-test
katman cpp 1 test-cpp
katman js 0 test-js
katman pages 0 test-pages
katman system 1 test-system
katman windows 0 windows

echo
node scripts/test-ozeti.js "$KAYIT" $(($(simdi) - basla))
