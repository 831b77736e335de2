# The CSS colour texts of the colour pair (progress bar, slider).
qv_fuzz(widgets_colour_text widgets page canvas plc foundation)
