# Writes a demo help file in UTF-8 for installing: the same text, as today's editors show it.
#   cmake -DICONV=<iconv> -DINPUT=<code page 437 file> -DOUTPUT=<UTF-8 file> -P ToUtf8.cmake
execute_process(COMMAND ${ICONV} -f CP437 -t UTF-8 INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.new
                RESULT_VARIABLE Result)
if(NOT Result EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "iconv could not convert ${INPUT} from code page 437 to UTF-8")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
