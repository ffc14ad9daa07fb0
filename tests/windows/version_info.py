#!/usr/bin/env python3
"""Prints the version information of a Windows program, one "key=value" a line.

    wrestool -x -t 16 PROGRAM.exe | version_info.py

Reads the VS_VERSIONINFO resource (as wrestool of icoutils extracts it) from standard input:
the fixed file version ("FileVersion#" and "ProductVersion#" as a.b.c.d), then every string
of every StringFileInfo table ("041904B0/CompanyName=..."), then the translations.
"""
import struct
import sys


def align(offset):
    return (offset + 3) & ~3


def parse(data, offset):
    """A block at offset: its key, its value bytes, its children and the offset after it."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_start : value_start + value_bytes]
    children = []
    child = align(value_start + value_bytes)
    while child < end:
        block = parse(data, child)
        children.append(block)
        child = align(block[3])
    return key, value, children, end


def main():
    data = sys.stdin.buffer.read()
    key, value, children, _ = parse(data, 0)
    if key != "VS_VERSION_INFO":
        sys.exit("not a version resource")
    fixed = struct.unpack_from("<13I", value)
    for name, high, low in (("FileVersion#", fixed[2], fixed[3]),
                            ("ProductVersion#", fixed[4], fixed[5])):
        print("%s=%d.%d.%d.%d" % (name, high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF))
    for info_key, _, tables, _ in children:
        for table_key, table_value, strings, _ in tables:
            if info_key == "StringFileInfo":
                for name, text, _, _ in strings:
                    print("%s/%s=%s" % (table_key, name, text.decode("utf-16-le").rstrip("\0")))
            else:
                pairs = struct.unpack("<%dH" % (len(table_value) // 2), table_value)
                for language, code_page in zip(pairs[::2], pairs[1::2]):
                    print("Translation=%04X,%d" % (language, code_page))


if __name__ == "__main__":
    main()
