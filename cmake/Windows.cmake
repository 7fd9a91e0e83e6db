# The Windows program (windows/) and what a Windows user gets with it: the version resource,
# the application manifest and icon, the installer and the portable archive (packaging/windows),
# and the tests under Wine (tests/windows).
find_package(JPEG REQUIRED)
if(EXISTS ${PROJECT_SOURCE_DIR}/windows/CMakeLists.txt)
  add_subdirectory(windows)
endif()
if(TARGET valkaro-rechner)
  add_subdirectory(packaging/windows)
endif()
if(VALKARO_TESTS AND NOT VALKARO_ENGINE_TESTS_ONLY)
  add_subdirectory(tests/windows)
endif()
