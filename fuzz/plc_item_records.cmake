# Arbitrary text read as every item record kind.
qv_fuzz(plc_item_records plc foundation)
