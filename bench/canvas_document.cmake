# Canvas document: adding objects, undo snapshots and z-order moves.
qv_bench(canvas_document_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/canvas_document_bench.cpp LIBS canvas)
