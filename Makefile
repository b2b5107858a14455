# Faltrix: `make run` starts the viewer on the sample model, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
SAMPLE ?= examples/cube.stl
CMAKE_FLAGS ?=

.PHONY: deps configure build test run bench bench-peers format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && xvfb-run -a ctest --output-on-failure -j$(JOBS)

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
	rm -rf $(BUILD)
