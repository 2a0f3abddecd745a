# The layers of the source tree, held by the build: every compile checks the headers the compiler
# opened (CheckedCompile.sh), and orvex_check_calls checks the calls between the built objects
# (CheckCalls.sh). A file may use its own folder and the folders below it; only platform/ may
# include a host header. docs/architecture.md draws the same table.

# Each folder with the folders right below it; what those reach is below it too.
set(Below_platform "")
set(Below_platform/terminal platform)
set(Below_platform/headless platform)
set(Below_platform/pdf platform)
set(Below_textio platform)
set(Below_screen platform)
set(Below_state textio)
set(Below_helpfile state)
set(Below_dialogue screen state)
set(Below_output dialogue helpfile)
set(Below_menu output)
set(Below_shell menu)
set(Below_check helpfile)
set(Below_export check)
set(Below_lsp check)
set(Below_apps shell export lsp platform/terminal platform/pdf)
set(OrvexLayers platform platform/terminal platform/headless platform/pdf textio screen state helpfile dialogue
                output menu shell check export lsp apps)
# Folders above every layer, never checked themselves.
set(OrvexAboveLayers tests bench)

# Host headers allowed outside platform/; the TEMPORARY ones go when their code moves into platform/.
# lsp/ reads and writes its messages' JSON with nlohmann-json, the JSON library from Debian chosen
# for it (header-only: nothing of the host in it).
set(HostAllowed_lsp json.hpp)
# TEMPORARY: demo-to-utf8 reads and writes its files through <fstream> and tells through <iostream>.
set(HostAllowed_apps fstream iostream)

# The C++ standard headers that never reach the host (no files, streams of the process, signals,
# threads, clocks or environment); every other header outside our tree is a host header.
set(OrvexPortableHeaders
    algorithm any array atomic bit bitset cassert cctype cfloat charconv cinttypes climits cmath compare complex
    concepts cstdarg cstddef cstdint cstring deque exception expected format forward_list functional
    initializer_list iomanip ios iosfwd istream iterator limits list map memory memory_resource new numbers
    numeric optional ostream queue ranges ratio set source_location span sstream stack stdexcept string
    string_view system_error tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
    variant vector version)

# The table as the checks read it: one line per folder with everything it may use.
set(OrvexLayerTable ${CMAKE_BINARY_DIR}/layers/table)
set(Lines "root ${CMAKE_SOURCE_DIR}\nbuild ${CMAKE_BINARY_DIR}\n")
foreach(Folder IN LISTS OrvexLayers)
  set(Reached ${Folder})
  set(Open ${Below_${Folder}})
  while(Open)
    list(POP_FRONT Open Next)
    if(NOT Next IN_LIST OrvexLayers)
      message(FATAL_ERROR "tests/layers/Layers.cmake: ${Folder}/ stands on ${Next}/, which is not a layer")
    endif()
    if(NOT Next IN_LIST Reached)
      list(APPEND Reached ${Next})
      list(APPEND Open ${Below_${Next}})
    endif()
  endwhile()
  list(JOIN Reached " " Reached)
  list(JOIN HostAllowed_${Folder} " " Hosts)
  string(APPEND Lines "layer ${Folder} ${Reached}\nhost ${Folder} ${Hosts}\n")
endforeach()
foreach(Folder IN LISTS OrvexAboveLayers)
  string(APPEND Lines "above ${Folder}\n")
endforeach()
list(JOIN OrvexPortableHeaders " " Portable)
string(APPEND Lines "portable ${Portable}\n")
file(CONFIGURE OUTPUT ${OrvexLayerTable} CONTENT "${Lines}")

# Every compile of the build goes through the include check; compiles outside the layers (tests,
# bench, sources from elsewhere) pass straight through.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE
             "bash ${CMAKE_CURRENT_LIST_DIR}/CheckedCompile.sh ${OrvexLayerTable}")

# orvex_check_calls(LIBRARY...): after the libraries are built, no object calls a function or uses
# a variable that only a folder above its own defines, include or not.
function(orvex_check_calls)
  set(Objects "")
  foreach(Library IN LISTS ARGN)
    list(APPEND Objects $<TARGET_OBJECTS:${Library}>)
  endforeach()
  set(Stamp ${CMAKE_BINARY_DIR}/layers/calls.checked)
  add_custom_command(OUTPUT ${Stamp}
                     COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckCalls.sh ${OrvexLayerTable} ${CMAKE_NM}
                             "${Objects}"
                     COMMAND ${CMAKE_COMMAND} -E touch ${Stamp}
                     DEPENDS ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckCalls.sh ${OrvexLayerTable}
                     COMMAND_EXPAND_LISTS VERBATIM
                     COMMENT "Checking the calls between the layers")
  add_custom_target(orvex_layers ALL DEPENDS ${Stamp})
endfunction()
