# Page canvas: one full repaint of a 1920 x 1080 viewport on a page of 10,000
# widgets joined by 2,000 links of three segments each.
qv_bench(page_editor_view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_editor_view.cpp
  LIBS page_widgets widgets)
