# Loading a generated PLC project of 20 devices and 50,000 symbols, and resolving
# 100,000 channel bindings against it.
qv_bench(plc_project_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/plc_project_bench.cpp LIBS plc foundation)
