#!/usr/bin/env bash
# make lint, the C++ part: the layout of .clang-format over every C++ file, then clang-tidy with
# the checks of .clang-tidy over every source of src/ that the Linux build compiles, from a
# configured (not built) tree in build/lint.
# clang's own reading of C++23: libstdc++ 12 offers std::expected only to compilers that say
# they have C++20's concepts in full, which clang 16 does not yet claim.
set -euo pipefail
cd "$(dirname "$0")/.."
TIDY=${CLANG_TIDY:-clang-tidy-16}
FORMAT=${CLANG_FORMAT:-clang-format-16}
mkdir -p build

# The layout of .clang-format (make format rewrites it).
mapfile -t CPP < <(git ls-files -co --exclude-standard 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp')
if ! "$FORMAT" --dry-run -Werror "${CPP[@]}" 2>build/bicim.txt; then
  grep -E "error:" build/bicim.txt | sed 's/: error: code should be clang-formatted.*//' | sort -u >&2
  rm -f build/bicim.txt
  echo "cpp-lint: not in the layout of .clang-format (make format rewrites it)" >&2
  exit 1
fi
rm -f build/bicim.txt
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
