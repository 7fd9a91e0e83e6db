# Cross build for 64-bit Windows with Debian's mingw-w64 (the -posix compilers: GoogleTest's
# threads need the C++ thread library that only they have). Everything is linked statically,
# so the program needs no DLL beside it. The tests run under Wine (tools/wine-run); libjpeg-turbo
# comes from Debian's source package, cross-built into the build folder (tools/windows-libjpeg),
# and is found through CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH source_dir)
set(CMAKE_CROSSCOMPILING_EMULATOR ${source_dir}/tools/wine-run --prefix ${CMAKE_BINARY_DIR}/wine-prefix)
# The test list is read from each test program when CTest runs it, under Wine, rather than at
# build time, so a build needs no Wine session.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# libjpeg-turbo, static, as tools/windows-libjpeg builds it for this build folder.
set(VALKARO_WINDOWS_LIBJPEG ${CMAKE_BINARY_DIR}/libjpeg/install CACHE PATH "libjpeg-turbo built for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH ${VALKARO_WINDOWS_LIBJPEG})
