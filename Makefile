# The entry points: make run, make test, make bench. Each installs the Debian packages it
# needs when they are missing (see tools/ensure-packages).

BUILD := build
ASAN_BUILD := build-asan
JOBS := $(shell nproc)

ENGINE_PACKAGES := cmake g++ make pkg-config libgtest-dev libbenchmark-dev
GUI_PACKAGES := qt6-base-dev libjpeg62-turbo-dev fonts-liberation2 fonts-dejavu-core libcanberra-dev libx11-dev
TEST_PACKAGES := xvfb xauth xdotool x11-utils binutils desktop-file-utils appstream dpkg-dev file \
                 pulseaudio pulseaudio-utils libcanberra-pulse weston qt6-wayland \
                 trayer xclip x11-xserver-utils openbox wmctrl dbus dbus-x11 libglib2.0-bin \
                 haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils at-spi2-core python3-pyatspi

.PHONY: all build run test bench deps test-deps clean

all: build

deps:
	@tools/ensure-packages $(ENGINE_PACKAGES) $(GUI_PACKAGES)

test-deps:
	@tools/ensure-packages $(TEST_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/valkaro-rechner

test: build test-deps
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVALKARO_ENGINE_ONLY=ON -DVALKARO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/engine_bench

# Start-up of the calculator beside a bare Qt window with the same 25 buttons, xcalc and
# galculator, under a private Xvfb (bench/startup/run): time to map and to the drawn window, CPU
# time to map, resident memory; prints medians, ratios and the targets. BASELINE=path adds an
# earlier build of ours to the same rounds.
# `make build` builds its timer (bench/startup); the script compiles it itself if missing.
STARTUP_BENCH_PACKAGES := xvfb xauth x11-apps xfonts-base galculator dbus libxcb1-dev util-linux

.PHONY: bench-startup
bench-startup: build
	@tools/ensure-packages $(STARTUP_BENCH_PACKAGES)
	BUILD=$(BUILD) bench/startup/run

# The Debian package, made by CPack: $(BUILD)/valkaro-rechner_<version>_<arch>.deb
PACKAGE_PACKAGES := dpkg-dev file

.PHONY: package
package: build
	@tools/ensure-packages $(PACKAGE_PACKAGES)
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)

# The README's pictures, taken from the real program under a private Xvfb.
SCREENSHOT_PACKAGES := xvfb xauth xdotool x11-apps x11-utils netpbm

.PHONY: screenshots
screenshots: build
	@tools/ensure-packages $(SCREENSHOT_PACKAGES)
	tools/make-screenshots $(BUILD)/valkaro-rechner

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
