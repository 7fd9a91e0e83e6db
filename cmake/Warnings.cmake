# The warnings every target of ours is built with. Each target links valkaro_warnings
# (PRIVATE); at the end of the configure step, a target that does not is named and stops it.
add_library(valkaro_warnings INTERFACE)
target_compile_options(valkaro_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wconversion>)

function(valkaro_targets_without_warnings directory out)
  set(missing "")
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # qt_add_resources compiles the pictures in a target of Qt's making, from generated code.
    get_target_property(qt_resource ${target} _qt_resource_name)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       AND NOT qt_resource)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT valkaro_warnings IN_LIST links)
        list(APPEND missing ${target})
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  # Sources built from outside the tree (GoogleTest's, in the Windows build) keep their own flags.
  list(FILTER subdirectories INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/")
  foreach(subdirectory IN LISTS subdirectories)
    valkaro_targets_without_warnings(${subdirectory} more)
    list(APPEND missing ${more})
  endforeach()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

function(valkaro_check_warnings)
  valkaro_targets_without_warnings(${PROJECT_SOURCE_DIR} missing)
  if(missing)
    list(JOIN missing ", " names)
    message(FATAL_ERROR "These targets do not link valkaro_warnings: ${names}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL valkaro_check_warnings)
