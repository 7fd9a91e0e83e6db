# Cross build for arm64 with Debian's cross compiler; the arm64 libraries come from Debian's
# multiarch packages (libmpfr-dev:arm64, libgtest-dev:arm64). Tests run under qemu-user, with
# the cross toolchain's C library as the emulated root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
