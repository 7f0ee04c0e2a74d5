#!/usr/bin/env python3
"""Writes the members fuzzer's calls from the object families' member tables.

    make_members_fuzzer.py OUT.cpp TABLE.api...

For every class of the tables one function calls the member that a byte of
the input picks, each argument decoded from the input by its type (ids,
counts, NaN and infinities, long and null texts, null and invalid handles).
"""
import re
import sys

CLASSES = ("GameObject", "FireObject", "Path", "OpenHouse", "SpawnPoint")
WORDS = {"int", "float", "bool", "char"}


def param_type(text):
    text = text.split("=", 1)[0].strip()
    m = re.match(r"^(.*[\s*&])([A-Za-z_][A-Za-z_0-9]*)$", text)
    if m and m.group(2) not in WORDS:
        return m.group(1).strip()
    return text


def argument(t, refs):
    simple = {
        "int": "in.Int()", "unsigned int": "static_cast<unsigned int>(in.Int())", "float": "in.Float()",
        "const float": "in.Float()", "bool": "in.Bool()", "unsigned char": "in.Byte()",
        "const char*": "in.Text()", "const Vector&": "in.Vec(vec)", "Vector&": "in.Vec(vec)",
        "Actor*": "in.Pick(actor)", "GameObject*": "in.Pick(object)", "const GameObject*": "in.Pick(object)",
        "GameObject&": "*object", "Path*": "in.Pick(path)", "Person*": "in.Pick(person)",
        "FireObjectList&": "fires",
    }
    if t == "float&":
        refs[0] += 1
        return f"r[{(refs[0] - 1) % 9}]"
    if t in simple:
        return simple[t]
    if re.match(r"^[A-Z][A-Za-z]*$", t):
        return f"static_cast<{t}>(in.Int())"
    raise SystemExit(f"make_members_fuzzer.py: no argument for the type {t!r}")


def rows(tables):
    out = {c: [] for c in CLASSES}
    for path in tables:
        cls = None
        for line in open(path, encoding="utf-8"):
            if line.startswith("##"):
                m = re.match(r"^##\s+class\s+(\w+)", line)
                cls = m.group(1) if m and m.group(1) in CLASSES else None
                continue
            line = re.sub(r"^\|\s*\d+\s*\|", "|", line)  # a numbered row
            if cls is None or not line.startswith("| `"):
                continue
            cells = [c.strip().strip("`").replace("\\|", "|")
                     for c in re.split(r"(?<!\\)\|", line.strip().strip("|"))]
            name, params = cells[0], cells[1]
            if params in ("\u2014", "none", "-"):
                params = ""
            if name in (cls, "~" + cls, "operator="):
                continue
            types = [param_type(p) for p in params.split(",") if p.strip()]
            out[cls].append((name, types))
    return out


def main():
    target, tables = sys.argv[1], sys.argv[2:]
    members = rows(tables)
    text = ["// The members fuzzer's calls, generated from the member tables; do not edit.",
            '#include "tests/Scripting/fuzz/membersfuzzinput.h"', "", "namespace ScriptApi {", ""]
    for cls in CLASSES:
        calls = members[cls]
        text.append(f"int MembersFuzzCount{cls}() {{ return {len(calls)}; }}")
        text.append(f"void MembersFuzzCall{cls}(MembersFuzzInput& in, {cls}& h, MembersFuzzArgs& a) {{")
        text.append("  Vector& vec = a.vec;")
        text.append("  float* r = a.r;")
        text.append("  Actor* actor = a.actor;")
        text.append("  GameObject* object = a.object;")
        text.append("  Path* path = a.path;")
        text.append("  Person* person = a.person;")
        text.append("  FireObjectList& fires = a.fires;")
        text.append("  (void)vec, (void)r, (void)actor, (void)object, (void)path, (void)person, (void)fires;")
        text.append(f"  switch (in.Byte() % {len(calls)}) {{")
        for i, (name, types) in enumerate(calls):
            refs = [0]
            args = ", ".join(argument(t, refs) for t in types)
            text.append(f"    case {i}: h.{name}({args}); break;")
        text.append("    default: break;")
        text.append("  }")
        text.append("}")
        text.append("")
    text.append("}  // namespace ScriptApi")
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(text) + "\n")


if __name__ == "__main__":
    main()
