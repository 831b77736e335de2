# UTF-8 <-> windows-1250 conversion of 1 MiB of Czech text.
qv_bench(foundation_encoding_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_encoding_bench.cpp
  LIBS foundation)
