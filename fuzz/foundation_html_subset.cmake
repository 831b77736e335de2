# Arbitrary bytes as a formatted text: parsed, laid out with fixed character
# cells, hit-tested, hovered and drawn.
qv_fuzz(foundation_html_subset foundation)
