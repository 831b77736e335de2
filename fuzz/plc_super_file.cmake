# Sectioned files: section scan, header lines, binary blocks.
qv_fuzz(plc_super_file plc foundation)
