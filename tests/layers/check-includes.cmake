# Which folder of the program may include which, and a scan that holds every file to it:
#   cmake -DSOURCE_DIR=DIR -P check-includes.cmake
# Reads every #include "..." of the sources under DIR, finds the folder the included file is in
# (the including file's own folder first, then DIR, then the folders below by the file's name,
# as the compiler's include paths do), and fails, naming each file and include, when a file
# includes from a folder its own folder may not use, when a file sits in a folder the table
# does not name, or when an include cannot be found. The table itself must have no circle.

# Each entry: a folder, then after the colon the folders its files may include besides their
# own. The arrows run one way only: engine, face <- platform <- ui <- app. The face (layouts,
# texts, font roles, settings) is plain data that any front end reads; of platform/ only the
# drawing uses it, for the font roles. Inside platform/ the frame and the controls may use the
# drawing (fonts, pictures), the frame also the desktop services (the window's state as the
# window manager has it); the desktop services stand alone.
set(layers
  "engine:"
  "face:"
  "platform/drawing:face"
  "platform/desktop:"
  "platform/controls:platform/drawing"
  "platform/frame:platform/drawing,platform/desktop"
  "ui:engine,face,platform/drawing,platform/desktop,platform/controls,platform/frame"
  "app:ui,engine,face,platform/drawing,platform/desktop,platform/controls,platform/frame"
  "tools:engine"
  "bench:engine"
  "bench/startup:"
)
# Where the program's sources live; every folder under these must be in the table.
set(roots engine face platform ui app tools bench)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -P check-includes.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(folders)
foreach(entry IN LISTS layers)
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} folder)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${entry}" ${after} -1 uses)
  string(REPLACE "," ";" uses "${uses}")
  list(APPEND folders "${folder}")
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(uses_${id} ${uses})
endforeach()

# The table: every folder used is in it, and no circle (folders are taken away once all they
# use is gone; a circle leaves some behind).
set(left ${folders})
while(left)
  set(blocked)
  foreach(folder IN LISTS left)
    string(MAKE_C_IDENTIFIER "${folder}" id)
    foreach(used IN LISTS uses_${id})
      if(NOT used IN_LIST folders)
        message(FATAL_ERROR "layers: ${folder} uses ${used}, which is not in the table")
      endif()
      if(used IN_LIST left)
        list(APPEND blocked "${folder}")
        break()
      endif()
    endforeach()
  endforeach()
  if(blocked STREQUAL left)
    list(JOIN left ", " waiting)
    message(FATAL_ERROR "layers: the table has a circle; these folders wait on it: ${waiting}")
  endif()
  set(left ${blocked})
endwhile()

set(problems)
set(patterns)
foreach(root IN LISTS roots)
  list(APPEND patterns "${SOURCE_DIR}/${root}/*.cpp" "${SOURCE_DIR}/${root}/*.h" "${SOURCE_DIR}/${root}/*.h.in")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${patterns})
list(SORT files)

foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  if(NOT dir IN_LIST folders)
    list(APPEND problems "${file}: its folder ${dir} is not in the table of tests/layers/check-includes.cmake")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${dir}" id)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    # moc's output for the file's own classes, made beside it in the build folder.
    get_filename_component(stem "${file}" NAME_WE)
    if(included STREQUAL "${stem}.moc")
      continue()
    endif()
    # The folder the included file is in; a generated header counts where its .in file is.
    set(found)
    if(EXISTS "${SOURCE_DIR}/${dir}/${included}" OR EXISTS "${SOURCE_DIR}/${dir}/${included}.in")
      cmake_path(SET path NORMALIZE "${dir}/${included}")
      cmake_path(GET path PARENT_PATH found)
    elseif(EXISTS "${SOURCE_DIR}/${included}")
      cmake_path(SET path NORMALIZE "${included}")
      cmake_path(GET path PARENT_PATH found)
    else()
      foreach(folder IN LISTS folders)
        if(EXISTS "${SOURCE_DIR}/${folder}/${included}" OR EXISTS "${SOURCE_DIR}/${folder}/${included}.in")
          list(APPEND found "${folder}")
        endif()
      endforeach()
      list(LENGTH found count)
      if(count GREATER 1)
        list(APPEND problems "${file} includes \"${included}\", which is in more than one folder: ${found}")
        continue()
      endif()
    endif()
    if(NOT found)
      list(APPEND problems "${file} includes \"${included}\", which is in none of the folders")
    elseif(NOT found STREQUAL dir AND NOT found IN_LIST uses_${id})
      string(REPLACE ";" ", " may "${uses_${id}}")
      if(may)
        set(may "only its own folder and ${may}")
      else()
        set(may "only its own folder")
      endif()
      list(APPEND problems "${file} includes \"${included}\" from ${found}, but ${dir} may use ${may}")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "layers: includes against the table:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "layers: ${count} files, every include within its folder's table")
