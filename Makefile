# The entry points: make run, make test, make test-arm64, make bench, make fuzz. Each first
# makes sure the Debian packages it needs are there (tools/ensure-packages: as root it installs
# them with apt-get --no-install-recommends and says why; otherwise it prints the command to
# run), and only then builds.

MAKEFLAGS += --no-print-directory

# make TARGET DEBIAN=13 (or 12, or unstable): the same target in a root of that Debian release,
# made and entered by tools/in-debian; without DEBIAN, or with this machine's release, here.
HOST_DEBIAN := $(shell . /etc/os-release && echo "$$VERSION_ID $$VERSION_CODENAME")
ifneq ($(filter-out $(HOST_DEBIAN),$(DEBIAN)),)
IN_DEBIAN_GOALS := $(or $(MAKECMDGOALS),all)
.PHONY: $(IN_DEBIAN_GOALS)
$(firstword $(IN_DEBIAN_GOALS)):
	tools/in-debian $(DEBIAN) $(IN_DEBIAN_GOALS) $(filter-out DEBIAN=%,$(MAKEOVERRIDES))
$(wordlist 2,$(words $(IN_DEBIAN_GOALS)),$(IN_DEBIAN_GOALS)): $(firstword $(IN_DEBIAN_GOALS))
	@:
else

BUILD := build
ASAN_BUILD := build-asan
ASAN_GUI_BUILD := build-asan-gui
FUZZ_BUILD := build-fuzz
ARM64_BUILD := build-arm64
WINDOWS_BUILD := build-windows
JOBS := $(shell nproc)
CONFIGURE := cmake --log-level=NOTICE
# Seconds per fuzzer for make fuzz; make test runs each for TEST_FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS := 10

# Debian packages, by what needs them.
BUILD_PACKAGES := cmake g++ make
ENGINE_PACKAGES := libmpfr-dev
GUI_PACKAGES := pkgconf qt6-base-dev qt6-base-private-dev libjpeg62-turbo-dev fonts-liberation2 fonts-dejavu-core libcanberra-dev libx11-dev libxcb1-dev
UNIT_TEST_PACKAGES := libgtest-dev libbenchmark-dev libxtst-dev
# libclang-rt-dev is the runtime of the release's default clang (clang-rt-14 on Debian 12,
# clang-rt-19 on 13): the one clang++ here links the fuzzers with.
FUZZ_PACKAGES := clang libclang-rt-dev llvm
X_TEST_PACKAGES := xvfb xdotool x11-utils
# The tests that drive the program are Python (tests/harness): pytest, X through python-xlib,
# D-Bus through dbus-python; the accessibility tree through python3-pyatspi (below).
X_TEST_PACKAGES += python3-pytest python3-xlib python3-dbus
SOUND_TEST_PACKAGES := pulseaudio pulseaudio-utils libcanberra-pulse
# The accessibility bus and its Python bindings, through which the desktop tests find buttons.
ACCESSIBILITY_PACKAGES := at-spi2-core python3-pyatspi gir1.2-atspi-2.0
DESKTOP_TEST_PACKAGES := trayer openbox i3-wm weston qt6-wayland dbus dbus-x11 libglib2.0-bin \
                         haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils \
                         $(ACCESSIBILITY_PACKAGES)
