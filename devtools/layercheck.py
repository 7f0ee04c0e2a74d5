#!/usr/bin/env python3
"""Prints every include that reaches a folder listed later in the layer order.

The layer order is the KV4_FOLDERS list of the top CMakeLists.txt, lowest first.
world/, units/ and actions/ form one layer and may include each other. A test
folder tests/<folder> stands at the layer of <folder>. Prints nothing and exits
0 when every include points down; otherwise one line per include and exit 1.

    python3 devtools/layercheck.py          # the whole tree
    python3 devtools/layercheck.py app      # only files under app/
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIMULATION = ("world", "units", "actions")
SKIP = {".git", "build", "data", "devtools"}


def layer_order():
    text = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    m = re.search(r"set\(KV4_FOLDERS\s+(.*?)\)", text, re.S)
    if not m:
        sys.exit("layercheck: no KV4_FOLDERS list in CMakeLists.txt")
    order = m.group(1).split()
    rank = {folder: i for i, folder in enumerate(order)}
    shared = [f for f in SIMULATION if f in rank]
    if shared:
        low = min(rank[f] for f in shared)
        for f in shared:
            rank[f] = low
    return order, rank


def owner(path, order):
    """The folder of the layer list that holds path (the longest match)."""
    best = None
    for folder in order:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    order, rank = layer_order()
    only = sys.argv[1].rstrip("/") if len(sys.argv) > 1 else None
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    found = 0
    for top, dirs, files in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        if rel_top == ".":
            dirs[:] = [d for d in dirs if d not in SKIP and not d.startswith("build")]
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".def")):
                continue
            rel = os.path.normpath(os.path.join(rel_top, name))
            if only and not rel.startswith(only + "/"):
                continue
            home = rel[len("tests/"):] if rel.startswith("tests/") else rel
            a = owner(home, order)
            if a is None:
                continue
            text = open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace").read()
            for m in include.finditer(text):
                b = owner(m.group(1), order)
                if b is not None and b != a and rank[b] > rank[a]:
                    print(f"{rel}: {m.group(1)}  ({a} reaches {b})")
                    found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
