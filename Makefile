# The two commands of the kit: `make demo` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
PACKAGES = g++ cmake make pkg-config libsqlite3-dev sqlite3 uuid-dev libgtest-dev \
           libbenchmark-dev nlohmann-json3-dev qt6-base-dev qt6-qpa-plugins libgl-dev strace \
           fonts-dejavu-core qt6-translations-l10n

# What the kit installs and the demo runs; the tests build with `make test`.
PROGRAMS = vrkcvt191 stepcvt15 stepcvt16 stepcvt172 convert vrkdb vrk_collation
# Sub-makes of the build stay quiet about the folders they enter.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build programs test test-asan demo bench install clean windows test-windows

all: build

deps:
	@scripts/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The programs alone, their build's output kept in $(BUILD)/programs.log
# and shown only when it fails.
programs: configure
	@echo "Building the programs in $(BUILD) ..."
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS) > $(BUILD)/programs.log 2>&1 || \
	  { cat $(BUILD)/programs.log; exit 1; }

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@scripts/test-asan.sh $(ASAN_BUILD) $(JOBS)

demo: programs
	@scripts/demo.sh $(BUILD)

bench: build
	@scripts/bench.sh $(BUILD)

# The programs and vrkdb into PREFIX/bin (default /usr/local), the
# collations for the sqlite3 shell into PREFIX/lib/vrk. A `convert` there that
# is not the kit's (ImageMagick's) is not overwritten unless FORCE=1.
PREFIX ?= /usr/local
install: programs
	@if [ -z "$(FORCE)" ] && [ -e "$(PREFIX)/bin/convert" ] && \
	  ! "$(PREFIX)/bin/convert" --version 2>/dev/null | head -1 | grep -Eqx 'convert [0-9.]+'; then \
	  echo "$(PREFIX)/bin/convert is another program's (ImageMagick's?): not overwritten."; \
	  echo "Install the kit under a prefix of its own (make install PREFIX=/opt/vrk), or replace it: make install FORCE=1"; \
	  exit 1; fi
	@cmake --install $(BUILD) --prefix $(PREFIX) > /dev/null
	@echo "Installed into $(PREFIX): bin/vrkcvt191 stepcvt15 stepcvt16 stepcvt172 convert vrkdb, lib/vrk/vrk_collation.so"

# The Windows edition, cross-built with MinGW-w64 into $(WIN_BUILD) (static
# .exe files; SQLite fetched with npm and checked) and packed into
# dist/vrk-kit-VERSION-win64.zip. Nothing is run.
WIN_BUILD ?= build-win
WIN_PACKAGES = cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 googletest \
               nlohmann-json3-dev mingw-w64-x86-64-dev
# npm fetches SQLite; a Node.js of other origin brings its own npm.
WIN_NPM = $(if $(shell command -v npm),,npm)
WIN_PROGRAMS = vrkcvt191 stepcvt15 stepcvt16 stepcvt172 convert vrkdb

windows:
	@scripts/install-deps.sh $(WIN_PACKAGES) $(WIN_NPM)
	@cmake --no-warn-unused-cli -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRK_WITH_BENCH=OFF > /dev/null
	@echo "Building the Windows edition in $(WIN_BUILD) ..."
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target $(WIN_PROGRAMS) > $(WIN_BUILD)/programs.log 2>&1 || \
	  { cat $(WIN_BUILD)/programs.log; exit 1; }
	@scripts/pack-windows.sh $(WIN_BUILD)

# The Windows edition's tests under wine, and its results against the
# Linux edition's (which it builds too).
test-windows: build
	@scripts/install-deps.sh $(WIN_PACKAGES) $(WIN_NPM) wine wine64
	@cmake --no-warn-unused-cli -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRK_WITH_BENCH=OFF > /dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@scripts/test-windows.sh $(WIN_BUILD) $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD)
