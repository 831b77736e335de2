# Page file: loading and saving a generated page of 10,000 widgets.
qv_bench(page_file_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_file_bench.cpp LIBS page widgets Qt6::Gui)
