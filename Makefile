# Spade Table: `make play` opens the game, `make test` runs every test, `make bench`
# measures, `make install` and `make package` install it like any desktop game. Each
# target first installs whatever Debian packages are missing.

PACKAGES := g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev \
            libcairo2-dev libfontconfig-dev fonts-dejavu-core libsqlite3-dev \
            libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool \
            help2man desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev \
            lintian
# The web page (make web): Emscripten and the headless browser that tests it; the libraries
# are built from Debian's source packages (web/make-web.sh).
WEB_PACKAGES := emscripten chromium-headless-shell tcl bzip2 xz-utils ninja-build cmake \
                fonts-dejavu-core
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
# A plain -O1 build of the game and its tools: optimisers at this level see (and warn about)
# other things than -O2 and the sanitizer build do, so it is compiled in every test run,
# though not run. The test files are left out: the other two builds compile them.
O1_BUILD := build-o1
WEB_BUILD := build-web
WEB_PORT ?= 8019
# libFuzzer targets, built with clang on their own (fuzz/CMakeLists.txt) and run for a fixed
# number of inputs in every test run.
FUZZ_BUILD := build-fuzz
FUZZ_RUNS ?= 20000
# What the test run needs; the benchmarks and the art preview are left to `make bench`.
PROGRAM_TARGETS := spades spades-sim history-check spades-arena spades-seat store-check \
                   history-fingerprint
TEST_TARGETS := spades_tests history_check_tests spades_arena_tests seat_protocol_tests \
                $(PROGRAM_TARGETS)
# The normal build's tests also install it, so they need everything an install copies.
DIST_TARGETS := spades_dist
# Where `make install` puts the game; the package always installs under /usr.
PREFIX ?= /usr/local

.PHONY: all deps configure build build-tests asan build-o1 fuzz play test test-normal test-asan \
        bench install uninstall package clean format install-packages web-deps web serve-web test-web measure-web

all: build

deps:
	@$(MAKE) --no-print-directory install-packages INSTALL_PACKAGES="$(PACKAGES)"

web-deps:
	@$(MAKE) --no-print-directory install-packages INSTALL_PACKAGES="$(WEB_PACKAGES)"

install-packages:
	@missing=$$(for p in $(INSTALL_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSPADES_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"

$(O1_BUILD)/CMakeCache.txt:
	cmake -S . -B $(O1_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0"

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target $(TEST_TARGETS)

build-o1: deps $(O1_BUILD)/CMakeCache.txt
	cmake --build $(O1_BUILD) -j$(JOBS) --target $(PROGRAM_TARGETS)

build-tests: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target $(TEST_TARGETS) $(DIST_TARGETS)

play: build
	@if [ -x $(BUILD)/desktop/spades ]; then \
	  $(BUILD)/desktop/spades; \
	else \
	  echo "Everything is built; the desktop window is not part of the build yet."; \
	fi

test-normal: build-tests
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j$(JOBS)

fuzz: deps
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ >/dev/null && \
	  cmake --build $(FUZZ_BUILD) -j$(JOBS) && \
	  mkdir -p $(FUZZ_BUILD)/corpus-text $(FUZZ_BUILD)/corpus-json && \
	  $(FUZZ_BUILD)/stored_text_fuzzer -runs=$(FUZZ_RUNS) -max_len=4096 \
	    $(FUZZ_BUILD)/corpus-text 2>$(FUZZ_BUILD)/stored_text.log && \
	  $(FUZZ_BUILD)/history_json_fuzzer -runs=$(FUZZ_RUNS) -max_len=8192 \
	    $(FUZZ_BUILD)/corpus-json tools/history-check/testdata 2>$(FUZZ_BUILD)/history_json.log && \
	  mkdir -p $(FUZZ_BUILD)/corpus-seat && \
	  $(FUZZ_BUILD)/seat_request_fuzzer -runs=$(FUZZ_RUNS) -max_len=4096 \
	    $(FUZZ_BUILD)/corpus-seat tools/seat-protocol/testdata 2>$(FUZZ_BUILD)/seat_request.log && \
	  echo "fuzz: $(FUZZ_RUNS) inputs each through the stored-text decoders, the history reader and the seat protocol's reader, no fault" \
	  || { tail -n 40 $(FUZZ_BUILD)/*.log; exit 1; }; \
	else \
	  echo "fuzz: clang++ is not installed; the fuzz targets are skipped"; \
	fi

test: test-normal test-asan build-o1 fuzz

web: web-deps
	web/make-web.sh $(WEB_BUILD) $(JOBS)

# The page on this machine only: http://127.0.0.1:$(WEB_PORT)/
serve-web: web
	node web/serve.mjs $(WEB_BUILD)/page $(WEB_PORT)

test-web: web
	node web/test-web.mjs $(WEB_BUILD)/page $(WEB_BUILD)/test-web
	node web/test-web-storage.mjs $(WEB_BUILD)/page $(WEB_BUILD)/test-web-storage

# Bytes and times of the page on a simulated 1.6 Mbit/s, 150 ms link, and offline.
measure-web: web
	node web/measure-web.mjs $(WEB_BUILD)/page $(WEB_BUILD)/measure-web

# The web page's figures join in where the page is built (make web) and a headless Chromium
# is there; otherwise a line says they were skipped.
bench: build
	$(BUILD)/bench/spades_bench
	@if [ -f $(WEB_BUILD)/page/index.html ] && command -v node >/dev/null 2>&1; then \
	  node web/bench-web.mjs $(WEB_BUILD)/page $(WEB_BUILD)/bench-web; \
	else \
	  echo "web: the page is not built (make web); its figures are skipped"; \
	fi

# The installed copies are stripped, so that no path of the build folder travels with the
# programs. DESTDIR stages the install elsewhere (as a package build does); the record of
# what was written, DESTDIR included, is $(BUILD)/installed-files.txt.
install: build
	DESTDIR="$(DESTDIR)" packaging/install-tree.sh install $(BUILD) $(PREFIX)

# Removes exactly what `make install` from this build folder wrote, and the folders it made
# when they are empty; files of installed packages are never touched.
uninstall:
	DESTDIR="$(DESTDIR)" packaging/install-tree.sh uninstall $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/spade-table_*.deb

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(O1_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