# GNOME's Wayland session: Xwayland for the calculator, and GdkPixbuf through Python's GObject
# bindings to read the pictures the shell's Screenshot API takes (tests/desktops/shells). In both
# Wayland sessions the calculator picks its window system as it would in a user's, with Qt's
# Wayland plug-in there.
GNOME_WAYLAND_PACKAGES := xwayland python3-gi gir1.2-gdkpixbuf-2.0 qt6-wayland
# KDE Plasma: from Plasma 6 (Debian 13) on, its daemon kded6 is a package the workspace does not
# pull in, and its Wayland session (kwin-wayland, drawing into a window on the X server) runs too;
# Debian 12's Plasma 5 brings kded5 with plasma-workspace.
DEBIAN_RELEASE := $(shell . /etc/os-release && echo "$${VERSION_ID:-unstable}")
PLASMA_PACKAGES := plasma-workspace plasma-desktop kwin-x11 $(if $(filter 12,$(DEBIAN_RELEASE)),,kded6)
# The whole desktop shells make test-desktops runs the calculator in (Debian's, without their
# recommendations), by the names tests/desktops/shells gives them; gsettings sets GNOME's settings.
SHELL_PACKAGES.xfce := xfce4-panel xfwm4 xfconf
SHELL_PACKAGES.lxqt := lxqt-panel openbox
SHELL_PACKAGES.plasma := $(PLASMA_PACKAGES)
SHELL_PACKAGES.plasma-wayland := $(PLASMA_PACKAGES) $(if $(filter 12,$(DEBIAN_RELEASE)),,kwin-wayland) qt6-wayland
SHELL_PACKAGES.gnome := gnome-shell gnome-shell-extension-appindicator libglib2.0-bin
SHELL_PACKAGES.gnome-no-tray := gnome-shell libglib2.0-bin
SHELL_PACKAGES.gnome-wayland := $(SHELL_PACKAGES.gnome) $(GNOME_WAYLAND_PACKAGES)
# MATE: marco does not start without the settings daemon's schema; the panel's icons are SVG.
SHELL_PACKAGES.mate := mate-panel marco mate-settings-daemon librsvg2-common
# Budgie's whole desktop: its window manager, daemon and panel, and GNOME's settings daemon.
SHELL_PACKAGES.budgie := budgie-desktop
# i3, with its bar (i3bar).
SHELL_PACKAGES.i3 := i3-wm
# Cinnamon's whole session; its tray host (xapp-sn-watcher) is a package of its own.
SHELL_PACKAGES.cinnamon := cinnamon xapp-sn-watcher libglib2.0-bin
# sway, with swaybar and swaymsg, and Xwayland for the calculator.
SHELL_PACKAGES.sway := sway xwayland
DESKTOP_SHELL_NAMES := xfce lxqt plasma plasma-wayland gnome gnome-no-tray gnome-wayland mate budgie i3 cinnamon sway
PACKAGE_TEST_PACKAGES := binutils desktop-file-utils appstream dpkg-dev man-db debhelper build-essential lintian \
                         devscripts autopkgtest python3-xlib python3-dbus python3-pytest
TEST_PACKAGES := $(X_TEST_PACKAGES) $(SOUND_TEST_PACKAGES) $(DESKTOP_TEST_PACKAGES) $(PACKAGE_TEST_PACKAGES)
CROSS_PACKAGES := g++-aarch64-linux-gnu qemu-user
ARM64_PACKAGES := libmpfr-dev:arm64 libgtest-dev:arm64 qt6-base-dev:arm64 qt6-base-private-dev:arm64 libjpeg62-turbo-dev:arm64 \
                  libcanberra-dev:arm64 libx11-dev:arm64 pkgconf:arm64
# The Windows build: Debian's mingw-w64 (the -posix compilers, whose C++ threads GoogleTest
# needs), GoogleTest's sources, nasm for libjpeg-turbo's SIMD code, and Wine with the X
# libraries it loads to run what was built (the host's compiler and libjpeg decode the pictures
# the Windows build must decode alike); NSIS, zip, unzip and icotool (icoutils) for the packages.
WINDOWS_BUILD_PACKAGES := cmake make g++ g++-mingw-w64-x86-64-posix nasm googletest dpkg-dev libjpeg62-turbo-dev
WINDOWS_RUN_PACKAGES := wine wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 \
                        libxcomposite1 libxfixes3 libxxf86vm1
WINDOWS_PACKAGE_PACKAGES := nsis zip unzip icoutils
WINDOWS_GROUPS := "the cross compilers for Windows, GoogleTest's sources, nasm=$(WINDOWS_BUILD_PACKAGES)" \
                  "Wine, to run the Windows build's tests=$(WINDOWS_RUN_PACKAGES)" \
                  "the installer and the portable archive, the icon=$(WINDOWS_PACKAGE_PACKAGES)"

# What the user typed, named by the package check of whichever stage runs for it (make test
# runs make test-main, ...).
ifeq ($(MAKELEVEL),0)
export VALKARO_MAKE_GOALS := make $(or $(MAKECMDGOALS),all)
endif
ENSURE_PACKAGES := tools/ensure-packages --for "$(VALKARO_MAKE_GOALS)"

PROGRAM_GROUPS := "compiler and build tools=$(BUILD_PACKAGES)" \
                  "MPFR, the extended arithmetic on any processor=$(ENGINE_PACKAGES)" \
                  "Qt 6, libjpeg, libcanberra and the fonts of the window=$(GUI_PACKAGES)"
