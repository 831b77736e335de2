# Arbitrary text read as a C++ header into a class and as class member records.
qv_fuzz(uml_header_import uml page canvas plc foundation)
