#!/usr/bin/env python3
"""Writes data sets A and B for timing zarvek, deterministic from a seed.

Shapes:
  typical  six fields a record: a six-byte school code as key, a school name
           in Shift_JIS and four numbers; about 90% of A's keys are in B, and
           a few keys occur more than once on either side.
  worst    keys of 40 bytes that share their first 39 bytes, so that every
           comparison runs to the last byte; about 99% of A's records find no
           partner in B.

Shapes made against the paths that exist only for speed, keys of 40 bytes,
nothing pairs:
  shared-ends  ASCII keys, A's "X" and B's "W" before the same 38 bytes, the
               last bytes from overlapping sets of capitals and digits;
               nothing is typed otherwise.
  double-byte  A's keys begin with ten double-byte characters (kanji, kana,
               hiragana, trail bytes that look like letters or leads), B's
               with twenty half-width single bytes (0xA1 to 0xDF); nothing
               is typed otherwise.
  small-letters  A's keys in small letters, B's in capitals; about 3/4 of
               A's keys are those of B's records.
  full-width   A's keys in full-width digits and letters (20 characters),
               B's in ASCII; about 3/4 of A's keys are those of B's records.

Usage: make_data_sets.py SHAPE RECORDS SEED DIRECTORY
writes DIRECTORY/a.csv and DIRECTORY/b.csv with CR LF line ends.
"""

import os
import sys


