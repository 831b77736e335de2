qv_fuzz(arkhive_zip_reader arkhive)
