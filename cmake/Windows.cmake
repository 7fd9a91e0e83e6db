# The Windows program (windows/) and what a Windows user gets with it: the version resource,
# the application manifest and icon, the installer and the portable archive (packaging/windows),
# and the tests under Wine (tests/windows).
find_package(JPEG REQUIRED)
if(EXISTS ${PROJECT_SOURCE_DIR}/windows/CMakeLists.txt)
  add_subdirectory(windows)
endif()
# The packages, and the stripped program they hold (the tests compare what was installed).
set(VALKARO_SETUP ${CMAKE_BINARY_DIR}/valkaro-rechner-${PROJECT_VERSION}-setup.exe)
set(VALKARO_PORTABLE_ZIP ${CMAKE_BINARY_DIR}/valkaro-rechner-${PROJECT_VERSION}-windows.zip)
set(VALKARO_PACKAGED_EXE ${CMAKE_BINARY_DIR}/packaging/windows/package/valkaro-rechner.exe)
if(TARGET valkaro-rechner)
  add_subdirectory(packaging/windows)
endif()
if(VALKARO_TESTS AND NOT VALKARO_ENGINE_TESTS_ONLY)
  add_subdirectory(tests/windows)
  add_subdirectory(bench/windows)
endif()
