# Arbitrary bytes read as a page file and exported as an HTML page into memory.
qv_fuzz(webexport_page webexport widgets page canvas plc foundation)
