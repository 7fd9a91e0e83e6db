# The tests that drive the real program are Python files run by pytest (tests/harness holds what
# they share). Debian's own interpreter runs them, with its python3-pytest, python3-xlib,
# python3-dbus and python3-pyatspi: a Python found first on PATH may lack those modules.
set(VALKARO_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python 3 that runs the end-to-end tests")

# valkaro_pytest(NAME FILE [TIMEOUT SECONDS] [ENVIRONMENT NAME=VALUE...]): the pytest file FILE
# as the CTest test NAME, against this build's program. Nothing is written into the source tree
# (no cache, no bytecode); a failure keeps its logs and the screen's picture in
# test-failures/NAME of the build folder. Exit status 77, all tests skipped because a desktop
# part is not installed, shows as skipped.
function(valkaro_pytest name file)
  cmake_parse_arguments(arg "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  add_test(NAME ${name}
           COMMAND ${VALKARO_PYTHON} -m pytest -p no:cacheprovider -c ${PROJECT_SOURCE_DIR}/tests/pytest.ini
                   ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77
      ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;VALKARO_PROGRAM=$<TARGET_FILE:valkaro-rechner>;E2E_KEEP_DIR=${CMAKE_BINARY_DIR}/test-failures/${name};${arg_ENVIRONMENT}")
endfunction()
