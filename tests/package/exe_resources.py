#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the resources of the built fajlkezeles.exe back with icoutils'
wrestool and icotool, as Explorer would show them: the icon in its sizes,
the version details of Properties, and the manifest's long-path and
supported-OS entries.
Usage: exe_resources.py PROGRAM.exe VERSION WORK_DIR"""

import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}
# Windows 10 and 11 (one GUID), the systems the program starts on.
SUPPORTED_OS = {
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resource(exe, kind):
    """The raw bytes of the first resource of the given type."""
    return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", exe],
                          check=True, capture_output=True).stdout


def version_strings(data):
    """The StringFileInfo texts of a VS_VERSIONINFO block, by name."""
    strings = {}

    def node(offset, depth):
        length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
        end = offset + length
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        at = (key_end + 2 + 3) & ~3
        if is_text and depth == 3:
            value = data[at:at + 2 * value_length].decode("utf-16-le").rstrip("\0")
            strings[key] = value
        at = (at + (2 * value_length if is_text else value_length) + 3) & ~3
        while at < end:
            at = (node(at, depth + 1) + 3) & ~3
        return end

    node(0, 0)
    return strings


def main():
    exe, wanted_version, work = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    if not shutil.which("wrestool") or not shutil.which("icotool"):
        print("SKIP: icoutils is not installed (tools/install-deps.sh qt-windows)")
        return 77
    work.mkdir(parents=True, exist_ok=True)

    ico = work / "fajlkezeles.ico"
    ico.unlink(missing_ok=True)
    subprocess.run(["wrestool", "--extract", "--type=group_icon", f"--output={ico}", exe],
                   check=True)
    sizes = set()
    if ico.exists():
        listing = subprocess.run(["icotool", "--list", ico], check=True, capture_output=True,
                                 text=True).stdout
        sizes = {int(word.split("=")[1]) for word in listing.split()
                 if word.startswith("--width=")}
    check(sizes == ICON_SIZES, f"icon sizes {sorted(sizes)}, wanted {sorted(ICON_SIZES)}")

    version = resource(exe, "version")
    strings = version_strings(version) if version else {}
    wanted = {
        "ProductName": "Fájlkezelés",
        "FileDescription": "Fájlkezelés",
        "ProductVersion": wanted_version,
        "FileVersion": wanted_version,
        "OriginalFilename": "fajlkezeles.exe",
        "CompanyName": "Fájlkezelés maintainers",
    }
    for name, value in wanted.items():
        check(strings.get(name) == value, f"{name} is {strings.get(name)!r}, wanted {value!r}")
    copyright_text = strings.get("LegalCopyright", "")
    check("Fájlkezelés maintainers" in copyright_text and "GPL-3.0-or-later" in copyright_text,
          f"LegalCopyright is {copyright_text!r}")

    manifest_text = resource(exe, 24)
    manifest = ET.fromstring(manifest_text) if manifest_text else ET.Element("none")
    found = {element.get("Id") for element in manifest.iter()
             if element.tag.endswith("}supportedOS")}
    check(found == SUPPORTED_OS, f"supportedOS {sorted(found)}")
    long_paths = [element.text for element in manifest.iter()
                  if element.tag.endswith("}longPathAware")]
    check(long_paths == ["true"], f"longPathAware {long_paths}")
    levels = [element.get("level") for element in manifest.iter()
              if element.tag.endswith("}requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"requestedExecutionLevel {levels}")

    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print(f"PASS: icon {sorted(sizes)}, {len(strings)} version texts, manifest")
    return 0


if __name__ == "__main__":
    sys.exit(main())
