#!/usr/bin/env python3
"""Builds a signed update package for the installer's end-to-end tests.

Usage: make_flash_package.py OUT BASE [options]

The package is a gzip-compressed tar archive holding BASE.xml, BASE.vmcfg,
the flash library, its dependency, x.txt, a directory y.so and flash.ctl;
OUT.sig is its detached signature (openssl dgst -sha256 -sign KEY).  With
--tree DIR the members are also written below DIR, as unpacking them gives.
"""
import argparse
import gzip
import io
import os
import subprocess
import tarfile

XML = """<?xml version="1.0"?>
<component>
<supported_operating_systems>
<supported_operating_system platform="vmware_esx_server" major="5" minor="1" />
</supported_operating_systems>
</component>
"""


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("base")
    p.add_argument("--flash", help="the flash library (omit: none)")
    p.add_argument("--flash-bytes", help="text to store as flash.so instead of a library")
    p.add_argument("--dep", action="append", default=[], help="a library to carry")
    p.add_argument("--subdir", default="", help="directory of flash.so and the libraries")
    p.add_argument("--xml", default=XML)
    p.add_argument("--no-xml", action="store_true")
    p.add_argument("--vmcfg")
    p.add_argument("--ctl", default="")
    p.add_argument("--member", action="append", default=[], help="NAME=TEXT, an extra member")
    p.add_argument("--key", help="private key to sign with (omit: no signature)")
    p.add_argument("--tree", help="a directory to write the members to as well")
    a = p.parse_args()

    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as t:
        def add(name, data, mode=0o644):
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mode = mode
            t.addfile(info, io.BytesIO(data))
            if a.tree:
                path = os.path.join(a.tree, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
                os.chmod(path, mode)
        where = a.subdir.strip("/") + "/" if a.subdir else ""
        if not a.no_xml:
            add(a.base + ".xml", a.xml.encode())
        if a.vmcfg is not None:
            add(a.base + ".vmcfg", a.vmcfg.encode().decode("unicode_escape").encode())
        if a.flash:
            add(where + "flash.so", open(a.flash, "rb").read(), 0o755)
        if a.flash_bytes is not None:
            add(where + "flash.so", a.flash_bytes.encode(), 0o755)
        for dep in a.dep:
            add(where + os.path.basename(dep), open(dep, "rb").read(), 0o755)
        add("x.txt", b"not a library\n")
        d = tarfile.TarInfo(where + "y.so")
        d.type = tarfile.DIRTYPE
        d.mode = 0o755
        t.addfile(d)
        if a.tree:
            os.makedirs(os.path.join(a.tree, where + "y.so"), exist_ok=True)
        add("flash.ctl", a.ctl.encode().decode("unicode_escape").encode())
        for m in a.member:
            name, _, text = m.partition("=")
            add(name, text.encode())
    with open(a.out, "wb") as f:
        f.write(gzip.compress(raw.getvalue(), mtime=0))
    if a.key:
        subprocess.run(["openssl", "dgst", "-sha256", "-sign", a.key, "-out", a.out + ".sig", a.out], check=True)


if __name__ == "__main__":
    main()
