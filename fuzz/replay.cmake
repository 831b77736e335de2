# The fuzz targets in the test build: each target's entry function linked with
# a driver of our own (replay_main.cpp) instead of libFuzzer, and one test per
# target that feeds it every seed of fuzz/seeds/<name>/. Every target then
# builds with the usual compiler, warnings and sanitizers, and its seeds run
# with the tests. Fuzzing itself stays with fuzz/CMakeLists.txt (clang,
# scripts/fuzz.sh).
set(QV_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# The driver is compiled once and linked into every target.
add_library(qv_fuzz_replay_main OBJECT ${QV_FUZZ_DIR}/replay_main.cpp)
target_link_libraries(qv_fuzz_replay_main PRIVATE qv_warnings)

# Same signature as the libFuzzer build's: the libraries the target links.
function(qv_fuzz name)
  set(target fuzz_replay_${name})
  add_executable(${target} ${QV_FUZZ_DIR}/${name}.cpp $<TARGET_OBJECTS:qv_fuzz_replay_main>)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN} qv_warnings)
  set(seeds ${QV_FUZZ_DIR}/seeds/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "fuzz target ${name} has no seed folder fuzz/seeds/${name}")
  endif()
  add_test(NAME fuzz_replay.${name} COMMAND ${target} ${seeds})
  set_tests_properties(fuzz_replay.${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=;LANG=C.UTF-8" TIMEOUT 120)
endfunction()

file(GLOB qv_fuzz_lists CONFIGURE_DEPENDS ${QV_FUZZ_DIR}/*.cmake)
list(REMOVE_ITEM qv_fuzz_lists ${CMAKE_CURRENT_LIST_FILE})
foreach(f ${qv_fuzz_lists})
  include(${f})
endforeach()
