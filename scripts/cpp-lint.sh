#!/usr/bin/env bash
# make lint, the C++ part: clang-tidy with the checks of .clang-tidy over every source of src/
# that the Linux build compiles, from a configured (not built) tree in build/lint.
# clang's own reading of C++23: libstdc++ 12 offers std::expected only to compilers that say
# they have C++20's concepts in full, which clang 16 does not yet claim.
set -euo pipefail
cd "$(dirname "$0")/.."
TIDY=${CLANG_TIDY:-clang-tidy-16}
cmake -S . -B build/lint -DZELKA_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
python3 - <<'PY' >build/lint/kaynaklar.txt
import json
for k in json.load(open("build/lint/compile_commands.json")):
    if "/src/" in k["file"] and "/gen/" not in k["file"]:
        print(k["file"])
PY
ARGS=(-p build/lint --quiet --extra-arg=-std=c++2b --extra-arg=-Wno-unknown-warning-option
      --extra-arg=-U__cpp_concepts --extra-arg=-D__cpp_concepts=202002L)
if ! xargs -P "$(nproc)" -n 4 "$TIDY" "${ARGS[@]}" <build/lint/kaynaklar.txt >build/lint/tidy.txt 2>&1; then
  grep -E "(warning|error):" build/lint/tidy.txt | sort -u >&2 || cat build/lint/tidy.txt >&2
  echo "cpp-lint: clang-tidy found faults (checks in .clang-tidy)" >&2
  exit 1
fi
