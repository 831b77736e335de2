# Parsing of memory-item texts: one million realistic binding texts per run.
qv_bench(plc_mem_item_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/plc_mem_item_bench.cpp LIBS plc foundation)
