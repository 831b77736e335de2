# A page of 5,000 widgets of all fifteen kinds (a tenth of them multi-state
# images sharing four pictures): one full repaint of a 1920 x 1080 viewport,
# and load-to-first-paint of the page file.
qv_bench(widget_page_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/widget_page_bench.cpp
  LIBS page_widgets widgets foundation_qt)
target_compile_definitions(widget_page_bench PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
