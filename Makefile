# Entry points: `make run` starts the painter, `make test` runs every test, `make bench` times
# the canvas redraw, `make fuzz` fuzzes for FUZZ_SECONDS per target, `make soak` gives the
# sanitized window random input for SOAK_SECONDS. Each installs what is missing first.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
# Seconds each fuzzer runs: briefly within `make test`, as long as asked with `make fuzz`.
FUZZ_SECONDS ?= 600
# Seconds of random input in `make soak`; SOAK_SEED=N replays a run.
SOAK_SECONDS ?= 600
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-release test-asan test-fuzz fuzz soak bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/app/tessary-painter

test: test-release test-asan test-fuzz

test-release: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARY_SANITIZE=ON -DTESSARY_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The fuzzers build with clang, their own sanitizers and coverage, apart from the program.
test-fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARY_FUZZ=ON -DTESSARY_FUZZ_SECONDS=10
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARY_FUZZ=ON -DTESSARY_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS)

soak: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARY_SANITIZE=ON -DTESSARY_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS) --target tessary-painter
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  /usr/bin/python3 tests/e2e/soak.py --binary $(ASAN_DIR)/app/tessary-painter \
	  --seconds $(SOAK_SECONDS) --artifacts $(ASAN_DIR)/tests/e2e-artifacts

bench: build
	./$(BUILD_DIR)/bench/core_bench
	/usr/bin/python3 bench/window_bench.py --painter $(BUILD_DIR)/app/tessary-painter \
	  --references $(BUILD_DIR)/bench/reference-windows

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
