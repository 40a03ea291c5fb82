# A thin front to CMake. `make` builds; `make run` and `make check` first install
# whatever the machine is missing.
BUILD := build
ASAN_BUILD := build-asan
# The whole project again with Clang, with the libFuzzer targets.
CLANG_BUILD := build-clang
FUZZ_SECONDS ?= 300
WERROR := $(if $(filter true,$(CI)),ON,OFF)
JOBS := $(shell nproc)
# For the tests of the sanitizer build: whole stacks, so that leaks inside system
# libraries can be told from the game's own and only theirs are let pass.
SANITIZER_ENV := ASAN_OPTIONS=fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/reliability/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1

.PHONY: all build run check setup clean assets bench package install golden clang-build fuzz

all: build

setup:
	@tools/install-deps.sh

build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUELLBRAND_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: setup build
	./$(BUILD)/quellbrand

check: setup build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLBRAND_SANITIZE=ON \
	  -DQUELLBRAND_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory clang-build
	tools/fuzz.sh $(CLANG_BUILD) 20 --seeds

clang-build:
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUELLBRAND_FUZZ=ON -DQUELLBRAND_WERROR=$(WERROR) >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

# Both fuzzers side by side for FUZZ_SECONDS; findings are kept in
# $(CLANG_BUILD)/tests/fuzz/crashes/, the grown corpus in .../corpus/.
fuzz: setup clang-build
	tools/fuzz.sh $(CLANG_BUILD) $(FUZZ_SECONDS)

# Rewrites the golden demo files after a deliberate change; commit them with it.
golden: build
	QUELLBRAND_GOLDEN_REFRESH=1 ctest --test-dir $(BUILD) -R '^golden\.' --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/quellbrand_bench

# debhelper builds the .deb from a copy of the tree and leaves it in build/.
package: setup
	@bash packaging/build_deb.sh . $(BUILD)

# `make install PREFIX=/usr DESTDIR=/tmp/stage` stages a Debian-like layout.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Rewrites img/ from the generator's source; the results are committed.
assets: build
	./$(BUILD)/tools/gen_assets img

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD)
