# Element names: adding, duplicating and pasting labels one by one on pages of up to 40,000 elements.
qv_bench(page_names_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_names_bench.cpp LIBS page widgets Qt6::Gui)