UNIT_TEST_GROUPS := "GoogleTest, Google Benchmark, and XTest for the X helper of the end-to-end tests=$(UNIT_TEST_PACKAGES)"
FUZZ_GROUPS := "clang with libFuzzer and the sanitizers, llvm-symbolizer=$(FUZZ_PACKAGES)"
TEST_GROUPS := $(PROGRAM_GROUPS) $(UNIT_TEST_GROUPS) $(FUZZ_GROUPS) \
               "a private X server and X tools for the window tests=$(X_TEST_PACKAGES)" \
               "a private sound server for the beep tests=$(SOUND_TEST_PACKAGES)" \
               "tray hosts, window manager, Wayland, D-Bus, accessibility for end-to-end tests=$(DESKTOP_TEST_PACKAGES)" \
               "the Debian package's build and its checks, autopkgtest, manual pages, desktop entry, AppStream data=$(PACKAGE_TEST_PACKAGES)"

.PHONY: all build run test test-main windows test-windows package-windows test-sanitizers test-arm64 test-desktops bench fuzz fuzz-build fuzz-coverage deps clean monkey sanitized-gui

all: build

deps:
	@$(ENSURE_PACKAGES) $(PROGRAM_GROUPS) $(UNIT_TEST_GROUPS)

build: deps
	$(CONFIGURE) -S . -B $(BUILD) -DVALKARO_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: no tests, so neither GoogleTest nor Google Benchmark is needed. Without a
# graphical session it says so before it installs or builds anything.
run:
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run needs a graphical session (X11 or Wayland): neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a desktop's terminal; make build builds without one." >&2; exit 1; }
	@$(ENSURE_PACKAGES) $(PROGRAM_GROUPS)
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -S . -B $(BUILD) -DVALKARO_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target valkaro-rechner
	$(BUILD)/valkaro-rechner

# ctest in a build folder, in a private session without an X server whose HOME is an empty
# folder there (tests/private-session): its last test, home_untouched, fails if any test left
# something in the home it ran with.
run_ctest = /usr/bin/python3 -B tests/private-session --no-x-server --home $(1)/test-home -- \
            ctest --test-dir $(1) --output-on-failure -j $(JOBS) $(2)

# Everything is installed first. Then all tests (the engine with the x87 arithmetic on x86),
# the engine tests again with the portable arithmetic under the sanitizers, the window and
# end-to-end tests again against the whole program under the sanitizers, and the fuzzers.
# make test-main runs only the first stage, make test-sanitizers only the two sanitizer runs.
test:
	@$(MAKE) test-main
	@$(MAKE) test-sanitizers
	@$(MAKE) fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

test-main:
	@$(ENSURE_PACKAGES) $(TEST_GROUPS)
	$(CONFIGURE) -S . -B $(BUILD) -DVALKARO_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	$(call run_ctest,$(BUILD))

test-sanitizers:
	@$(ENSURE_PACKAGES) $(TEST_GROUPS)
	@echo "== Sanitizer run: the engine tests with the portable arithmetic, under AddressSanitizer and UndefinedBehaviorSanitizer"
	$(CONFIGURE) -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVALKARO_ENGINE_ONLY=ON -DVALKARO_SANITIZE=ON -DVALKARO_ARITHMETIC=portable
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(call run_ctest,$(ASAN_BUILD))
	@echo "== Sanitizer run: the window and end-to-end tests and a short monkey, the whole program under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
	@$(MAKE) sanitized-gui
	$(call run_ctest,$(ASAN_GUI_BUILD),-L '^(ui|e2e|home)$$')
	@echo "== Sanitizer runs passed"

# The program, the window tests and the end-to-end tools built with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; the engine's own tests are left to $(ASAN_BUILD).
SANITIZED_GUI_TARGETS := valkaro-rechner valkaro-keys Form1Test Form2Test SystemMenuTest DisplayReadingTest \
                         TrayHostTest platform_assets_test platform_frame_test platform_beep_test \
                         platform_xft_dpi_test
sanitized-gui:
	@$(ENSURE_PACKAGES) $(TEST_GROUPS)
	$(CONFIGURE) -S . -B $(ASAN_GUI_BUILD) -DVALKARO_TESTS=ON -DVALKARO_SANITIZE=ON
	cmake --build $(ASAN_GUI_BUILD) -j $(JOBS) --target $(SANITIZED_GUI_TARGETS)

