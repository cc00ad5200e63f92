# Thin wrapper around CMake. `make` builds in build/, `make run` starts the tutorial,
# `make test` runs every test, `make sanitize` runs them again under ASan and UBSan.

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= 2
CMAKE ?= cmake
CTEST ?= ctest

.PHONY: all build run test bench sanitize format clean

all: build

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j$(JOBS)

run: build
	cd $(BUILD)/src/app && ./vellor

test: build
	cd $(BUILD) && $(CTEST) --output-on-failure -j$(JOBS)

bench: build
	@set -e; found=0; \
	for b in $(BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then found=1; echo "== $$b"; "$$b"; fi; \
	done; \
	if [ $$found = 0 ]; then echo "no benchmarks built (is libbenchmark-dev installed?)"; fi

$(ASAN_BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELLOR_SANITIZE=ON

sanitize: $(ASAN_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(CTEST) --output-on-failure -j$(JOBS)

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
