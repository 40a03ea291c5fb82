# A thin front to CMake. `make` builds the game and the icons installed with it
# (make_icon draws them), needing only the game's own libraries; `make run`,
# `make check`, `make bench` and `make assets` first install whatever the machine
# is missing, and the last three build what they run.
BUILD := build
# The version is written once, in CMakeLists.txt's project(); file names take it from there.
VERSION := $(shell sed -n 's/^project.quellbrand VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
ASAN_BUILD := build-asan
# The whole project again with Clang, with the libFuzzer targets.
CLANG_BUILD := build-clang
FUZZ_SECONDS ?= 300
WERROR := $(if $(filter true,$(CI)),ON,OFF)
JOBS := $(shell nproc)
MACHINE_ARCH := $(shell dpkg --print-architecture)
# The slowest test takes under a minute under ASan; a hung one fails in five, not
# after ctest's default 25 minutes.
CTEST := ctest --output-on-failure -j $(JOBS) --timeout 300
# For the tests of the sanitizer build: whole stacks, so that leaks inside system
# libraries can be told from the game's own and only theirs are let pass.
SANITIZER_ENV := ASAN_OPTIONS=fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1
# The package is built with its own copy of the libraries' headers and flags,
# whichever SDL runs; its tests are left out of the second pass on sdl2-compat.
NOT_PACKAGE_BUILDS := -E '^deb_'
# Each target says which parts it builds, so one build folder serves them all.
GAME_ONLY := -DBUILD_TESTING=OFF -DQUELLBRAND_BENCH=OFF -DQUELLBRAND_ASSET_TOOLS=OFF
EVERYTHING := -DBUILD_TESTING=ON -DQUELLBRAND_BENCH=ON -DQUELLBRAND_ASSET_TOOLS=ON
# $(call configure,folder,build type,parts and other options)
configure = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) -DQUELLBRAND_WERROR=$(WERROR) $(3) >/dev/null

# The browser build: the page and its files in build-web/, CMake's own in build-web-cmake/.
WEB := build-web
WEB_CMAKE := build-web-cmake
# Debian's emscripten runs its tools with this python; the node modules it needs
# (acorn) are Debian's, also when another node comes first on PATH.
WEB_ENV := EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs

# The 64-bit Windows build, cross-built with mingw-w64; its libraries are built
# once into a cache outside the clone (tools/build-libraries.sh windows). A new
# library prefix configures the build afresh, so no package is found in the old one.
WINDOWS_BUILD := build-windows
WINDOWS_ZIP := $(WINDOWS_BUILD)/quellbrand-$(VERSION)-windows-x64.zip

.PHONY: all build run check check-trixie check-archive setup clean assets bench package install \
  golden clang-build fuzz fuzz-long host-icons web check-web check-web-here setup-web windows check-windows \
  linux-portable check-linux-portable release check-reproducible check-arm check-arch

all: build

setup:
	@tools/install-deps.sh

build:
	@$(call configure,$(BUILD),Release,$(GAME_ONLY))
	@cmake --build $(BUILD) -j $(JOBS)

run: setup build
	./$(BUILD)/quellbrand

check: setup
	@$(call configure,$(BUILD),Release,$(EVERYTHING))
	@cmake --build $(BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(BUILD)
	tools/on-sdl2-compat.sh $(CTEST) --test-dir $(BUILD) $(NOT_PACKAGE_BUILDS)
	@$(call configure,$(ASAN_BUILD),RelWithDebInfo,$(EVERYTHING) -DQUELLBRAND_SANITIZE=ON)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) $(CTEST) --test-dir $(ASAN_BUILD)
	@$(MAKE) --no-print-directory clang-build
	tools/fuzz.sh $(CLANG_BUILD) 20 --seeds

clang-build:
	@CC=clang CXX=clang++ $(call configure,$(CLANG_BUILD),RelWithDebInfo,$(EVERYTHING) -DQUELLBRAND_FUZZ=ON)
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

# Both fuzzers side by side for FUZZ_SECONDS; findings are kept in
# $(CLANG_BUILD)/tests/fuzz/crashes/, the grown corpus in .../corpus/.
fuzz: setup clang-build
	tools/fuzz.sh $(CLANG_BUILD) $(FUZZ_SECONDS)

# A campaign: both fuzzers on every core for FUZZ_SECONDS, then what grew is
# minimised into tests/fuzz/corpus/, which every later run starts from; commit it.
fuzz-long: setup clang-build
	tools/fuzz.sh $(CLANG_BUILD) $(FUZZ_SECONDS) --long

