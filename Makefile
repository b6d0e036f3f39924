# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Two commands set a fresh Debian machine up: `make run` and `make test`.
# Each target installs the Debian packages it misses (tools/install-deps.sh).
BUILD    ?= build
JOBS     ?= $(shell nproc)
RUN_DIR  := $(BUILD)/run

.PHONY: all deps test-deps configure build run quick check test test-debian13 test-windows test-windows-qt windows package icons bench bench-windows fuzz format clean

all: build

# What building and running need.
deps:
	tools/install-deps.sh build gui

# What the Linux suite needs besides: the style checks, Xvfb and the
# desktop pieces of the end-to-end tests, the package tools.
test-deps:
	tools/install-deps.sh style file-tests file-systems e2e desktop screen-reader package

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the program in a folder of its own, seeded with a sample source
# file so that "Megnyitás" shows lines at once. Only the program is built;
# its tests wait for make check.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target fajlkezeles
	mkdir -p $(RUN_DIR)
	[ -e $(RUN_DIR)/10_D.txt ] || cp samples/10_D.txt $(RUN_DIR)/
	cd $(RUN_DIR) && $(abspath $(BUILD))/ui/fajlkezeles

# The developer's minute: builds only what the tests labelled quick run
# (the core's and the Qt tests, not the program) and runs those, headless:
# none needs root, a display server, the network, or races many saves
# (docs/testing.md lists the labels). Only the build's packages are
# installed; a test whose tools are missing skips, saying so.
quick: configure
	cmake --build $(BUILD) -j $(JOBS) --target fajl_quick_tests
	tools/test-labels.sh $(BUILD)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -L quick --output-on-failure -j $(JOBS)

# The Linux suite alone, every label; the package checks among the tests
# build the .deb themselves.
check: build test-deps
	tools/test-labels.sh $(BUILD)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Everything: the Linux suite, the Windows legs under Wine, and the
# Debian 13 leg, whose chroot is made in the background meanwhile; what
# it changes on the machine is in the README.
test:
	tools/install-deps.sh build gui style file-tests file-systems e2e desktop screen-reader package debian13 windows qt-windows
	BUILD=$(BUILD) MAKE="$(MAKE)" tools/make-test.sh

# The native suite again on Debian 13 in a chroot made with debootstrap
# (cached outside the clone, see docs/testing.md), and the Debian 12
# package installed there; it skips, saying why, where no chroot can be made.
test-debian13:
	tools/install-deps.sh debian13
	BUILD=$(BUILD) JOBS=$(JOBS) tools/test-debian13.sh

# The core and its tests cross-built for 64- and 32-bit Windows, each
# suite run under Wine; then the whole program for 64-bit Windows against
# Qt cross-built from Debian's source (built first when its cache is
# cold, see the README), its Qt suites and end-to-end test run under Wine.
test-windows:
	tools/install-deps.sh build windows qt-windows
	BUILD=$(BUILD) JOBS=$(JOBS) tools/test-windows.sh

# The whole-program leg alone.
test-windows-qt:
	tools/install-deps.sh build windows qt-windows
	BUILD=$(BUILD) JOBS=$(JOBS) tools/test-windows.sh qt64

# The Debian package, in $(BUILD)/deb.
package: build
	tools/install-deps.sh package
	cmake --build $(BUILD) --target package

# The PNG icons from the SVG; commit them after a change to the drawing.
icons:
	tools/install-deps.sh icons
	tools/render-icons.sh

# The whole program for 64-bit Windows: Qt cross-built from Debian's own
# source (cached outside the clone, see README), the program,
# dist/fajlkezeles-windows-x64.zip and its installer
# dist/fajlkezeles-windows-x64.msi.
windows:
	tools/install-deps.sh build windows qt-windows
	BUILD=$(BUILD) JOBS=$(JOBS) tools/build-windows.sh --zip

bench: deps
	tools/install-deps.sh e2e desktop bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFAJL_BUILD_GUI=ON -DFAJL_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	bench/run-all.sh $(BUILD)-bench

# The Windows program's figures under Wine, against the Linux build where
# one is compared.
bench-windows: windows
	tools/install-deps.sh bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFAJL_BUILD_GUI=ON -DFAJL_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target bench_gui
	cmake --build $(BUILD)-winqt -j $(JOBS) --target bench_gui bench_bare_qt
	bench/wine-bench.sh $(BUILD)-winqt $(BUILD)-bench

fuzz: deps
	tools/install-deps.sh fuzz
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DFAJL_BUILD_FUZZ=ON -DFAJL_BUILD_GUI=OFF -DFAJL_BUILD_BENCH=OFF -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_line_files
	fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# The house style of .clang-format over the whole tree, and shellcheck
# over its scripts; make test checks both.
format:
	tools/install-deps.sh style
	tools/format.sh

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-win64 $(BUILD)-win32 $(BUILD)-winqt dist
