# Hardware-model files: PLC types, node drivers and node addresses.
qv_fuzz(plc_hardware_model plc foundation)
