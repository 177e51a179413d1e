# The two set-up commands:  make run   and   make test
BUILD ?= build
RELEASE_BUILD ?= build-release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all setup setup-test build program run test clean install uninstall bench fuzz soak \
	sanitize format-check

all: build

setup:
	@tools/setup.sh

# The packages only the tests need (reference tables, calendars, the HTML export's browser).
setup-test: setup
	@tools/setup.sh tools/packages-test.txt

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# Everything: the program, its tests, benchmarks and fuzz targets.
build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program and its window module only.
program: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target quorvale quorvale_window_module

run: program
	$(BUILD)/quorvale $(ARGS)

test: setup-test build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

PREFIX ?= /usr/local

# An optimised build of its own, installed stripped; its install_manifest.txt
# is what make uninstall removes.
install: setup
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target quorvale quorvale_window_module
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

uninstall:
	@test -f $(RELEASE_BUILD)/install_manifest.txt || \
		{ echo "make uninstall: no $(RELEASE_BUILD)/install_manifest.txt: nothing installed from here" >&2; exit 1; }
	xargs -d '\n' rm -f -- < $(RELEASE_BUILD)/install_manifest.txt
	sed -n 's|/[^/]*$$||p' $(RELEASE_BUILD)/install_manifest.txt | sort -u | grep '/quorvale$$' | \
		xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	rm -f $(RELEASE_BUILD)/install_manifest.txt

# Optimised benchmarks: the classic program (bench/RESULTS.md), the accurate
# engine beside its peers (bench/EVENTS.md), the export's world batch, the
# tides (bench/TIDES.md) and the HTTP server (bench/SERVE.md).
bench: setup
	tools/bench.sh
	tools/bench_events.sh
	tools/bench_world.sh
	tools/bench_export_memory.sh
	tools/bench_tides.sh
	tools/bench_serve.sh

# Each fuzz target for a bounded time (clang with libFuzzer).
fuzz: setup
	tools/fuzz.sh

# Hundreds of thousands of random keys through the whole program.
soak: setup
	tools/soak.sh

# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	tools/sanitize.sh

# Every C++ source as .clang-format writes it.
format-check:
	@tools/setup.sh tools/packages-format.txt
	tools/check_format.sh

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD)
