# Channel descriptions: XML reading into channel chains, numbering, flattening.
qv_fuzz(plc_channel_xml plc foundation)
