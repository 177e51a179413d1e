# The two set-up commands:  make run   and   make test
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all setup build run test clean install bench fuzz soak sanitize format-check

all: build

setup:
	@tools/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quorvale $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

PREFIX ?= /usr/local

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Optimised benchmarks; writes bench/RESULTS.md.
bench: setup
	tools/bench.sh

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
	rm -rf $(BUILD)
