# Arbitrary bytes read as a page file, with every widget kind and class-diagram
# shape in the factory.
qv_fuzz(page_file uml widgets page canvas plc foundation)
