# Page model: moving a selection of elements with their link chains following.
qv_bench(page_editor_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_editor_model.cpp LIBS page Qt6::Gui)
