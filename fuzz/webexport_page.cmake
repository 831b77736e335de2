# Arbitrary bytes read as a page file and exported as an HTML page into memory.
qv_fuzz(webexport_page webexport uml widgets page canvas plc foundation)
