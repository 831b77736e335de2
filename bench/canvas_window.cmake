# Canvas window: a full repaint of a 1920 x 1080 viewport with 5,000 objects,
# and a drag of 200 selected objects (model update plus repaint).
if(TARGET canvas_widgets)
  qv_bench(canvas_window_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/canvas_window.cpp LIBS canvas_widgets)
endif()
