# Start-up of the main program: from the application object to the first
# painted main window with the sample page, offscreen.
if(TARGET shell)
  qv_bench(shell_startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_startup_bench.cpp LIBS shell)
  target_compile_definitions(shell_startup_bench PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_PROGRAM_DIR="${QV_PROGRAM_DIR}")
endif()
