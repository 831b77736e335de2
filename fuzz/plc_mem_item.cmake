# Memory-item texts (long and short form, value lists, formatting) and value lists with a header.
qv_fuzz(plc_mem_item plc foundation)
