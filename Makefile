# The README's entry points. Build folders: build/ (release settings, make run),
# build/test/ (vendor domain localhost on a loopback port, for the tests), build/windows/.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
TEST_PORT ?= 18473
# The kiosk looks for a changed product list every half second, so that tests can make it
# refresh while they scan; a print job held in a paused queue is reported after 8 s instead of 2 min;
# the kiosk's unanswered installation question takes its "no" after 5 s instead of a minute.
# The test build keeps line tables only (backtraces and sanitizer reports name file and line):
# full debug information took a quarter of its compile time.
CMAKE_TEST_AYAR := -DZELKA_VENDOR_DOMAIN=localhost -DZELKA_URL_SCHEME=http -DZELKA_URL_PORT=$(TEST_PORT) \
  -DZELKA_KIOSK_YENILEME=500 -DZELKA_BASKI_SABRI=8000 -DZELKA_KIOSK_SORU=5000 \
  '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG'
# Extra reporters for node --test; make test sets them to record each test for its summary.
NODE_TEST_RAPOR ?=
# Tests run in a network namespace of their own where the machine allows it (scripts/ozel-ag.sh).
OZEL_AG := bash scripts/ozel-ag.sh

.PHONY: all deps build build-test sayfalar lint format run test test-cpp test-js test-pages test-pages-slow test-system windows bench fuzz sanitize clean

all: build

deps:
	@bash scripts/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)

build-test: deps
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_TEST_AYAR) >/dev/null
	@cmake --build build/test -j$(JOBS)

# The pages as the test build assembles them (build/test/gen/sayfalar), which the page tests
# load: only that step of the build, so that the pages layer needs no compiled program.
sayfalar:
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_TEST_AYAR) >/dev/null
	@cmake --build build/test --target zelka_sayfalar

# Formatting (Prettier) and lint (ESLint through scripts/lint.js, which reads each page's scripts
# as the one script they become); `make format` rewrites what both can fix.
# The C++ part: scripts/katmanlar.js holds each folder of src/ to the layers of ARCHITECTURE.md,
# scripts/cpp-lint.sh checks the layout of .clang-format and runs clang-tidy with the checks of
# .clang-tidy.
BICIMLENEN := 'pages/**/*.{js,css}' eslint.config.js scripts/lint.js scripts/sayfa-birlestir.js scripts/katmanlar.js
lint: deps
	@node_modules/.bin/prettier --check --log-level warn $(BICIMLENEN)
	@node scripts/lint.js
	@node scripts/katmanlar.js
	@bash scripts/cpp-lint.sh

format: deps
	@node_modules/.bin/prettier --write --log-level warn $(BICIMLENEN)
	@node scripts/lint.js --fix
	@git ls-files -co --exclude-standard 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' | xargs clang-format-16 -i

run: build
	@bash scripts/calistir.sh

# Every layer runs whatever became of the others; the last lines are a summary per layer.
test: deps
	@MAKE="$(MAKE)" TEST_PORT=$(TEST_PORT) JOBS=$(JOBS) TEST_LAYERS="$(TEST_LAYERS)" $(OZEL_AG) bash scripts/testler.sh

test-cpp:
	cd build/test && ctest --output-on-failure -j$(JOBS)

test-js:
	node --test $(NODE_TEST_RAPOR) tests/js/

# The page-test files run side by side (each with its own browser, contexts and fake hosts).
test-pages: sayfalar
	node --test --test-concurrency=$(JOBS) $(NODE_TEST_RAPOR) tests/e2e/pages/

# The page tests twice more, to catch a test that reads a state before the page has reached
# it (or counts on it not being there yet), whatever the machine: once with every page four
# times slower (Chromium's processor throttling), once with each step of the test driver held
# back. Both runs go to the end; the target fails when either failed.
SURUCU_GECIKMESI ?= 40
test-pages-slow: sayfalar
	@kod=0; \
	echo "== pages, the page slowed 4 times"; \
	ZK_SAYFA_YAVAS=4 node --test --test-concurrency=$(JOBS) $(NODE_TEST_RAPOR) tests/e2e/pages/ || kod=1; \
	echo "== pages, the test driver slowed by $(SURUCU_GECIKMESI) ms a step"; \
	ZK_SURUCU_YAVAS=$(SURUCU_GECIKMESI) node --test --test-concurrency=$(JOBS) $(NODE_TEST_RAPOR) tests/e2e/pages/ || kod=1; \
	exit $$kod

# The system-test files side by side, each with a display and a network namespace of its own
# (scripts/yan-yana.js), the longest first by their last times.
test-system:
	@if ls tests/e2e/system/*.test.js >/dev/null 2>&1; then \
	  ZELKA_BIN=$(CURDIR)/build/test/bin ZELKA_TEST_PORT=$(TEST_PORT) \
	  node scripts/yan-yana.js --es $(JOBS) --sureler build/test/sistem-sureleri.json $(NODE_TEST_RAPOR) -- tests/e2e/system/*.test.js; \
	fi

windows: deps
	@cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZELKA_PLATFORM=win32 -DZELKA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/windows -j$(JOBS)
	@if [ -x scripts/windows-test.sh ]; then bash scripts/windows-test.sh; fi
	@cat build/windows/dagitim.txt

bench: build-test
	@for b in bench/*.bench.js; do [ -e "$$b" ] || continue; echo "== $$b"; \
	  ZELKA_BIN=$(CURDIR)/build/test/bin ZELKA_TEST_PORT=$(TEST_PORT) ZK_YENI_EKRAN=1 $(OZEL_AG) bash scripts/ekran.sh node "$$b" || exit 1; done
	@for b in bench/*.sh; do [ -e "$$b" ] || continue; echo "== $$b"; bash "$$b" || exit 1; done

fuzz: deps
	@bash scripts/fuzz.sh

# The unit tests and the window security tests with the address and undefined-behaviour
# sanitizers (build/sanitize/); any finding ends the program and so fails its test. GTK and
# the engine keep memory until exit by design, hence no leak check.
SANITIZE_BAYRAK := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZE_ORTAM := ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
SANITIZE_SISTEM := tests/e2e/system/guvenlik.test.js tests/e2e/system/gomulu.test.js tests/e2e/system/kabuk.test.js
sanitize: deps
	@cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_TEST_AYAR) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_BAYRAK)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_BAYRAK)" >/dev/null
	@cmake --build build/sanitize -j$(JOBS)
	cd build/sanitize && $(SANITIZE_ORTAM) ctest --output-on-failure -j$(JOBS)
	$(SANITIZE_ORTAM) ZELKA_BIN=$(CURDIR)/build/sanitize/bin ZELKA_TEST_PORT=$(TEST_PORT) \
	  ZK_YENI_EKRAN=1 bash scripts/ekran.sh node --test --test-concurrency=1 $(SANITIZE_SISTEM)

clean:
	rm -rf build
