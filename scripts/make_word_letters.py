#!/usr/bin/env python3
"""Writes src/foundation/word_letters_table.inc: the characters above ASCII
that a wrapped formatted text keeps together in a word, as ranges of code
points, each a letter or a mark.

    python3 scripts/make_word_letters.py [OUTPUT-FILE]

A letter is any character of a letter category (L*), of any script, except
those of the scripts written without blanks between words whose lines break
between any two characters (Chinese, Japanese kana, Yi and their like); a
mark (M*, and the zero-width joiner and non-joiner) belongs to the character
before it. Digits, punctuation, symbols and blanks are neither. The table
follows the Unicode version of the Python that runs this; the output is the
same on every run of one version, so the committed file can be regrown and
compared.
"""
import os
import sys
import unicodedata

# Name prefixes of the characters that break like ideographs.
IDEOGRAPHIC = (
    "CJK UNIFIED IDEOGRAPH",
    "CJK COMPATIBILITY IDEOGRAPH",
    "IDEOGRAPHIC",
    "HIRAGANA",
    "KATAKANA",
    "HALFWIDTH KATAKANA",
    "BOPOMOFO",
    "YI SYLLABLE",
    "TANGUT",
    "NUSHU",
    "KHITAN SMALL SCRIPT",
)
JOINERS = (0x200C, 0x200D)


def kind(code):
    """1 for a letter, 2 for a mark, 0 for anything else."""
    char = chr(code)
    category = unicodedata.category(char)
    if category[0] == "M" or code in JOINERS:
        return 2
    if category[0] == "L":
        return 0 if unicodedata.name(char, "").startswith(IDEOGRAPHIC) else 1
    return 0


def ranges():
    found = []
    start, current = None, 0
    for code in range(0x80, 0x110001):
        k = kind(code) if code <= 0x10FFFF else 0
        if k != current:
            if current:
                found.append((start, code - 1, current))
            start, current = code, k
    return found


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "foundation", "word_letters_table.inc")
    lines = [
        "// Written by scripts/make_word_letters.py (Unicode %s); regrow it rather than edit it." %
        unicodedata.unidata_version,
        "// {first, last, kind}: kind 1 a letter, 2 a mark; in order, not overlapping.",
    ]
    row = []
    for first, last, k in ranges():
        row.append("{0x%X, 0x%X, %d}," % (first, last, k))
        if len(row) == 4:
            lines.append(" ".join(row))
            row = []
    if row:
        lines.append(" ".join(row))
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
