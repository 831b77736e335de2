# The page canvas and a screen reader, in the program on a page of 10,000
# labels: a paint without the canvas's interface, with it while nobody
# listens and while a screen reader listens, and a walk of every child.
if(TARGET shell)
  qv_bench(canvas_accessibility_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/canvas_accessibility_bench.cpp LIBS shell)
  target_compile_definitions(canvas_accessibility_bench PRIVATE QV_PROGRAM_DIR="${QV_PROGRAM_DIR}")
endif()
