# HTML export: the largest page within the element limit, and 1,000 widgets over pages.
qv_bench(webexport_page_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/webexport_page_bench.cpp LIBS webexport widgets page Qt6::Gui)
