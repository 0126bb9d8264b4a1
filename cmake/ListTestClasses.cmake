# cmake -DEXE=<test executable> -DOUT=<file> -P ListTestClasses.cmake
# Writes the test classes EXE registers, one a line; the file is only touched when it changes.
execute_process(COMMAND ${EXE} --list-classes
    OUTPUT_VARIABLE classes RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} --list-classes failed (${rc})")
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "${classes}")
