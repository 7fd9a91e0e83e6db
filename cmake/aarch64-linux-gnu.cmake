# Cross build for arm64 with Debian's cross compiler; the arm64 libraries come from Debian's
# multiarch packages (libmpfr-dev:arm64, libgtest-dev:arm64, qt6-base-dev:arm64, ...), found
# through -DPKG_CONFIG_EXECUTABLE=/usr/bin/aarch64-linux-gnu-pkg-config (the host's pkg-config
# would find the host's). The engine tests and the key driver run under qemu-user with the
# cross toolchain's C library as the emulated root; the window test runs the emulator without
# it (tests/e2e/CMakeLists.txt says why).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
