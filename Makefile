# Thin wrapper around CMake.
#   make run       install what the build needs, build the program, helpc and the help file, start
#   make test      install what the tests need too, build everything, run every test
#   make sanitize  the tests again under AddressSanitizer and UBSan, in build-asan/
#   make install   install under PREFIX (default /usr/local), into DESTDIR when it is given
# Missing packages are installed by tools/install-deps.sh (Debian and Ubuntu); `DEPS=` skips it.
# Warnings are errors in the developers' builds (make, make test, make sanitize), not in the
# user's (make run, make install).

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= 2
CMAKE ?= cmake
CTEST ?= ctest
PREFIX ?= /usr/local
DESTDIR ?=
DEPS ?= tools/install-deps.sh
CONFIGURE = CMAKE="$(CMAKE)" tools/configure.sh

USER_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOR_TESTS=OFF -DVELLOR_WERROR=OFF
DEV_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOR_TESTS=ON -DVELLOR_WERROR=ON
ASAN_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DVELLOR_SANITIZE=ON -DVELLOR_TESTS=ON -DVELLOR_WERROR=ON \
	-DVELLOR_BENCH=OFF
# The long terminal scripts that `make test` runs already, over the code paths the shorter ones
# and the unit tests cover under the sanitizers too; the page is not native code. Keeps CI in its
# time; `make sanitize SANITIZE_SKIP=` runs everything. The headless soak runs half its events there.
SANITIZE_SOAK_EVENTS ?= 100000
SANITIZE_SKIP ?= ^(e2e_scroll_redraw|e2e_terminals|e2e_soak|e2e_signals|e2e_console_environment|e2e_placement|e2e_helpfile|e2e_short_terminal|e2e_input|e2e_lesson_loop|e2e_truecolor|e2e_vterm_redraw|web_browser)$$
# What the tutorial needs to run, and what an install puts in place.
RUN_TARGETS = vellor helpc vellor_ovl
INSTALL_TARGETS = $(RUN_TARGETS) keyprobe

.PHONY: all build run test bench sanitize install format clean deps-build deps-test

all: build

deps-build:
	$(if $(DEPS),$(DEPS) build)

deps-test:
	$(if $(DEPS),$(DEPS) build test)

# A developer's build: the tests and -Werror. `make run` and `make install` keep whatever the
# directory was configured with, so that they never force a rebuild of a developer's tree.
build: deps-test
	$(CONFIGURE) $(BUILD) $(DEV_FLAGS)
	$(CMAKE) --build $(BUILD) -j$(JOBS)

run: deps-build
	$(CONFIGURE) --keep $(BUILD) $(USER_FLAGS)
	$(CMAKE) --build $(BUILD) -j$(JOBS) --target $(RUN_TARGETS)
	cd $(BUILD)/src/app && ./vellor

test: deps-test
	$(CONFIGURE) $(BUILD) $(DEV_FLAGS)
	$(CMAKE) --build $(BUILD) -j$(JOBS)
	$(MAKE) --no-print-directory web-if-available
	cd $(BUILD) && $(CTEST) --output-on-failure -j$(JOBS)

install: deps-build
	$(CONFIGURE) --keep $(BUILD) $(USER_FLAGS)
	$(CMAKE) --build $(BUILD) -j$(JOBS) --target $(INSTALL_TARGETS)
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

bench: build
	@set -e; found=0; \
	for b in $(BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then found=1; echo "== $$b"; "$$b"; fi; \
	done; \
	if [ $$found = 0 ]; then echo "no benchmarks built (is libbenchmark-dev installed?)"; fi

sanitize: deps-test
	$(CONFIGURE) $(ASAN_BUILD) $(ASAN_FLAGS)
	$(CMAKE) --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  SOAK_EVENTS=$(SANITIZE_SOAK_EVENTS) \
	  $(CTEST) --output-on-failure -j$(JOBS) $(if $(SANITIZE_SKIP),-E '$(SANITIZE_SKIP)')

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# --- The web build: `make web` fills build-web/ with the page (emscripten; the help file comes
# from the native build), `make web-run` serves it on localhost, and `make test` builds it before
# running the tests when emscripten is installed, so that its browser test runs.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
EMCMAKE ?= emcmake
# Debian's emscripten finds its JavaScript modules (acorn) there.
WEB_ENV = NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}

.PHONY: web web-run web-if-available web-bench

# Optimised for size: a tenth less to download, and a key takes about a millisecond either way.
$(WEB_BUILD)/cmake/CMakeCache.txt:
	$(WEB_ENV) $(EMCMAKE) $(CMAKE) -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DVELLOR_HELP_FILE=$(abspath $(BUILD))/src/app/VELLOR.OVL \
	  -DVELLOR_WEB_SITE=$(abspath $(WEB_BUILD))

web: deps-build
	$(CONFIGURE) --keep $(BUILD) $(USER_FLAGS)
	$(CMAKE) --build $(BUILD) -j$(JOBS) --target vellor_ovl
	$(MAKE) --no-print-directory $(WEB_BUILD)/cmake/CMakeCache.txt
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD)/cmake -j$(JOBS)
	@echo "The page is in $(WEB_BUILD)/ (make web-run serves it)."

web-run: web
	python3 web/serve.py $(WEB_BUILD) $(WEB_PORT)

web-if-available:
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) --no-print-directory web; \
	else echo "emscripten is not installed: no web build, its browser test is skipped"; fi

# Figures of the page in headless Chromium (README, "In a web browser").
web-bench: web
	node $$(node -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)' 2>/dev/null || \
	  echo --experimental-websocket) --no-warnings tests/web/browser_bench.mjs \
	  --chromium $${VELLOR_CHROMIUM:-/usr/bin/chromium} --site $(WEB_BUILD)
