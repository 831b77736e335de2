# Arbitrary bytes read as a page file, with every widget kind in the factory.
qv_fuzz(page_file widgets page canvas plc foundation)