# The monkey (tests/harness/monkey_run.py) against the sanitized program: MONKEY_STEPS random
# actions (half beside an XEmbed tray, half beside a StatusNotifierItem host) from MONKEY_SEED
# (default: from the clock), each followed by its checks; a failure prints the seed and a
# shortened list of actions that reproduces it. MONKEY_TRACE=1 prints each action and its time.
MONKEY_STEPS ?= 3000
monkey: sanitized-gui
	env $$(cat $(ASAN_GUI_BUILD)/sanitizer-environment) PYTHONPATH=tests PYTHONDONTWRITEBYTECODE=1 \
	    MONKEY_STEPS=$(MONKEY_STEPS) $(if $(MONKEY_SEED),MONKEY_SEED=$(MONKEY_SEED)) MONKEY_KEEP_DIR=$(ASAN_GUI_BUILD) \
	    /usr/bin/python3 -m harness.monkey_run $(ASAN_GUI_BUILD)/valkaro-rechner $(ASAN_GUI_BUILD)/valkaro-keys

# The whole program for arm64, cross-built, and run under qemu-user: the engine tests and the
# key driver, then the window on a private Xvfb (tests/e2e/foreign-cpu-window); then the arm64
# Debian package (test-arm64-package). On a fresh machine this enables Debian's arm64
# architecture first. The arm64 pkg-config finds the arm64 Qt, libjpeg and libcanberra; Qt's
# code generators (moc, rcc, uic) are the host's.
test-arm64:
	@$(ENSURE_PACKAGES) "compiler and build tools=$(BUILD_PACKAGES)" \
	    "cross compiler and emulator=$(CROSS_PACKAGES)" \
	    "arm64 MPFR, GoogleTest, Qt 6, libjpeg, libcanberra, X11=$(ARM64_PACKAGES)" \
	    "a private X server and X tools for the window test=$(X_TEST_PACKAGES)"
	$(CONFIGURE) -S . -B $(ARM64_BUILD) --toolchain cmake/aarch64-linux-gnu.cmake \
	    -DPKG_CONFIG_EXECUTABLE=/usr/bin/aarch64-linux-gnu-pkg-config -DVALKARO_ENGINE_ONLY=OFF -DVALKARO_TESTS=ON
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	@echo "== arm64 run: the engine tests, the key driver and the window, portable arithmetic, under qemu-user"
	ctest --test-dir $(ARM64_BUILD) --output-on-failure -j $(JOBS)
	@echo "== arm64 Debian package: cross-built and checked"
	@$(MAKE) test-arm64-package

# The Windows program, cross-built with mingw-w64 into $(WINDOWS_BUILD)/ (cmake/x86_64-w64-mingw32.cmake):
# valkaro-rechner.exe, static, the key driver valkaro-keys.exe and the engine's tests, which
# CTest runs under Wine (tools/wine-run). libjpeg-turbo is built first from Debian's source
# package (tools/windows-libjpeg: fetched first, the one step that needs the network).
windows:
	@$(ENSURE_PACKAGES) $(WINDOWS_GROUPS)
	tools/windows-libjpeg --fetch $(WINDOWS_BUILD)/libjpeg
	JOBS=$(JOBS) tools/windows-libjpeg $(WINDOWS_BUILD)/libjpeg
	$(CONFIGURE) -S . -B $(WINDOWS_BUILD) --toolchain cmake/x86_64-w64-mingw32.cmake -DVALKARO_TESTS=ON
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Every test of the Windows build under Wine: the engine's, the key driver's, and the program
# itself in a Wine session beside a real tray, then its installer (tests/windows).
test-windows: windows
	@$(ENSURE_PACKAGES) "a private X server and X tools for the window tests=$(X_TEST_PACKAGES)" \
	    "a window manager and a tray host=openbox trayer" "the fonts the face is measured in (Liberation Sans for Arial, DejaVu Sans Mono)=fonts-liberation2 fonts-dejavu-core"
	@# The Wine prefix the tests run in is made first: CTest asks the test programs for their
	@# tests as it starts, and the first of them would otherwise wait for Wine's first start.
	tools/wine-run --prefix $(WINDOWS_BUILD)/wine-prefix cmd.exe /c exit
	$(call run_ctest,$(WINDOWS_BUILD))

# The installer valkaro-rechner-<version>-setup.exe (NSIS) and the portable archive
# valkaro-rechner-<version>-windows.zip, in $(WINDOWS_BUILD)/.
package-windows: windows
	cmake --build $(WINDOWS_BUILD) --target package-windows

