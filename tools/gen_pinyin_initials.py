#!/usr/bin/env python3
"""Writes the pinyin-initial table: one lower-case letter per character U+4E00..U+9FA5.

The readings come from ICU's Han-Latin transliteration (`uconv`, Debian package
icu-devtools). Run once; the result is kept in src/resources/services/.
    python3 tools/gen_pinyin_initials.py > src/resources/services/pinyin_initials.txt
"""
import subprocess
import sys

FIRST, LAST = 0x4E00, 0x9FA5

# Characters ICU leaves without a reading. The measure characters are read by their first
# syllable (兙 shí kè, 兡 bǎi kè, 嗧 jiā lún, 瓧 shí wǎ, 瓰 fēn wǎ, 瓱 máo wǎ, 瓼 bǎi wǎ, 甅 lí wǎ);
# the two others by their radical (桛 木 mù, 烪 火 huǒ).
NO_READING = {
    0x5159: "s", 0x5161: "b", 0x55E7: "j", 0x74E7: "s", 0x74F0: "f",
    0x74F1: "m", 0x74FC: "b", 0x7505: "l", 0x685B: "m", 0x70EA: "h",
}

# Initials the app has always sorted by, kept where ICU reads the character otherwise.
KEPT = {0x4E06: "n"}


def main():
    chars = "\n".join(chr(c) for c in range(FIRST, LAST + 1)) + "\n"
    out = subprocess.run(
        ["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "Han-Latin; Latin-ASCII; Lower"],
        input=chars.encode("utf-8"), capture_output=True, check=True,
    ).stdout.decode("utf-8").split("\n")
    table = []
    for i, code in enumerate(range(FIRST, LAST + 1)):
        reading = out[i].strip()
        letter = reading[:1] if reading[:1].isascii() and reading[:1].isalpha() else NO_READING.get(code)
        letter = KEPT.get(code, letter)
        if not letter:
            sys.exit("no reading for U+%04X" % code)
        table.append(letter)
    assert len(table) == LAST - FIRST + 1
    sys.stdout.write("".join(table))


if __name__ == "__main__":
    main()
