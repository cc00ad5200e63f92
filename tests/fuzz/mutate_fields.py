#!/usr/bin/env python3
"""Structured mutations of valid help files, to seed the fuzzers: every header field, name-index
entry, index entry and file-index field of each input changed one at a time to values at the
edges (0, 1, one more, one less, the largest, the sign bit, the file's own sizes).

    tests/fuzz/mutate_fields.py OUTDIR FILE.ovl...
"""
import hashlib
import os
import struct
import sys

HEADER_FIELDS = [  # offset, struct format
    (4, "<H"), (6, "<H"), (8, "<H"), (10, "<H"), (12, "<B"), (13, "<B"), (14, "<B"),
    (15, "<B"), (16, "<h"),
] + [(18 + i, "<B") for i in range(16)]


def edge_values(fmt, current, size):
    bits = struct.calcsize(fmt) * 8
    signed = fmt[-1].islower() and fmt[-1] != "b" or fmt[-1] in "hil"
    top = (1 << (bits - 1)) - 1 if signed else (1 << bits) - 1
    low = -(1 << (bits - 1)) if signed else 0
    values = {0, 1, current - 1, current + 1, top, top - 1, low, size, size - 1, size + 1,
              current * 2, current // 2, 13, 0xFF}
    return sorted(v for v in values if low <= v <= top and v != current)


def fields_of(data):
    highest, _, picks, names = struct.unpack_from("<HHHH", data, 4)
    fields = list(HEADER_FIELDS)
    names_at = 34
    fields += [(names_at + 2 * i, "<H") for i in range(highest)]
    picks_at = names_at + 2 * highest + names
    fields += [(picks_at + 2 * i, "<H") for i in range(picks)]
    index_at = picks_at + 2 * picks
    for i in range(highest):
        fields += [(index_at + 6 * i, "<i"), (index_at + 6 * i + 4, "<H")]
    return [f for f in fields if f[0] + struct.calcsize(f[1]) <= len(data)]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    written = 0
    for path in sys.argv[2:]:
        data = open(path, "rb").read()
        if len(data) < 34:
            continue
        for offset, fmt in fields_of(data):
            (current,) = struct.unpack_from(fmt, data, offset)
            for value in edge_values(fmt, current, len(data)):
                mutated = bytearray(data)
                struct.pack_into(fmt, mutated, offset, value)
                name = hashlib.sha1(mutated).hexdigest()
                with open(os.path.join(out, name), "wb") as f:
                    f.write(mutated)
                written += 1
    print(f"{written} mutated files in {out}")


if __name__ == "__main__":
    main()
