# What each target does is in README.md. The folders are those of the presets in
# CMakePresets.json, which an IDE finds too.
BUILD_DIR := build
PROGRAM_DIR := build-program
ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
WEB_DIR := build-web
# Seconds each fuzzer runs: briefly within `make test`, as long as asked with `make fuzz`.
FUZZ_SECONDS ?= 600
# Seconds of random input in `make soak`; SOAK_SEED=N replays a run.
SOAK_SECONDS ?= 600
# Seconds of random kills during saves in `make stress`.
STRESS_SECONDS ?= 600
JOBS ?= $(shell nproc)
# Where `make web` serves the browser edition.
WEB_PORT ?= 8080
PREFIX ?= /usr/local

.PHONY: deps deps-run deps-web web build-web build build-program run install uninstall package test test-release test-package test-asan test-fuzz test-web fuzz soak stress bench guide clean

deps:
	./scripts/install-deps.sh test

deps-run:
	./scripts/install-deps.sh run

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The program and what installs with it, no tests or benchmarks.
build-program: deps-run
	cmake --preset program
	cmake --build --preset program -j $(JOBS)

run: build-program
	./$(PROGRAM_DIR)/app/tessary-painter

install: build-program
	./scripts/install.sh install $(PROGRAM_DIR) "$(PREFIX)"

uninstall:
	./scripts/install.sh uninstall $(PROGRAM_DIR) "$(PREFIX)"

package: build
	cd $(BUILD_DIR) && cpack -G DEB -B package

test: test-release test-package test-asan test-fuzz test-web

test-release: build
	ctest --preset release -j $(JOBS)

test-package: package
	/usr/bin/python3 tests/install/check_package.py $(BUILD_DIR)/package/*.deb

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The core built with emscripten against zlib and libpng built from Debian's sources, and its
# portable tests run by node.
# The browser edition's saves are checked against the desktop build's writers.
test-web: build build-web
	ctest --preset web -j $(JOBS)

# The browser edition in build-web/site, its tests, and puppeteer-core for the journeys.
build-web: deps
	./scripts/web-deps.sh $(WEB_DIR)
	./scripts/web-journey-deps.sh $(WEB_DIR)
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# Builds the browser edition into build-web/site and serves it on 127.0.0.1.
web: deps-web
	./scripts/web-deps.sh $(WEB_DIR)
	cmake --preset web
	cmake --build --preset web -j $(JOBS) --target site
	/usr/bin/python3 web/serve.py $(WEB_DIR)/site $(WEB_PORT)

deps-web:
	./scripts/install-deps.sh web

# The fuzzers build with clang, their own sanitizers and coverage, apart from the program.
test-fuzz: FUZZ_SECONDS = 10
fuzz test-fuzz: deps
	cmake --preset fuzz -DTESSARY_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target tessary-painter
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  /usr/bin/python3 tests/e2e/soak.py --binary $(ASAN_DIR)/app/tessary-painter \
	  --seconds $(SOAK_SECONDS) --artifacts $(ASAN_DIR)/tests/e2e-artifacts

# Saves killed from outside at random moments on ext4 and btrfs images, then saves while another
# user swaps the name in a sticky folder, for STRESS_SECONDS each.
stress: build
	for trial in stress race; do \
	  /usr/bin/python3 tests/files/faults/save_faults.py $$trial --seconds $(STRESS_SECONDS) \
	    --driver $(BUILD_DIR)/tests/save_driver --shim $(BUILD_DIR)/tests/libfault_shim.so || exit 1; \
	done

# Remakes the user guide's pictures and palette table from the program.
guide: build build-web
	/usr/bin/python3 docs/make_guide.py --binary $(BUILD_DIR)/app/tessary-painter
	NODE_PATH=$(CURDIR)/$(WEB_DIR)/journeys/node_modules TESSARY_SITE=$(CURDIR)/$(WEB_DIR)/site node docs/make_web_picture.js

bench: build build-web
	./$(BUILD_DIR)/bench/core_bench
	./$(BUILD_DIR)/bench/shell_bench
	/usr/bin/python3 bench/window_bench.py --painter $(BUILD_DIR)/app/tessary-painter \
	  --references $(BUILD_DIR)/bench/reference-windows
	NODE_PATH=$(CURDIR)/$(WEB_DIR)/journeys/node_modules TESSARY_SITE=$(CURDIR)/$(WEB_DIR)/site \
	  TESSARY_RUNTIME_FLOOR=$(CURDIR)/$(WEB_DIR)/bench/runtime-floor node bench/web_bench.js $(BUILD_DIR)/bench/core_bench

clean:
	rm -rf $(BUILD_DIR) $(PROGRAM_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WEB_DIR)
