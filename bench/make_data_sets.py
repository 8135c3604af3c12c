#!/usr/bin/env python3
"""Writes data sets A and B for timing zarvek, deterministic from a seed.

Shapes:
  typical  six fields a record: a six-byte school code as key, a school name
           in Shift_JIS and four numbers; about 90% of A's keys are in B, and
           a few keys occur more than once on either side.
  worst    keys of 40 bytes that share their first 39 bytes, so that every
           comparison runs to the last byte; about 99% of A's records find no
           partner in B.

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


def write(path, records):
    for record in records:
        assert len(record) <= 80 and b"\r" not in record and b"\n" not in record
    with open(path, "wb") as out:
        out.write(b"".join(record + b"\r\n" for record in records))


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("typical", "worst"):
        sys.exit(__doc__)
    shape, records, seed, directory = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    rng = Random(seed)
    a, b = typical(rng, records) if shape == "typical" else worst(rng, records)
    os.makedirs(directory, exist_ok=True)
    write(os.path.join(directory, "a.csv"), a)
    write(os.path.join(directory, "b.csv"), b)


if __name__ == "__main__":
    main()
