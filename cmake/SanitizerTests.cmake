# Tests of a sanitized build (VALKARO_SANITIZE) fail on any sanitizer report: the first fault
# ends the program with a stack, leaks fail it at exit. LeakSanitizer leaves out only the
# one-time allocations of the system libraries listed, with their reasons, in
# tests/sanitizers/lsan.supp.
#
# From Qt 6.5 on, Qt's platform services ask the desktop portal at start whether it can pick
# colours, and the watcher of that call has no owner: a program that ends before the answer
# leaves it behind, with its private data allocated inside QtCore, where no suppression can
# name it alone. The private sessions have no portal, and outside a sandbox Qt opens links
# without one, so Qt is told not to ask (QT_NO_XDG_DESKTOP_PORTAL).
set(VALKARO_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
    "QT_NO_XDG_DESKTOP_PORTAL=1")

# The same settings for runs outside CTest (make monkey): NAME=VALUE lines for env(1).
if(VALKARO_SANITIZE)
  list(JOIN VALKARO_SANITIZER_ENVIRONMENT "\n" lines)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-environment "${lines}\n")
endif()

# Gives every test of the calling directory the sanitizers' settings; nothing without VALKARO_SANITIZE.
function(valkaro_sanitize_tests)
  if(NOT VALKARO_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${VALKARO_SANITIZER_ENVIRONMENT})
  endforeach()
endfunction()
