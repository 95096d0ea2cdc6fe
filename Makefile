# `make run` and `make test` install what is missing, build and then run the app or every test.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-core bench fuzz format-check package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/src/brindlewick

# Formatting first (cheap), then the full build, the widget-free core build with its tests, and
# every test of the full build.
test: format-check build test-core
	@bash scripts/run-tests.sh $(BUILD)

# The widget-free core and its tests alone, in a build of their own.
test-core: deps
	@cmake -S . -B $(BUILD)-core -DBRINDLEWICK_CORE_ONLY=ON >/dev/null
	@cmake --build $(BUILD)-core -j $(JOBS)
	@cd $(BUILD)-core && ctest --output-on-failure -j $(JOBS)

# The Debian package (build/brindlewick_<version>_<arch>.deb), installable with `apt install ./…deb`.
package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@bash scripts/run-bench.sh $(BUILD)

fuzz: deps
	@bash scripts/run-fuzz.sh

format-check: deps
	@bash scripts/format-check.sh

clean:
	rm -rf $(BUILD) $(BUILD)-core $(BUILD)-fuzz