# Start-up of the Windows program under Wine beside a bare Win32 window with the same 25 buttons,
# in the same rounds (medians, ratios), and the sizes of the .exe and the packages
# (bench/windows/run, under a private Xvfb).
.PHONY: bench-windows
bench-windows: package-windows
	@$(ENSURE_PACKAGES) "a private X server, the start-up timer's X library=xvfb libxcb1-dev"
	BUILD=$(WINDOWS_BUILD) bench/windows/run

# The calculator in whole desktop shells (tests/desktops): each shell started headless on its
# own X server, session bus and home, the same scenario in each (centred and on top, window menu
# and Info, task bar, tray and back, Beenden from the tray menu). Each shell runs on its own, so a
# failure names it and the others still run; it prints how long each took. A failure keeps the
# screen's picture and the shell's logs in $(BUILD)/desktops/NAME. Not part of make test: the shells
# are big. make test-desktops DESKTOP_SHELLS="xfce lxqt" runs only those.
DESKTOP_SHELLS ?=
DESKTOP_GROUPS := "a private X server and X tools=$(X_TEST_PACKAGES)" \
                  "D-Bus and accessibility for the desktop tests=dbus $(ACCESSIBILITY_PACKAGES)" \
                  $(foreach shell,$(or $(DESKTOP_SHELLS),$(DESKTOP_SHELL_NAMES)),"the desktop shell $(shell)=$(SHELL_PACKAGES.$(shell))")
test-desktops:
	@$(ENSURE_PACKAGES) $(PROGRAM_GROUPS) $(UNIT_TEST_GROUPS) $(DESKTOP_GROUPS)
	$(CONFIGURE) -S . -B $(BUILD) -DVALKARO_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target valkaro-rechner
	tests/desktops/run-all $(BUILD) $(DESKTOP_SHELLS)

bench: build
	$(BUILD)/bench/engine_bench

# The libFuzzer targets (tests/fuzz), each for FUZZ_SECONDS: make fuzz FUZZ_SECONDS=600
fuzz: fuzz-build
	tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Which lines and branches of the engine the fuzzers' corpora (from make fuzz) reach: each
# corpus replayed once in a build with source-based coverage.
fuzz-coverage: fuzz-build
	$(CONFIGURE) -S . -B $(FUZZ_BUILD)-coverage -DCMAKE_CXX_COMPILER=clang++ -DVALKARO_ENGINE_ONLY=ON -DVALKARO_TESTS=OFF -DVALKARO_FUZZ=ON -DVALKARO_FUZZ_COVERAGE=ON
	cmake --build $(FUZZ_BUILD)-coverage -j $(JOBS) --target fuzz_keys fuzz_parse
	tools/fuzz-coverage $(FUZZ_BUILD)-coverage $(FUZZ_BUILD)/corpus

fuzz-build:
	@$(ENSURE_PACKAGES) $(PROGRAM_GROUPS) $(FUZZ_GROUPS)
	$(CONFIGURE) -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DVALKARO_ENGINE_ONLY=ON -DVALKARO_TESTS=OFF -DVALKARO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Start-up of the calculator beside a bare Qt window with the same 25 buttons, xcalc and
# galculator, under a private Xvfb (bench/startup/run): time to map and to the drawn window, CPU
# time to map, resident memory; prints medians, ratios and the targets. BASELINE=path adds an
# earlier build of ours to the same rounds.
# `make build` builds its timer (bench/startup); the script compiles it itself if missing.
STARTUP_BENCH_PACKAGES := xvfb x11-apps xfonts-base galculator dbus libxcb1-dev util-linux python3-pytest python3-xlib python3-dbus

.PHONY: bench-startup
bench-startup: build
	@$(ENSURE_PACKAGES) $(STARTUP_BENCH_PACKAGES)
	BUILD=$(BUILD) bench/startup/run

# How often the calculator wakes up while it waits (shown, minimized, hidden in either kind of
# tray), beside a bare Qt window, under openbox on a private Xvfb (bench/idle/idle.py): context
# switches per minute, medians of ROUNDS (3) of SECONDS_PER_STATE (60).
.PHONY: bench-idle
bench-idle: build
	@$(ENSURE_PACKAGES) "a private X server and X tools=$(X_TEST_PACKAGES)" "window manager, trays, D-Bus=$(DESKTOP_TEST_PACKAGES)"
	BUILD=$(BUILD) /usr/bin/python3 -B bench/idle/idle.py

