#!/usr/bin/env bash
# make fuzz: builds the libFuzzer target of the binding bridge's request path with Debian's
# clang and runs it for a bounded time (FUZZ_SURE seconds, 60 by default). Not part of make test.
# The corpus stays in build/fuzz/korpus between runs; a crash leaves its input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
SURE="${FUZZ_SURE:-60}"
CIKTI=build/fuzz

# std::expected needs clang 16 or later with this libstdc++. libstdc++ 12 offers it only when
# the compiler announces C++20 concepts in full (__cpp_concepts 202002); clang 16 and 17 have
# what it needs (conditionally trivial special members) but still announce 201907.
CXX_FUZZ=""
for c in "${CLANGXX:-}" clang++-19 clang++-18 clang++-17 clang++-16 clang++; do
  [ -n "$c" ] && command -v "$c" >/dev/null 2>&1 || continue
  surum=$("$c" -dumpversion | cut -d. -f1)
  if [ "$surum" -ge 16 ]; then CXX_FUZZ="$c"; break; fi
done
if [ -z "$CXX_FUZZ" ]; then
  echo "fuzz: installing clang-16 and its fuzzer runtime"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev >/dev/null
  CXX_FUZZ=clang++-16
fi

mkdir -p "$CIKTI/korpus"
echo "fuzz: building with $CXX_FUZZ"
KAVRAM=()
[ "$("$CXX_FUZZ" -dM -E -x c++ -std=c++2b /dev/null | awk '/__cpp_concepts/ {print $3}')" = "201907L" ] &&
  KAVRAM=(-U__cpp_concepts -D__cpp_concepts=202002L)
"$CXX_FUZZ" -std=c++2b "${KAVRAM[@]}" -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc tests/fuzz/kopru_fuzz.cpp src/shell/kopru.cpp src/shell/webview.cpp src/shell/teshis.cpp src/shell/zarf.cpp \
  src/shell/sayfa_kurallari.cpp src/shell/koken.cpp src/shell/karakter.cpp \
  -o "$CIKTI/kopru_fuzz"

# Seeds: requests of every shape the system's pages send.
i=0
for s in '{"id":1,"method":"metin","params":["a"]}' '{"id":2,"method":"bayrakMetin","params":[true,"x"]}' \
         '{"ID":3,"Method":"sayi","Params":[5]}' '{"id":4,"method":"liste","params":[["a","b"]]}' \
         '{"id":5,"method":"nesne","params":[{"a":[1,{"b":null}]}]}' '{"id":6,"method":"hic","params":null}' \
         '{"id":7,"method":"hata","params":["olmadı"]}' '{"id":8,"method":"ham","params":[[1.5,"ç",{"k":false}]]}' \
         '"sadece metin"' '{"id":9,"method":"yok"}'; do
  printf '%s' "$s" > "$CIKTI/korpus/tohum-$i"
  i=$((i + 1))
done

echo "fuzz: running for ${SURE}s"
# The bridge writes a diagnostic for every invalid message; close_fd_mask keeps them off the terminal.
"$CIKTI/kopru_fuzz" -max_total_time="$SURE" -close_fd_mask=2 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/kopru.dict -artifact_prefix="$CIKTI/" -print_final_stats=1 "$CIKTI/korpus"
