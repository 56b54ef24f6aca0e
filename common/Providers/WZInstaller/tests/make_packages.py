#!/usr/bin/env python3
"""Builds the update packages that the unpacker's tests read.

Usage: make_packages.py OUTDIR

Writes OUTDIR/<case>.pkg for every case below.  A regular member named N
holds b"data:" + N + b"\\n" unless the case says otherwise, so the tests know
every file's content from its member name.
"""
import gzip
import io
import os
import struct
import sys
import tarfile
import zlib


def data_for(name):
    return b"data:" + name.encode() + b"\n"


def member(name, kind=tarfile.REGTYPE, data=None, link=""):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mtime = 1700000000
    info.mode = 0o644
    info.linkname = link
    if kind == tarfile.REGTYPE:
        payload = data_for(name) if data is None else data
        info.size = len(payload)
        return info, payload
    return info, None


def tar(members, fmt=tarfile.USTAR_FORMAT, pax_headers=None):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=fmt, pax_headers=pax_headers) as t:
        for info, payload in members:
            t.addfile(info, io.BytesIO(payload) if payload is not None else None)
    return out.getvalue()


def gz(data):
    return gzip.compress(data, mtime=0)


def gz_with_header_fields(data):
    """A gzip member whose header carries FEXTRA, FNAME and FCOMMENT."""
    flags = 0x04 | 0x08 | 0x10
    extra = b"XY" + struct.pack("<H", 4) + b"abcd"
    header = b"\x1f\x8b\x08" + bytes([flags]) + struct.pack("<I", 0) + b"\x00\x03"
    header += struct.pack("<H", len(extra)) + extra + b"package.tar\x00" + b"built for the tests\x00"
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    trailer = struct.pack("<II", zlib.crc32(data) & 0xFFFFFFFF, len(data) & 0xFFFFFFFF)
    return header + body + trailer


def preamble(length):
    text = b"#!/bin/sh\n# self-extracting package\nexit 0\n"
    return text + b"#" * (length - len(text))


def patch_size(archive, index, field):
    """Writes `field` (12 bytes) into the size field of the index-th header."""
    b = bytearray(archive)
    offset = 512 * index + 124
    b[offset:offset + 12] = field
    return bytes(b)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    basic = tar([member("hello.txt"), member("sub/dir/file.bin", data=bytes(range(256)) * 12), member("empty", data=b"")])
    one = tar([member("one.txt")])
    cases = {
        "basic": gz(basic),
        "preamble-16382": preamble(16382) + gz(basic),
        "preamble-16383": preamble(16383) + gz(basic),
        "header-fields": gz_with_header_fields(basic) + b"trailing garbage after the member",
        "cut-short": gz(basic)[: len(gz(basic)) // 2],
        "bad-crc": (lambda g: g[:-8] + bytes([g[-8] ^ 0xFF]) + g[-7:])(gz(basic)),
        "no-magic": b"#!/bin/sh\n" + b"plain text, no archive\n" * 10,
        "names": gz(tar([
            member("p" * 120 + "/in-prefix.txt"),
            member("a\\b.txt"),
            member("/abs/x"),
            member("a///b"),
            member("n" * 100),
        ])),
        "special": gz(tar([
            member("d/", tarfile.DIRTYPE),
            member("d/inner.txt"),
            member("sym", tarfile.SYMTYPE, link="/etc/passwd"),
            member("hard", tarfile.LNKTYPE, link="d/inner.txt"),
            member("e/f/fifo", tarfile.FIFOTYPE),
            member("after.txt"),
        ])),
        "dotdot": gz(tar([member("ok.txt"), member("../x")])),
        "dotdot-inner": gz(tar([member("a/../../x")])),
        "dotdot-backslash": gz(tar([member("a\\..\\..\\x")])),
        "no-end-block": gz(one[:1024]),
        "gnu-long-name": gz(tar([member("L" * 150)], fmt=tarfile.GNU_FORMAT)),
        "pax": gz(tar([member("X" * 150)], fmt=tarfile.PAX_FORMAT, pax_headers={"comment": "global"})),
        "size-letters": gz(patch_size(one, 0, b"0000000001x\x00")),
        "size-base256": gz(patch_size(one, 0, b"\x80" + b"\x00" * 10 + b"\x0f")),
        "size-blanks": gz(patch_size(one, 0, b"        15 \x00")),
        "size-full-field": gz(patch_size(tar([member("w", data=b"w" * 12)]), 0, b"000000000014")),
        "size-nul": gz(patch_size(tar([member("z", data=b"")]), 0, b"\x00" * 12)),
        "file-then-dir": gz(tar([member("a"), member("a/b/c")])),
        "repeated": gz(tar([member("same.txt", data=b"first\n"), member("same.txt", data=b"second\n")])),
        "five-members": gz(tar([member("m%d" % i) for i in range(5)])),
        "member-5000": gz(tar([member("big", data=b"b" * 5000)])),
    }
    for name, content in cases.items():
        with open(os.path.join(out, name + ".pkg"), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
