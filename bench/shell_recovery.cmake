# The recovery copies: the write of a 10,000-widget page's copy, and how
# often copies are written while the user types into a dialog and drags.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  qv_bench(shell_recovery_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_recovery_bench.cpp LIBS shell Qt6::Test)
  target_compile_definitions(shell_recovery_bench PRIVATE QV_PROGRAM_DIR="${QV_PROGRAM_DIR}")
endif()
