# Arbitrary bytes read as a page file and edited: moves with links following,
# chain operations, copy and paste, undo, removals, the applet section.
qv_fuzz(page_edit uml widgets page canvas plc foundation)