# The calculator's resident memory over TRIPS (100) trips into the notification area and back,
# beside an X tray and beside a StatusNotifierItem host (bench/tray-memory/tray_memory.py).
.PHONY: bench-tray-memory
bench-tray-memory: build
	@$(ENSURE_PACKAGES) "a private X server and X tools=$(X_TEST_PACKAGES)" "window manager, trays, D-Bus=$(DESKTOP_TEST_PACKAGES)"
	BUILD=$(BUILD) /usr/bin/python3 -B bench/tray-memory/tray_memory.py

# The Debian package, built from debian/ by dpkg-buildpackage in a copy of the sources
# (tools/build-deb), as any user: $(BUILD)/valkaro-rechner_<version>_<arch>.deb, beside it the debug
# symbols' package, the .buildinfo and the .changes. The build runs the engine's tests unless
# DEB_BUILD_OPTIONS=nocheck. make package ARCH=arm64 cross-builds the arm64 package (profiles
# cross and nocheck) with Debian's cross compilers and the arm64 libraries through multiarch.
NATIVE_ARCH := $(shell dpkg --print-architecture)
ARCH := $(NATIVE_ARCH)
DEB_TOOL_PACKAGES := build-essential debhelper dpkg-dev
# debian/control's Build-Depends, those for the program and those for its tests.
DEB_PROGRAM_DEPENDS := cmake pkgconf qt6-base-dev qt6-base-private-dev libjpeg62-turbo-dev libcanberra-dev libmpfr-dev libxcb1-dev
DEB_TEST_DEPENDS := libgtest-dev
ifeq ($(ARCH),$(NATIVE_ARCH))
DEB_GROUPS := "Debian's package build tools=$(DEB_TOOL_PACKAGES)" \
              "the package's Build-Depends=$(DEB_PROGRAM_DEPENDS) $(DEB_TEST_DEPENDS)"
else
DEB_GROUPS := "Debian's package build tools and cross compilers for $(ARCH)=$(DEB_TOOL_PACKAGES) crossbuild-essential-$(ARCH)" \
              "the package's Build-Depends, cmake for this machine and the rest for $(ARCH)=cmake $(addsuffix :$(ARCH),$(filter-out cmake,$(DEB_PROGRAM_DEPENDS)))"
endif

.PHONY: package
package:
	@$(ENSURE_PACKAGES) $(DEB_GROUPS)
	JOBS=$(JOBS) tools/build-deb --arch $(ARCH) $(BUILD)

# The arm64 package, cross-built by make package ARCH=arm64, checked as the native one is in
# make test: lintian, hardening, fields, Depends from dpkg-shlibdeps (MPFR's among them), files.
.PHONY: test-arm64-package
test-arm64-package:
	@$(MAKE) package ARCH=arm64
	@$(ENSURE_PACKAGES) "checks of the Debian package=$(PACKAGE_TEST_PACKAGES)"
	tests/package/deb-test $(BUILD) arm64 example.valkaro.Rechner

# The README's pictures, taken from the real program under a private Xvfb; then, in each desktop
# shell of make test-desktops, the calculator beside its tray icon (docs/desktops/debian-N/NAME.png,
# N the release they were taken on: make screenshots DEBIAN=13 brings Debian 13's back from its root).
SCREENSHOT_PACKAGES := xvfb python3-xlib python3-dbus

.PHONY: screenshots
screenshots: build
	@$(ENSURE_PACKAGES) $(SCREENSHOT_PACKAGES)
	tools/make-screenshots $(BUILD)/valkaro-rechner
	@$(ENSURE_PACKAGES) $(DESKTOP_GROUPS)
	tests/desktops/run-all $(BUILD) --screenshots docs/desktops/debian-$(DEBIAN_RELEASE) $(DESKTOP_SHELLS)

# The roots of other Debian releases (build/debian-N, from make ... DEBIAN=N) stay: they took
# minutes and a download to make. The README says how to remove them.
clean:
	[ ! -d $(BUILD) ] || find $(BUILD) -mindepth 1 -maxdepth 1 ! -name 'debian-[0-9]*' ! -name 'debian-unstable*' -exec rm -rf {} +
	rm -rf $(ASAN_BUILD) $(ASAN_GUI_BUILD) $(FUZZ_BUILD) $(FUZZ_BUILD)-coverage $(ARM64_BUILD) $(WINDOWS_BUILD)

endif
