#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz target from the test fixtures:
    fuzz-seeds.py TARGET FOLDER"""
import glob
import io
import os
import sys
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ARCHIVES = [os.path.join(ROOT, "examples", "Beispiel.velt")]
TEMPLATES = sorted(glob.glob(os.path.join(ROOT, "resources", "Formulare", "*.rtn")) +
                   glob.glob(os.path.join(ROOT, "tests", "data", "reports", "*.rtn")))
SETTINGS = [os.path.join(ROOT, "tests", "data", "Veltaris.ini")]
# The table target reads its first two bytes as encoding and separator choice.
ENCODINGS = {"utf8": 0, "utf16le": 1, "utf16be": 2, "ansi": 3}


def members(archive):
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            yield info.filename, z.read(info)


def stored_copy(archive):
    """The archive with uncompressed members, so that mutations reach the tables."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as out:
        for name, data in members(archive):
            out.writestr(name, data)
    return buffer.getvalue()


def seeds(target):
    if target == "tabelle":
        for archive in ARCHIVES:
            for name, data in members(archive):
                text = data.decode("utf-8-sig")
                yield name + ".utf8", bytes([ENCODINGS["utf8"], 1]) + data
                yield name + ".utf16le", bytes([ENCODINGS["utf16le"], 1]) + \
                    b"\xff\xfe" + text.encode("utf-16-le")
                yield name + ".ansi", bytes([ENCODINGS["ansi"], 1]) + \
                    text.encode("cp1252", errors="replace")
    elif target == "zeile":
        for archive in ARCHIVES:
            for name, data in members(archive):
                lines = data.decode("utf-8-sig").splitlines()
                for i, line in enumerate(lines[:3]):
                    yield f"{name}.{i}", bytes([1]) + line.encode("latin-1", errors="replace")
        # Quotes that never close, the shape that once made the split quadratic.
        yield "offene-anfuehrungszeichen", bytes([1]) + b'"a;' * 20000
    elif target == "notendatei":
        for archive in ARCHIVES:
            with open(archive, "rb") as f:
                yield os.path.basename(archive), f.read()
            yield "stored-" + os.path.basename(archive), stored_copy(archive)
    else:
        for path in TEMPLATES if target == "vorlage" else SETTINGS:
            with open(path, "rb") as f:
                yield os.path.basename(path), f.read()


def main():
    target, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds(target):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
