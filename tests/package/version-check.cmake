# The version is written once, in the project (the top CMakeLists.txt); the program and the
# manual pages take it from there. Two files must repeat it, being histories: the top entry of
# debian/changelog, which gives the package its version, and the newest release of the
# AppStream data. This fails, saying which, when either names another version.
#   cmake -DVERSION=V -DCHANGELOG=FILE -DMETAINFO=FILE -P version-check.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT VERSION OR NOT CHANGELOG OR NOT METAINFO)
  message(FATAL_ERROR "usage: cmake -DVERSION=V -DCHANGELOG=FILE -DMETAINFO=FILE -P version-check.cmake")
endif()

set(problems)

# "valkaro-rechner (1.01) unstable; urgency=medium". An epoch ("1:") or a Debian revision
# ("-1") would stand around the version of the program itself.
file(STRINGS "${CHANGELOG}" top LIMIT_COUNT 1)
if(NOT top MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
  message(FATAL_ERROR "version: ${CHANGELOG} does not start with an entry line: ${top}")
endif()
string(REGEX REPLACE "^[0-9]+:" "" changelog "${CMAKE_MATCH_1}")
string(REGEX REPLACE "-[^-]*$" "" changelog "${changelog}")
if(NOT changelog STREQUAL VERSION)
  list(APPEND problems "the top entry of ${CHANGELOG} is version ${changelog}")
endif()

# The releases are listed newest first.
file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release [^>]*version=\"([^\"]+)\"")
  message(FATAL_ERROR "version: ${METAINFO} lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND problems "the newest release in ${METAINFO} is version ${CMAKE_MATCH_1}")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "version: the project's version is ${VERSION}, but\n  ${text}")
endif()
message(STATUS "version: ${VERSION} in the project, debian/changelog and the AppStream data")
