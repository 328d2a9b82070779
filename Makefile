# The README's commands. Each one sets up what is missing, configures, builds and runs.
BUILD      ?= build
NATIVE     := $(BUILD)/native
SANITIZE   := $(BUILD)/sanitize
FUZZ       := $(BUILD)/fuzz
BENCH      := $(BUILD)/bench
WINDOWS    := $(BUILD)/windows
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Every build folder is configured alike whichever target configures it, so that switching between
# targets rebuilds nothing: warnings are errors everywhere (WERROR=OFF builds through them).
WERROR     ?= ON
# A compiler cache is used where one is installed; none is needed.
CCACHE     := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CONFIGURE  := cmake -DTALVOREN_WERROR=$(WERROR) $(CCACHE)
MINGW      := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake
# make run needs no test toolchain: it builds the program's target only, and configures the tests
# in only where GoogleTest's sources are there, as they are once make test has set them up.
WINDOWS_TESTS := $(if $(wildcard /usr/src/googletest/CMakeLists.txt),ON,OFF)

.PHONY: all setup native sanitize fuzz test test-native test-sanitize test-fuzz bench run clean \
        windows test-windows dist screenshots

all: native

setup:
	@scripts/setup.sh all

native:
	@scripts/setup.sh native
	$(CONFIGURE) -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

# The sanitizers watch the core on the paths of processors without SSE2 and with char unsigned, as
# on arm64: the native build runs the SSE2 paths, and the fuzz runs run them under the sanitizers.
sanitize:
	@scripts/setup.sh native
	$(CONFIGURE) -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTALVOREN_SANITIZE=address,undefined \
	      -DTALVOREN_PORTABLE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)

fuzz:
	@scripts/setup.sh fuzz
	$(CONFIGURE) -S . -B $(FUZZ) -DTALVOREN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)

test-fuzz: fuzz
	scripts/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-sanitize: sanitize
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

windows:
	@scripts/setup.sh windows
	$(CONFIGURE) -S . -B $(WINDOWS) $(MINGW) -DCMAKE_BUILD_TYPE=Release -DTALVOREN_TESTS=ON >/dev/null
	cmake --build $(WINDOWS) -j $(JOBS)

test-windows: windows
	scripts/test-windows.sh $(WINDOWS)

# What fails fastest runs first: the native tests, the same under the sanitizers on the portable
# paths, the Windows build under Wine, and last the fuzz runs of a fixed length.
test: setup
	$(MAKE) --no-print-directory test-native
	$(MAKE) --no-print-directory test-sanitize
	$(MAKE) --no-print-directory test-windows
	$(MAKE) --no-print-directory test-fuzz

bench:
	@scripts/setup.sh bench
	$(CONFIGURE) -S . -B $(BENCH) -DTALVOREN_BENCH=ON -DTALVOREN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH) -j $(JOBS)
	scripts/run-benchmarks.sh $(BENCH)

run:
	@scripts/setup.sh run
	$(CONFIGURE) -S . -B $(WINDOWS) $(MINGW) -DCMAKE_BUILD_TYPE=Release \
	      -DTALVOREN_TESTS=$(WINDOWS_TESTS) >/dev/null
	cmake --build $(WINDOWS) -j $(JOBS) --target Talvoren
	scripts/run-talvoren.sh $(WINDOWS)

# The README's pictures, taken again from the program as it is now.
screenshots: windows
	@scripts/setup.sh run
	scripts/take-screenshots.sh $(WINDOWS)

# The release archives and their checksums, in dist/.
dist:
	scripts/dist.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist
