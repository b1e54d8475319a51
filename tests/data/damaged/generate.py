#!/usr/bin/env python3
"""Writes the damaged data files beside this script, each made from the sample codeplug
(an XKM-U800 file of 62 records) with one kind of damage."""
import pathlib
import random

here = pathlib.Path(__file__).resolve().parent
good = (here.parents[2] / "samples" / "demo-u800.dat").read_bytes()
assert len(good) == 992


def changed(offset, new):
    return good[:offset] + new + good[offset + len(new):]


generator = random.Random(16)
damaged = {
    "short.dat": good[:500],
    "long.dat": good + b"\xff" * 16,
    "empty.dat": b"",
    "foreign-header.dat": b"GIF89a, no codeplug"[:16] + good[16:],
    "unknown-model.dat": changed(1, b"7463"),
    "band-not-digits.dat": changed(6, b"\x4a"),
    "band-of-other-model.dat": changed(61 * 16 + 2, b"\xf0"),  # 150 - 174MHz, an XKM-V800 band
    "frequency-outside-model.dat": changed(16, b"\x00\x00\x00\x10"),  # channel 1 at 100 MHz
    "random-bytes.dat": bytes(generator.randrange(256) for _ in range(992)),
}
for name, content in damaged.items():
    (here / name).write_bytes(content)
