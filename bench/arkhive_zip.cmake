qv_bench(arkhive_zip_bench OWN_MAIN LIBS arkhive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/arkhive_zip_bench.cpp)
