#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the WiX fragment of every staged file but the exe: one component
each, under INSTALLDIR, in the component group StagedFiles. Every id comes
from the file's path, so that the same files give the same ids and, through
wixl's Guid="*", the same component GUIDs in every build (wixl-heat draws
its folders' ids at random).
Usage: msi-files.py STAGE_DIR > files.wxs   (sources as $(var.StageDir)/...)"""

import hashlib
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr


def ident(kind, path):
    return kind + hashlib.sha1(path.encode()).hexdigest()[:32].upper()


def main():
    stage = Path(sys.argv[1])
    components = []
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
           '  <Fragment>', '    <DirectoryRef Id="INSTALLDIR">']

    def folder(path, depth):
        indent = "  " * depth
        for entry in sorted(path.iterdir(), key=lambda p: (p.is_dir(), p.name)):
            relative = entry.relative_to(stage).as_posix()
            if entry.is_dir():
                out.append(f'{indent}<Directory Id="{ident("dir", relative)}" '
                           f'Name={quoteattr(entry.name)}>')
                folder(entry, depth + 1)
                out.append(f"{indent}</Directory>")
            elif relative != "fajlkezeles.exe":
                component = ident("cmp", relative)
                components.append(component)
                source = quoteattr("$(var.StageDir)/" + relative)
                out.append(f'{indent}<Component Id="{component}" Guid="*" Win64="yes">')
                out.append(f'{indent}  <File Id="{ident("fil", relative)}" KeyPath="yes" '
                           f"Source={source}/>")
                out.append(f"{indent}</Component>")

    folder(stage, 3)
    out += ["    </DirectoryRef>", "  </Fragment>", "  <Fragment>",
            '    <ComponentGroup Id="StagedFiles">']
    out += [f'      <ComponentRef Id="{component}"/>' for component in components]
    out += ["    </ComponentGroup>", "  </Fragment>", "</Wix>"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
