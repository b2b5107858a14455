# Faltrix: `make run` starts the viewer on the sample model, `make test` builds and runs every test,
# `make package` builds the Debian package, `make fuzz` runs every fuzz target for FUZZ_SECONDS each.
BUILD ?= build
SANITIZER_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
SAMPLE ?= examples/cube.stl
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 600
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps configure build test sanitizer-test tsan-test package fuzz run bench bench-peers format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && xvfb-run -a ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory sanitizer-test

# The core and CLI tests under ASan and UBSan (any report fails the test), then each fuzz target
# over the seeds the core tests write and its committed findings.
sanitizer-test: deps
	@cmake -S . -B $(SANITIZER_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFALTRIX_BUILD_GUI=OFF \
	  -DFALTRIX_SANITIZER=address,undefined,float-cast-overflow \
	  -DFALTRIX_BUILD_FUZZERS=ON $(LAUNCHER) > /dev/null
	@cmake --build $(SANITIZER_BUILD) -j$(JOBS) --target faltrix_core_tests faltrix_cli_tests faltrix_render_tests fuzzers
	cd $(SANITIZER_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

# The core, CLI and render tests under ThreadSanitizer, with the work shared between the threads from
# a few elements on (FALTRIX_FUZZ_THRESHOLDS), so that the small models of most tests take the
# two-thread paths too; the first report fails the test. Mesa's driver threads are not
# instrumented: tests/tsan-suppressions.txt leaves out what happens inside it.
tsan-test: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFALTRIX_BUILD_GUI=OFF \
	  -DFALTRIX_SANITIZER=thread -DFALTRIX_FUZZ_THRESHOLDS=ON $(LAUNCHER) > /dev/null
	@cmake --build $(TSAN_BUILD) -j$(JOBS) --target faltrix_core_tests faltrix_cli_tests faltrix_render_tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 \
	  suppressions=$(CURDIR)/tests/tsan-suppressions.txt" ctest --output-on-failure -j$(JOBS)

# build/faltrix_<version>_<arch>.deb, with the Depends of the libraries the programs link.
package: build
	@cmake --build $(BUILD) --target package

fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

run: build
	./$(BUILD)/bin/faltrix $(SAMPLE)

bench: build
	./$(BUILD)/bin/faltrix_bench

# faltrix-cli stats against admesh on 10 M / 1 M binary and 2 M ASCII triangles (installs admesh).
bench-peers: build
	bash bench/compare_peers.sh $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZER_BUILD) $(TSAN_BUILD) build-fuzz
