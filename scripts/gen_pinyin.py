#!/usr/bin/env python3
"""Writes foundation/KQChineseToPinyinData.inc: the pinyin syllable of every
GB2312 Chinese character (by row-and-column code) and the pinyin initial of
every code point from U+4E00 to U+9FA5.

Readings come from ICU's Han-Latin transliteration (the `uconv` program of
the Debian package icu-devtools). Run once; the output is committed, so the
build does not need ICU:

    python3 scripts/gen_pinyin.py [output]

Level 1 of GB2312 (rows 16 to 55) is ordered by pinyin, so its readings are
kept as ranges. Where ICU picks another reading of a character with several,
the character's place in that order decides (its neighbours' syllable, or an
entry of LEVEL1_PLACE below where the neighbours differ). Level 2 (rows 56 to
87) is ordered by radical and keeps ICU's reading of each character. The
vowel u with diaeresis is written "V" (LV, NVE). The initials of level-1
characters follow their level-1 syllable.
"""

import bisect
import os
import subprocess
import sys
import unicodedata

# Level-1 characters whose place in GB2312's pinyin order lies between two
# different syllables; the syllable of that place.
LEVEL1_PLACE = {
    2380: "FO",    # 佛
    3109: "KA",    # 咯
    3253: "LE",    # 勒
    4313: "SHUI",  # 谁
    5506: "ZHUA",  # 爪
    5521: "ZHUI",  # 椎
}

# Code points in U+4E00..U+9FA5 for which ICU has no reading.
FIRST_LETTER_EXTRA = {
    0x5159: "s",  # 兙 shike
    0x5161: "b",  # 兡 baike
    0x55E7: "j",  # 嗧 jialun
    0x685B: "k",  # 桛
    0x70EA: "c",  # 烪
    0x74E7: "s",  # 瓧 shiwa
    0x74F0: "f",  # 瓰 fenwa
    0x74F1: "m",  # 瓱 maowa
    0x74FC: "q",  # 瓼 qianwa
    0x7505: "l",  # 甅 limi
}


def transliterate(chars):
    text = "\n".join(chars) + "\n"
    out = subprocess.run(["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "Han-Latin"],
                         input=text.encode("utf-8"), capture_output=True, check=True)
    lines = out.stdout.decode("utf-8").split("\n")
    return lines[: len(chars)]


def syllable(latin):
    """ICU's toned Latin reading to capitals without tones (ü as V)."""
    out = ""
    for ch in unicodedata.normalize("NFD", latin.strip()):
        if ch == "\u0308" and out.endswith("u"):
            out = out[:-1] + "v"
        elif unicodedata.combining(ch):
            continue
        else:
            out += ch
    out = out.upper()
    if not out or not out.isascii() or not out.isalpha():
        return None
    return out


def order_key(s):
    # GB2312 sorts ü with u (lu, lü, luan, lüe, lun).
    return s.replace("V", "U")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "foundation", "KQChineseToPinyinData.inc")

    codes, chars = [], []
    for row in range(16, 88):
        for col in range(1, 95):
            try:
                ch = bytes([row + 160, col + 160]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            codes.append(row * 100 + col)
            chars.append(ch)
    readings = {c: syllable(l) for c, l in zip(codes, transliterate(chars))}

    # Level 1: smooth the readings into GB2312's order, then make ranges.
    l1 = [c for c in codes if c < 5600]
    missing = [c for c in l1 if readings[c] is None]
    if missing:
        sys.exit("no reading for level-1 codes %s" % missing)
    keys = [order_key(readings[c]) for c in l1]
    tails, tail_idx, prev = [], [], [-1] * len(keys)
    for i, k in enumerate(keys):  # longest non-decreasing run of readings
        j = bisect.bisect_right(tails, k)
        if j == len(tails):
            tails.append(k)
            tail_idx.append(i)
        else:
            tails[j] = k
            tail_idx[j] = i
        prev[i] = tail_idx[j - 1] if j > 0 else -1
    keep, i = set(), tail_idx[-1]
    while i != -1:
        keep.add(i)
        i = prev[i]
    level1 = {}
    for i, c in enumerate(l1):
        if i in keep:
            level1[c] = readings[c]
            continue
        before = max(k for k in keep if k < i)
        after = min(k for k in keep if k > i)
        if c in LEVEL1_PLACE:
            level1[c] = LEVEL1_PLACE[c]
        elif readings[l1[before]] == readings[l1[after]]:
            level1[c] = readings[l1[before]]
        else:
            sys.exit("level-1 code %d (%s) lies between %s and %s; add it to LEVEL1_PLACE"
                     % (c, chars[codes.index(c)], readings[l1[before]], readings[l1[after]]))
    ranges = []
    for c in l1:
        s = level1[c]
        if ranges and ranges[-1][2] == s:
            ranges[-1][1] = c
        else:
            ranges.append([c, c, s])

    # Level 2: one entry per code.
    level2 = [None] * (8794 - 5601 + 1)
    for c in codes:
        if c >= 5601:
            level2[c - 5601] = readings[c]

    # First letters of U+4E00..U+9FA5; a level-1 character takes the initial
    # of its place in GB2312's order, like its syllable above.
    level1_of = {ord(chars[codes.index(c)]): level1[c] for c in l1}
    uni = [chr(u) for u in range(0x4E00, 0x9FA6)]
    letters = []
    for u, latin in zip(range(0x4E00, 0x9FA6), transliterate(uni)):
        s = level1_of.get(u) or syllable(latin)
        letter = s[0].lower() if s else FIRST_LETTER_EXTRA.get(u)
        if not letter:
            sys.exit("no reading for U+%04X; add it to FIRST_LETTER_EXTRA" % u)
        letters.append(letter)
    bad = sorted(set(letters) - set("abcdefghjklmnopqrstwxyz"))
    if bad:
        sys.exit("unexpected initials %s" % bad)

    out = []
    out.append("// Generated by scripts/gen_pinyin.py from ICU's Han-Latin transliteration.")
    out.append("// Do not edit; run the script again instead.")
    out.append("")
    out.append("// GB2312 level 1 (codes 1601 to 5589): ranges of codes and their syllable.")
    out.append("static const PinyinRange kLevel1Ranges[] = {")
    for a, b, s in ranges:
        out.append('    {%d, %d, "%s"},' % (a, b, s))
    out.append("};")
    out.append("")
    out.append("// GB2312 level 2: the syllable of codes 5601 to 8794, nullptr for none.")
    out.append("static const char* const kLevel2[%d] = {" % len(level2))
    for base in range(0, len(level2), 8):
        row = ", ".join('"%s"' % s if s else "nullptr" for s in level2[base:base + 8])
        out.append("    " + row + ",")
    out.append("};")
    out.append("")
    out.append("// The pinyin initial of U+4E00 to U+9FA5, one letter each.")
    out.append("static const char kFirstLetters[] =")
    text = "".join(letters)
    for base in range(0, len(text), 100):
        out.append('    "%s"' % text[base:base + 100])
    out.append("    ;")
    out.append("static_assert(sizeof(kFirstLetters) == %d + 1);" % len(text))
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s: %d level-1 ranges, %d level-2 entries, %d initials"
          % (output, len(ranges), sum(1 for s in level2 if s), len(text)))


if __name__ == "__main__":
    main()
