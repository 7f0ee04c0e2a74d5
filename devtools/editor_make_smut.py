#!/usr/bin/env python3
"""Writes the models of the editor's smut patch tests and benchmark into tests/editor/data/smut:
- plate.v3o: a flat square plate from -128 to 128 in x and y at height 0 (4 x 4 squares);
- dense.v3o: a wavy sheet of exactly 10,000 triangles (50 x 100 squares) over 2048 x 2048 units,
  its height 40 sin(x / 300) cos(y / 300).
Run from anywhere with Debian's Python: /usr/bin/python3 devtools/editor_make_smut.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.path.join(ROOT, "tests", "editor", "data", "smut")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402


def sheet(half_x, half_y, cells_x, cells_y, height):
    g = fx.Gltf()
    mat = g.add_material("Surface", colour=[0.6, 0.6, 0.6, 1.0], double_sided=True)
    pos, nrm, uv, idx = [], [], [], []
    for j in range(cells_y + 1):
        for i in range(cells_x + 1):
            x = -half_x + 2.0 * half_x * i / cells_x
            y = -half_y + 2.0 * half_y * j / cells_y
            pos.append((x, y, height(x, y)))
            nrm.append((0.0, 0.0, 1.0))
            uv.append((i / cells_x, j / cells_y))
    for j in range(cells_y):
        for i in range(cells_x):
            a = j * (cells_x + 1) + i
            b, c, d = a + 1, a + cells_x + 2, a + cells_x + 1
            idx += [a, b, c, a, c, d]
    mesh = g.add_mesh(pos, nrm, uv, idx, mat)
    g.add_node({"name": "sheet", "mesh": mesh})
    return g.text()


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "plate.v3o": sheet(128.0, 128.0, 4, 4, lambda x, y: 0.0),
        "dense.v3o": sheet(1024.0, 1024.0, 50, 100, lambda x, y: 40.0 * math.sin(x / 300.0) * math.cos(y / 300.0)),
    }
    for name, text in sorted(files.items()):
        with open(os.path.join(OUT, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
