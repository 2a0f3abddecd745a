# The layers of the source tree, checked: a file includes headers of its own folder and of the
# folders below it only, and nothing outside platform/ includes a C or system header (a host
# header: ncurses, termios, POSIX files). docs/architecture.md draws the same order.
#
#   cmake -DSOURCE_DIR=<tree> -P IncludeLayers.cmake
#
# Every folder that holds sources must have its place here; tests/ and bench/ stand above all
# and are not checked.

cmake_minimum_required(VERSION 3.25)

# Each folder with the folders right below it; a folder may use everything below those too.
set(Below_platform "")
set(Below_platform/terminal platform)
set(Below_platform/headless platform)
set(Below_platform/pdf platform)
set(Below_textio platform)
set(Below_screen textio)
set(Below_state screen)
set(Below_helpfile state)
set(Below_dialogue helpfile)
set(Below_output dialogue)
set(Below_menu output)
set(Below_shell menu)
set(Below_check helpfile)
set(Below_export check)
set(Below_lsp check)
set(Below_apps shell export lsp platform/terminal platform/pdf)
set(Folders platform platform/terminal platform/headless platform/pdf textio screen state helpfile dialogue output menu shell
            check export lsp apps)
set(Unchecked tests bench build docs examples packaging scripts)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Allowed_<folder>: the folder itself and every folder below it.
foreach(Folder IN LISTS Folders)
  set(Reached ${Folder})
  set(Open ${Below_${Folder}})
  while(Open)
    list(POP_FRONT Open Next)
    if(NOT Next IN_LIST Reached)
      list(APPEND Reached ${Next})
      list(APPEND Open ${Below_${Next}})
    endif()
  endwhile()
  set(Allowed_${Folder} ${Reached})
endforeach()

# The sources of every folder but the unchecked ones (and build trees, build-*).
set(Sources "")
file(GLOB Tops LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(Top IN LISTS Tops)
  if(IS_DIRECTORY ${SOURCE_DIR}/${Top} AND NOT Top IN_LIST Unchecked AND NOT Top MATCHES "^(\\.|build-)")
    file(GLOB_RECURSE Found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${Top}/*.h ${SOURCE_DIR}/${Top}/*.cpp)
    list(APPEND Sources ${Found})
  endif()
endforeach()

set(Faults "")
foreach(Source IN LISTS Sources)
  get_filename_component(Folder ${Source} DIRECTORY)
  if(NOT Folder IN_LIST Folders)
    list(APPEND Faults "${Source}: the folder \"${Folder}\" has no place in the layers")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${Source} Includes REGEX "^[ \t]*#[ \t]*include")
  foreach(Include IN LISTS Includes)
    if(Include MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      get_filename_component(Used "${CMAKE_MATCH_1}" DIRECTORY)
      if(Used STREQUAL "")
        set(Used ${Folder})
      endif()
      if(NOT Used IN_LIST Allowed_${Folder})
        list(APPEND Faults "${Source}: includes \"${CMAKE_MATCH_1}\", but ${Used}/ is not below ${Folder}/")
      endif()
    elseif(NOT Folder MATCHES "^platform" AND Include MATCHES "#[ \t]*include[ \t]*<([^>]+\\.h)>")
      list(APPEND Faults "${Source}: includes <${CMAKE_MATCH_1}>, a host header, outside platform/")
    endif()
  endforeach()
endforeach()

if(Faults)
  foreach(Fault IN LISTS Faults)
    message("${Fault}")
  endforeach()
  list(LENGTH Faults Count)
  message(FATAL_ERROR "${Count} of the includes or folders above break the layers that docs/architecture.md draws")
endif()