# Rewrites the golden demo files after a deliberate change; commit them with it.
golden: setup
	@$(call configure,$(BUILD),Release,$(EVERYTHING))
	@cmake --build $(BUILD) -j $(JOBS)
	QUELLBRAND_GOLDEN_REFRESH=1 $(CTEST) --test-dir $(BUILD) -R '^golden\.'

# `make check` in a freshly bootstrapped Debian 13, from this repository's
# committed HEAD; needs root and the network.
check-trixie:
	tools/check-in-fresh-debian.sh trixie

# The source package, its build in fresh Debian 12 and 13 systems, lintian
# --pedantic, install and purge, autopkgtest; needs root and the network.
# ARCHIVE_SUITES=bookworm checks one release.
ARCHIVE_SUITES ?= bookworm trixie
check-archive:
	@tools/install-deps.sh archive
	tools/check-archive.sh $(ARCHIVE_SUITES)

# For each of ARM_ARCHES: the build refused where qemu cannot run that
# architecture's programs; the .deb as `make package DEB_HOST_ARCH=...` builds
# it (cross-built in a fresh Debian 12 system), read back, linted and built
# again for the same bytes; and, beside that, check-archive's checks for it,
# whose install, purge and autopkgtest run in a fresh Debian 12 system of that
# architecture under qemu-user-static. Every part of every architecture runs
# at once; each part's output comes when it is over. Needs root, the network
# and binfmt_misc mounted (the scripts say how).
ARM_ARCHES ?= arm64 armhf
check-arm:
	@tools/install-deps.sh archive arm
	@$(MAKE) --no-print-directory -j $$(( 2 * $(words $(ARM_ARCHES)) )) --output-sync=target \
	  $(ARM_ARCHES:%=check-arm-package-%) $(ARM_ARCHES:%=check-arm-archive-%)

check-arm-package-%:
	bash tests/packaging/deb_cross_refused.sh . $*
	DEB_HOST_ARCH=$* bash packaging/build_deb.sh . $(BUILD)/$*
	DEB_HOST_ARCH=$* bash tests/packaging/deb_contents.sh $(BUILD)/$* $(VERSION) io.github.quellbrand.Quellbrand
	DEB_HOST_ARCH=$* bash tests/packaging/deb_lintian.sh $(BUILD)/$* $(VERSION)
	DEB_HOST_ARCH=$* CI=true bash tests/packaging/deb_reproducible.sh . $(BUILD)/$*

check-arm-archive-%:
	tools/check-archive.sh bookworm:$*

# The release tests (the labels unit, behaviour, sound, golden and e2e) built
# and run natively in a fresh Debian 12 system of each of ARCHES under
# qemu-user-static, side by side, after tools/install-deps.sh there;
# ARCH:LABEL,... runs only those labels, ARCH@SUITE another Debian release.
# s390x leaves out the four end-to-end tests that read the game off sway's
# screen, which Debian 12's Mesa shows in the wrong colours there
# (docs/testing.md); i386 runs without qemu. Needs root, the network and
# binfmt_misc mounted (tools/check-arch.sh).
ARCHES ?= arm64 armhf s390x i386 ppc64el
check-arch:
	@tools/install-deps.sh arm
	tools/check-arch.sh $(ARCHES)

