# The README's commands. Each one sets up what is missing, configures, builds and runs.
BUILD      ?= build
NATIVE     := $(BUILD)/native
SANITIZE   := $(BUILD)/sanitize
PORTABLE   := $(BUILD)/portable
FUZZ       := $(BUILD)/fuzz
BENCH      := $(BUILD)/bench
WINDOWS    := $(BUILD)/windows
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# make test builds with warnings as errors; WERROR=OFF builds through them.
WERROR     ?= OFF
MINGW      := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake

.PHONY: all setup native sanitize fuzz test test-native test-sanitize test-fuzz bench run clean \
        windows test-windows dist test-portable

all: native

setup:
	@scripts/setup.sh all

native:
	@scripts/setup.sh native
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOREN_WERROR=$(WERROR) >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

sanitize:
	@scripts/setup.sh native
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTALVOREN_SANITIZE=address,undefined \
	      -DTALVOREN_WERROR=$(WERROR) >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)

fuzz:
	@scripts/setup.sh native
	cmake -S . -B $(FUZZ) -DTALVOREN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)

test-fuzz: fuzz
	scripts/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

# The core tests and the extractor on the paths of processors without SSE2, char unsigned (arm64).
test-portable:
	@scripts/setup.sh native
	cmake -S . -B $(PORTABLE) -DCMAKE_BUILD_TYPE=Debug -DTALVOREN_PORTABLE=ON \
	      -DTALVOREN_WERROR=$(WERROR) >/dev/null
	cmake --build $(PORTABLE) -j $(JOBS)
	cd $(PORTABLE) && ctest --output-on-failure -j $(JOBS)

test-sanitize: sanitize
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

windows:
	@scripts/setup.sh windows
	cmake -S . -B $(WINDOWS) $(MINGW) -DCMAKE_BUILD_TYPE=Release -DTALVOREN_WERROR=$(WERROR) >/dev/null
	cmake --build $(WINDOWS) -j $(JOBS)

test-windows: windows
	scripts/test-windows.sh $(WINDOWS)

# What fails fastest runs first: the native tests, the same under the sanitizers, the Windows build
# under Wine, and last the fuzz runs of a fixed length.
test: setup
	$(MAKE) --no-print-directory test-native WERROR=ON
	$(MAKE) --no-print-directory test-sanitize WERROR=ON
	$(MAKE) --no-print-directory test-portable WERROR=ON
	$(MAKE) --no-print-directory test-windows WERROR=ON
	$(MAKE) --no-print-directory test-fuzz

bench:
	@scripts/setup.sh bench
	cmake -S . -B $(BENCH) -DTALVOREN_BENCH=ON -DTALVOREN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH) -j $(JOBS)
	scripts/run-benchmarks.sh $(BENCH)

run: setup
	@scripts/setup.sh windows
	cmake -S . -B $(WINDOWS) $(MINGW) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WINDOWS) -j $(JOBS) --target Talvoren
	scripts/run-talvoren.sh $(WINDOWS)

# The release archives and their checksums, in dist/.
dist:
	scripts/dist.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist
