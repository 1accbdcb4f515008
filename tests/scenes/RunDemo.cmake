# Runs one driver script and checks its output against the script's .expect file: the driver
# must exit 0, and every expected line must appear in the output, in order (other lines may
# come between them). The seed is taken from a "# seed: N" line of the script, 1 otherwise.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(expect_file ${dir}/${name}.expect)

set(seed 1)
file(STRINGS ${SCRIPT} seed_line REGEX "^# seed: [0-9]+$")
if(seed_line)
  string(REGEX REPLACE "^# seed: ([0-9]+)$" "\\1" seed "${seed_line}")
endif()

execute_process(COMMAND ${DRIVE} --seed ${seed} ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keno-drive exited with ${rc}\n${out}\n${err}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../ExpectInOrder.cmake)
expect_in_order("${out}" ${expect_file})
message(STATUS "${name}: all expected lines seen")
