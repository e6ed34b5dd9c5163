# The two commands of the kit: `make demo` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
PACKAGES = g++ cmake make pkg-config libsqlite3-dev sqlite3 uuid-dev libgtest-dev \
           libbenchmark-dev nlohmann-json3-dev qt6-base-dev qt6-qpa-plugins libgl-dev strace \
           fonts-dejavu-core qt6-translations-l10n

.PHONY: all deps build test test-asan demo bench clean

all: build

deps:
	@scripts/install-deps.sh $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@scripts/test-asan.sh $(ASAN_BUILD) $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD)

bench: build
	@scripts/bench.sh $(BUILD)

# The programs and vrkdb into PREFIX/bin (default /usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
