# Renders one manual page with man and with groff, all warnings on; any warning fails.
# Usage: cmake -DPAGE=FILE -P RenderPage.cmake
if(NOT PAGE)
  message(FATAL_ERROR "no page given: -DPAGE=FILE")
endif()
execute_process(COMMAND man --warnings -l ${PAGE}
                RESULT_VARIABLE ManStatus OUTPUT_QUIET ERROR_VARIABLE ManWarnings)
execute_process(COMMAND groff -man -ww -z ${PAGE}
                RESULT_VARIABLE GroffStatus OUTPUT_VARIABLE GroffOutput ERROR_VARIABLE GroffWarnings)
if(NOT ManStatus EQUAL 0 OR NOT GroffStatus EQUAL 0 OR ManWarnings OR GroffOutput OR GroffWarnings)
  message(FATAL_ERROR "${PAGE} does not render cleanly (man ${ManStatus}, groff ${GroffStatus}):\n"
                      "${ManWarnings}${GroffOutput}${GroffWarnings}")
endif()
