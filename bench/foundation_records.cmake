# Splitting and unescaping of object records (the work every page load repeats per object).
qv_bench(foundation_records_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/foundation_records_bench.cpp LIBS foundation)