class Random:
    """A small linear congruential generator: the same numbers from the same
    seed on every Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def below(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.state >> 33) % bound

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]


NAME_HEADS = ["北", "南", "東", "西", "中央", "桜", "青葉", "緑", "旭", "若葉", "富士", "松原",
              "竹内", "梅田", "茨木", "京都", "大手前", "天王寺", "住吉", "高槻"]
NAME_TAILS = ["", "丘", "台", "山", "川", "野", "浜", "原", "成章", "共栄"]
NAME_KINDS = ["", "高校", "学園", "高等学校", "中学"]


def school_code(number):
    return "%05d%s" % (number % 100000, "ABCDEFGH"[number % 8])


def school_name(rng):
    return rng.pick(NAME_HEADS) + rng.pick(NAME_TAILS) + rng.pick(NAME_KINDS)


def typical_record(rng, key):
    fields = [key, school_name(rng)] + [" %d" % rng.below(100) for _ in range(4)]
    return ",".join(fields).encode("cp932")


def typical(rng, records):
    codes = list(range(10000, 10000 + 3 * records))
    for i in range(len(codes) - 1, 0, -1):  # shuffle: distinct keys in random order
        j = rng.below(i + 1)
        codes[i], codes[j] = codes[j], codes[i]
    b_keys = []
    for number in codes[:records]:
        # A few keys of B occur twice.
        b_keys.append(school_code(rng.pick(codes[: len(b_keys) + 1]) if rng.chance(3) else number))
    absent = [school_code(n) for n in codes[records:]]
    order = list(range(records))
    for i in range(records - 1, 0, -1):
        j = rng.below(i + 1)
        order[i], order[j] = order[j], order[i]
    a_keys = []
    for i in range(records):
        if rng.chance(90):
            a_keys.append(b_keys[order[i]])
        else:
            a_keys.append(absent[i])
        if i > 0 and rng.chance(3):
            a_keys[-1] = a_keys[rng.below(i)]  # a key of A used twice
    a = [typical_record(rng, key) for key in a_keys]
    b = [typical_record(rng, key) for key in b_keys]
    return a, b


# Every key is this prefix and one final byte. B's final bytes and A's come
# from different ranges, except for about 1% of A's records.
WORST_PREFIX = b"K" * 39
B_LAST = [bytes([c]) for c in range(0x41, 0x5B)] + [bytes([c]) for c in range(0x61, 0x7B)]
A_LAST = [bytes([c]) for c in range(0x30, 0x3A)] + [bytes([c]) for c in range(0xA1, 0xE0)]


def worst_record(rng, key):
    values = [b"%06d" % rng.below(1000000) for _ in range(5)]
    return b",".join([key] + values)


def worst(rng, records):
    b = [worst_record(rng, WORST_PREFIX + rng.pick(B_LAST)) for _ in range(records)]
    a = []
    for _ in range(records):
        last = rng.pick(B_LAST) if rng.chance(1) else rng.pick(A_LAST)
        a.append(worst_record(rng, WORST_PREFIX + last))
    return a, b


SHARED_MIDDLE = b"K" * 38
A_SHARED_LAST = b"0123456789ABCDEFGHIJKLMNOP"
B_SHARED_LAST = b"56789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def shared_ends(rng, records):
    a = [worst_record(rng, b"X" + SHARED_MIDDLE + bytes([rng.pick(A_SHARED_LAST)]))
         for _ in range(records)]
    b = [worst_record(rng, b"W" + SHARED_MIDDLE + bytes([rng.pick(B_SHARED_LAST)]))
         for _ in range(records)]
    return a, b


# Kanji, hiragana (lead 0x82, as full-width letters have), katakana whose
# trail bytes are small letters (ヂ 0x83 0x61) or a lead byte (モ 0x83 0x82).
DOUBLE_BYTE = [c.encode("cp932") for c in "北野高校京都あいうモヂムャ"]
HALF_WIDTH_KANA = [bytes([c]) for c in range(0xA1, 0xE0)]


def double_byte(rng, records):
    tail = SHARED_MIDDLE[:19]
    a = [worst_record(rng, b"".join(rng.pick(DOUBLE_BYTE) for _ in range(10)) + tail
                      + bytes([rng.pick(A_SHARED_LAST)])) for _ in range(records)]
    b = [worst_record(rng, b"".join(rng.pick(HALF_WIDTH_KANA) for _ in range(20)) + tail
                      + bytes([rng.pick(B_SHARED_LAST)])) for _ in range(records)]
    return a, b


CODE_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def codes(rng, records, width):
    """Distinct codes of capitals and digits, in random order, the first
    width - 8 characters shared."""
    start = "K" * (width - 8)
    made, seen = [], set()
    while len(made) < records:
        code = start + "".join(rng.pick(CODE_CHARACTERS) for _ in range(8))
        if code not in seen:
            seen.add(code)
            made.append(code)
    return made


def typed_otherwise(rng, records, width, typed):
    """B's records have the first half of the codes; about 3/4 of A's keys
    are B's keys typed otherwise, the others the rest of the codes typed
    so. No key of A is a key of B byte for byte."""
    made = codes(rng, 2 * records, width)
    b = [worst_record(rng, code.encode("ascii")) for code in made[:records]]
    a = []
    for i in range(records):
        code = made[rng.below(records)] if rng.chance(75) else made[records + i]
        a.append(worst_record(rng, typed(code)))
    return a, b


def small_letters(rng, records):
    return typed_otherwise(rng, records, 40, lambda code: code.lower().encode("ascii"))


def full_width(rng, records):
    def typed(code):
        # Full-width capitals and digits, every other letter small.
        wide = [chr(ord(c) + 0xFEE0 + (0x20 if c.isalpha() and k % 2 else 0))
                for k, c in enumerate(code)]
        return "".join(wide).encode("cp932")
    return typed_otherwise(rng, records, 20, typed)


SHAPES = {"typical": typical, "worst": worst, "shared-ends": shared_ends,
          "double-byte": double_byte, "small-letters": small_letters, "full-width": full_width}


def write(path, records):
    for record in records:
        assert len(record) <= 80 and b"\r" not in record and b"\n" not in record
    with open(path, "wb") as out:
        out.write(b"".join(record + b"\r\n" for record in records))


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in SHAPES:
        sys.exit(__doc__)
    shape, records, seed, directory = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    rng = Random(seed)
    a, b = SHAPES[shape](rng, records)
    os.makedirs(directory, exist_ok=True)
    write(os.path.join(directory, "a.csv"), a)
    write(os.path.join(directory, "b.csv"), b)


if __name__ == "__main__":
    main()
