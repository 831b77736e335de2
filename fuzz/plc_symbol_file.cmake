# Symbol files of the symbol library, with element lookups.
qv_fuzz(plc_symbol_file plc foundation)
