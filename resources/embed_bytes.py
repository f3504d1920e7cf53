#!/usr/bin/env python3
"""Turns a file into a C++ source that defines its bytes as a Drawing::ByteArray.

Usage: embed_bytes.py INPUT OUTPUT.cpp NAME
NAME is declared in resources/SkinImages.h, in namespace Resources.
"""
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, target, name = sys.argv[1:]
    with open(source, "rb") as f:
        data = f.read()
    lines = [", ".join(f"0x{b:02x}" for b in data[i:i + 16]) for i in range(0, len(data), 16)]
    text = (f"// {os.path.basename(source)}, embedded by embed_bytes.py at build time.\n"
            '#include "resources/SkinImages.h"\n\n'
            "namespace Resources {\n\n"
            f"const Drawing::ByteArray {name} = {{\n    " + ",\n    ".join(lines) + "\n};\n\n"
            "} // namespace Resources\n")
    with open(target, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
