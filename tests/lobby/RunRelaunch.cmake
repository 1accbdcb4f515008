# Runs driver scripts (SCRIPTS, "|"-separated) one after another as successive launches sharing
# one data directory, and checks that the lines of EXPECT appear in their combined output, in
# order. SEED, when given, seeds every launch.
set(seed_args "")
if(DEFINED SEED)
  set(seed_args --seed ${SEED})
endif()
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(out "")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  execute_process(COMMAND ${DRIVE} ${seed_args} --data-dir ${DATA_DIR} ${script}
    OUTPUT_VARIABLE one ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "keno-drive exited with ${rc} on ${script}\n${one}\n${err}")
  endif()
  string(APPEND out "${one}")
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../ExpectInOrder.cmake)
expect_in_order("${out}" ${EXPECT})