bench: setup
	@$(call configure,$(BUILD),Release,$(GAME_ONLY) -DQUELLBRAND_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	./$(BUILD)/bench/quellbrand_bench

# debhelper builds the .deb from a copy of the tree and leaves it in build/.
package: setup
	@bash packaging/build_deb.sh . $(BUILD)

# `make install PREFIX=/usr DESTDIR=/tmp/stage` stages a Debian-like layout.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Rewrites img/ from the generator's source; the results are committed.
assets: setup
	@$(call configure,$(BUILD),Release,$(GAME_ONLY) -DQUELLBRAND_ASSET_TOOLS=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	./$(BUILD)/tools/gen_assets img

# make_icon runs on this machine: the Windows and browser builds take their
# icons from it, built with the game's own libraries.
host-icons:
	@tools/install-deps.sh
	@$(call configure,$(BUILD),Release,$(GAME_ONLY))
	@cmake --build $(BUILD) --target make_icon quellbrand_icons

setup-web:
	@tools/install-deps.sh
	@tools/install-deps.sh web

# The libraries are built once into a cache outside the clone
# (tools/build-libraries.sh web).
web: setup-web host-icons
	@prefix=$$(tools/build-libraries.sh web) && $(WEB_ENV) emcmake cmake -S . -B $(WEB_CMAKE) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DQUELLBRAND_WERROR=$(WERROR) $(GAME_ONLY) $(WEB_TESTS) \
	  -DQUELLBRAND_WEB_PREFIX="$$prefix" -DQUELLBRAND_WEB_OUTPUT=$(CURDIR)/$(WEB) \
	  -DQUELLBRAND_MAKE_ICON=$(CURDIR)/$(BUILD)/packaging/make_icon >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_CMAKE) -j $(JOBS)

# The golden demos built for the browser, under node; then the page in Debian's
# headless Chromium by keyboard and by touch, then in Chromium, Firefox and
# WebKit alike, then its loading on a phone's network, offline and across
# builds, and Lighthouse's audit (tests/web); Firefox's driver and Lighthouse
# come from npm, cached outside the clone.
# Where Debian lacks a browser for this machine (s390x has no Chromium), the
# checks are skipped with a line naming what is missing.
# Only a lack is a skip: a check that could not tell (no mirror, say) fails.
check-web:
	@status=0; lacking=$$(tools/install-deps.sh --check web 2>&1) || status=$$?; \
	if [ $$status -eq 0 ]; then $(MAKE) --no-print-directory check-web-here; \
	elif [ $$status -eq 3 ]; then echo "check-web: skipped: $$lacking"; \
	else echo "$$lacking" >&2; exit $$status; fi

check-web-here: WEB_TESTS := -DBUILD_TESTING=ON
check-web-here: web
	$(CTEST) --test-dir $(WEB_CMAKE)
	/usr/bin/python3 tests/web/check_web.py $(WEB)
	/usr/bin/python3 tests/web/check_touch.py $(WEB)
	NODE_MODULES=$$(tools/web-test-modules.sh) && export NODE_MODULES && \
	  /usr/bin/python3 tests/web/check_engines.py $(WEB) && \
	  /usr/bin/python3 tests/web/check_loading.py $(WEB)

windows: host-icons
	@tools/install-deps.sh windows
	@prefix=$$(tools/build-libraries.sh windows) && \
	  { grep -qx "QUELLBRAND_WINDOWS_PREFIX:PATH=$$prefix" $(WINDOWS_BUILD)/CMakeCache.txt 2>/dev/null || \
	    rm -f $(WINDOWS_BUILD)/CMakeCache.txt; } && \
	  cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUELLBRAND_WERROR=$(WERROR) \
	    -DQUELLBRAND_WINDOWS_PREFIX=$$prefix -DCMAKE_PREFIX_PATH=$$prefix \
	    -DQUELLBRAND_MAKE_ICON=$(CURDIR)/$(BUILD)/packaging/make_icon $(WINDOWS_TESTS) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@ls -l $(WINDOWS_ZIP)

# The tests as Windows programs under Wine, then the zip end to end, on Xvfb.
# The exe is x86-64, and Wine runs such programs on x86-64 machines alone (a
# Raspberry Pi's wine64 is for ARM's Windows programs).
ifeq ($(MACHINE_ARCH),amd64)
check-windows: WINDOWS_TESTS := -DBUILD_TESTING=ON
check-windows: windows
	tests/windows/check-windows.sh $(WINDOWS_BUILD)
else
check-windows:
	@echo "check-windows: skipped: Wine runs the x86-64 Windows build only on an x86-64 machine; this one is $(MACHINE_ARCH)"
endif

# The portable tarball for x86-64 Linux desktops, built in a fresh Debian 11
# system (tools/build-linux-portable.sh), and played end to end in fresh ones
# that have no SDL and no CJK font (tests/portable/): Debian 11 on Xvfb, the
# newest Debian on Xvfb with i3 and on Wayland (headless sway). Both need root
# and the network. ARCH=aarch64: the same for aarch64, in Debian 11 and the
# newest Debian for arm64, under qemu-user-static.
LINUX_PORTABLE := build-linux
PORTABLE_SUITES ?= bullseye:x11 forky:x11-wm,wayland
ARCH ?= x86_64
linux-portable: host-icons
	tools/build-linux-portable.sh $(PORTABLE_GOLDEN) $(BUILD)/packaging/icons/256.png $(LINUX_PORTABLE) \
	  $(ARCH)

# The check's build also plays the golden demos on the tarball's own libraries,
# in the system it is built in (make passes the flag on to linux-portable).
check-linux-portable: PORTABLE_GOLDEN := --golden
check-linux-portable: linux-portable
	tests/portable/check-portable.sh $(LINUX_PORTABLE)/quellbrand-$(VERSION)-linux-$(ARCH).tar.gz \
	  $(PORTABLE_SUITES)

# Every download of this commit, with SHA256SUMS, in build-release/ (needs root
# and the network, for the portable tarballs, and qemu-user-static registered
# with binfmt_misc, for the aarch64 one).
release:
	tools/release.sh

# make release in two fresh clones of HEAD, compared.
check-reproducible:
	tools/check-reproducible.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(WEB) $(WEB_CMAKE) $(WINDOWS_BUILD) $(LINUX_PORTABLE) \
	  build-release
