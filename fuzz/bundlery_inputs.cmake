# Page lists and archives as the export packer reads them.
qv_fuzz(bundlery_inputs bundlery_core)
