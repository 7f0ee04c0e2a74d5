#!/usr/bin/env python3
"""Makes the script API's declarations and their check from the member tables.

    generate.py --header OUT.h --prelude OUT.cpp --check OUT.cpp TABLE.api...

--header   the declarations the interpreter parses (vi3script.h), for reading
--prelude  the same text as a C++ string constant (kScriptApiPrelude)
--check    a C++ file that takes the address of every native member with the
           exact signature of its table row (it does not compile when one
           differs), checks layouts and enumerator values, and keeps every
           member in the program (ScriptApiKeepAlive).

Every script API type lives in namespace ScriptApi, for the program and the
interpreter alike; scripts see the names through a using-directive.
"""

import argparse
import re
import sys

NAMESPACE = "ScriptApi"
BUILTIN_WORDS = {"int", "char", "float", "double", "bool", "short", "long", "unsigned", "signed", "void"}


class Fail(Exception):
    pass


class Param:
    def __init__(self, text, where):
        text = text.strip()
        self.default = None
        if "=" in text:
            text, default = text.split("=", 1)
            text = text.strip()
            self.default = default.strip()
        m = re.match(r"^(.*?)([A-Za-z_][A-Za-z_0-9]*)$", text)
        self.name = None
        self.type = text
        if m and m.group(1).strip():
            head, last = m.group(1), m.group(2)
            if last not in BUILTIN_WORDS and not head.rstrip().endswith("::"):
                self.type = head.strip()
                self.name = last
        if not self.type:
            raise Fail(f"{where}: empty parameter")

    def decl(self):
        text = self.type + (" " + self.name if self.name else "")
        if self.default is not None:
            text += " = " + self.default
        return text


class Member:
    def __init__(self, name, params, result, notes, where):
        self.name = name
        self.params = [Param(p, where) for p in split_params(params)]
        self.result = result.strip()
        self.notes = notes.strip()
        lowered = self.notes.lower()
        self.variadic = "variadic" in lowered
        self.virtual = re.search(r"\bvirtual\b", lowered) is not None
        self.const = re.search(r"(^|;\s*)const\b", lowered) is not None
        self.where = where

    def param_types(self):
        types = [p.type for p in self.params]
        if self.variadic:
            types.append("...")
        return ", ".join(types)

    def param_decls(self):
        decls = [p.decl() for p in self.params]
        if self.variadic:
            decls.append("...")
        return ", ".join(decls)


class Scope:
    def __init__(self, kind, name, where):
        self.kind = kind  # "global", "namespace", "class"
        self.name = name
        self.where = where
        self.native = None
        self.fields = []  # private layout: (type, name)
        self.data = []  # public data members: (type, name)
        self.enums = []  # (name, [(enumerator, value)])
        self.members = []

    def is_polymorphic(self):
        return any(m.virtual for m in self.members)


def split_params(text):
    text = text.strip()
    if not text:
        return []
    parts, depth, cur = [], 0, ""
    for c in text:
        if c in "(<":
            depth += 1
        elif c in ")>":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += c
    parts.append(cur)
    return [p for p in (x.strip() for x in parts) if p]


def unquote(cell):
    cell = cell.strip()
    if cell.startswith("`") and cell.endswith("`"):
        return cell[1:-1]
    return cell


def parse_decls(text, where):
    out = []
    for item in re.findall(r"`([^`]+)`", text):
        m = re.match(r"^(.*?)\s*([A-Za-z_][A-Za-z_0-9]*)$", item.strip())
        if not m:
            raise Fail(f"{where}: cannot read field {item!r}")
        out.append((m.group(1).strip(), m.group(2)))
    return out


def parse(path):
    scopes = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            line = line.rstrip("\n")
            m = re.match(r"^##\s+(global|namespace|class)\s*(\S*)\s*$", line)
            if m:
                cur = Scope(m.group(1), m.group(2) or None, where)
                if cur.kind != "global" and not cur.name:
                    raise Fail(f"{where}: a {cur.kind} needs a name")
                scopes.append(cur)
                continue
            if cur is None:
                continue
            if line.startswith("Native:"):
                cur.native = line.split(":", 1)[1].strip()
            elif line.startswith("Fields:"):
                cur.fields += parse_decls(line.split(":", 1)[1], where)
            elif line.startswith("Data:"):
                cur.data += parse_decls(line.split(":", 1)[1], where)
            elif line.startswith("Enum "):
                m = re.match(r"^Enum\s+`([A-Za-z_][A-Za-z_0-9]*)`:\s*(.*)$", line)
                if not m:
                    raise Fail(f"{where}: cannot read enumeration")
                values = []
                for part in m.group(2).split(","):
                    k, _, v = part.strip().partition("=")
                    values.append((k.strip(), v.strip()))
                cur.enums.append((m.group(1), values))
            elif line.startswith("|"):
                cells = [c for c in line.strip().strip("|").split("|")]
                if len(cells) != 4:
                    raise Fail(f"{where}: a member row has four cells")
                name = unquote(cells[0])
                if name in ("Member", "---") or set(name) <= set("-: "):
                    continue
                cur.members.append(Member(name, unquote(cells[1]), unquote(cells[2]), cells[3], where))
    for s in scopes:
        if not s.native:
            raise Fail(f"{s.where}: no Native: header named")
    return scopes


def member_decl(scope, m):
    """The member's declaration as the interpreter parses it."""
    if scope.kind == "class" and m.name == scope.name:
        return f"{scope.name}({m.param_decls()});"
    if scope.kind == "class" and m.name == "~" + scope.name:
        return ("virtual " if m.virtual else "") + f"~{scope.name}();"
    text = ("virtual " if m.virtual else "") + f"{m.result} {m.name}({m.param_decls()})"
    if m.const:
        text += " const"
    return text + ";"


def enum_decl(name, values):
    return f"enum {name} {{ " + ", ".join(f"{k} = {v}" for k, v in values) + " };"


def header_text(scopes):
    out = ["// The script API as scripts see it. Generated from the member tables;", "// do not edit.", ""]
    out.append(f"namespace {NAMESPACE} {{")
    for s in scopes:
        if s.kind == "class":
            out.append(f"class {s.name};")
    # Enumerations of namespaces come first: classes may use them.
    for s in scopes:
        if s.kind == "namespace":
            out.append("")
            out.append(f"namespace {s.name} {{")
            for name, values in s.enums:
                out.append(enum_decl(name, values))
            for m in s.members:
                out.append(member_decl(s, m))
            out.append(f"}}  // namespace {s.name}")
        elif s.kind == "class":
            out.append("")
            out.append(f"class {s.name} {{")
            out.append(" public:")
            for name, values in s.enums:
                out.append("  " + enum_decl(name, values))
            for t, n in s.data:
                out.append(f"  {t} {n};")
            for m in s.members:
                out.append("  " + member_decl(s, m))
            if s.fields:
                out.append(" private:")
                for t, n in s.fields:
                    out.append(f"  {t} {n};")
            out.append("};")
        else:
            out.append("")
            for name, values in s.enums:
                out.append(enum_decl(name, values))
            for m in s.members:
                out.append(member_decl(s, m))
    out.append("")
    out.append(f"}}  // namespace {NAMESPACE}")
    out.append(f"using namespace {NAMESPACE};")
    return "\n".join(out) + "\n"


def ident(text):
    return re.sub(r"[^A-Za-z0-9_]", "_", text)


def check_text(scopes):
    includes = sorted({s.native for s in scopes})
    out = ["// Checks the native script API against its member tables. Generated; do not edit.",
           "// A member whose native signature differs from its table row does not compile;",
           "// every member is referenced, so the program keeps (and exports) it.",
           "#include <cstddef>", "#include <new>", "#include <type_traits>", ""]
    out += [f'#include "{i}"' for i in includes]
    out += ["", "namespace {", f"using namespace {NAMESPACE};", ""]
    fields = []  # (c++ type of the slot, name, initializer)
    asserts = []
    for s in scopes:
        q = f"::{NAMESPACE}::" + (f"{s.name}::" if s.kind != "global" else "")
        scope_id = ident(s.name or "global")
        for name, values in s.enums:
            for k, v in values:
                asserts.append(f'static_assert(static_cast<long long>({q}{k}) == ({v}), "{s.name or ""}::{k} is not {v}");')
        if s.kind == "class":
            cls = f"::{NAMESPACE}::{s.name}"
            layout = f"Layout_{scope_id}"
            lines = [f"struct {layout} {{"]
            if s.is_polymorphic():
                lines.append(f"  virtual ~{layout}() {{}}")
            for t, n in s.data + s.fields:
                lines.append(f"  {t} {n};")
            lines.append("};")
            out += lines
            asserts.append(f'static_assert(sizeof({cls}) == sizeof({layout}), "the layout of {s.name} differs from its table");')
            asserts.append(f'static_assert(alignof({cls}) == alignof({layout}), "the alignment of {s.name} differs from its table");')
            asserts.append(f'static_assert(std::is_polymorphic_v<{cls}> == {str(s.is_polymorphic()).lower()}, '
                           f'"{s.name} has virtual members exactly when its table says so");')
            for t, n in s.data:
                asserts.append(f'static_assert(std::is_same_v<decltype({cls}::{n}), {t}>, "{s.name}::{n} is not {t}");')
                asserts.append(f'static_assert(offsetof({cls}, {n}) == offsetof({layout}, {n}), "{s.name}::{n} is not where its table puts it");')
        for index, m in enumerate(s.members):
            slot = f"{scope_id}_{index}_{ident(m.name)}"
            if s.kind == "class" and m.name == s.name:
                params = ", ".join(f"{p.type} a{i}" for i, p in enumerate(m.params))
                args = ", ".join(f"a{i}" for i in range(len(m.params)))
                fn_type = "void (*)(" + ", ".join(["void*"] + [p.type for p in m.params]) + ")"
                init = f"+[](void* p{', ' if params else ''}{params}) {{ new (p) {cls}({args}); }}"
                fields.append((fn_type, slot, init))
            elif s.kind == "class" and m.name == "~" + s.name:
                fn_type = f"void (*)({cls}*)"
                init = f"+[]({cls}* p) {{ p->~{s.name}(); }}"
                fields.append((fn_type, slot, init))
                if m.virtual:
                    asserts.append(f'static_assert(std::has_virtual_destructor_v<{cls}>, '
                                   f'"the destructor of {s.name} is virtual");')
            elif s.kind == "class":
                fn_type = f"{m.result} ({cls}::*)({m.param_types()})" + (" const" if m.const else "")
                fields.append((fn_type, slot, f"&{q}{m.name}"))
            else:
                fn_type = f"{m.result} (*)({m.param_types()})"
                fields.append((fn_type, slot, f"&{q}{m.name}"))
    out.append("")
    out.append("struct Members {")
    for t, n, _ in fields:
        out.append(f"  using T_{n} = {t};")
        out.append(f"  T_{n} {n};")
    out.append("};")
    out.append("")
    out += asserts
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("extern const Members kScriptApiMembers;")
    out.append("const Members kScriptApiMembers = {")
    for _, n, init in fields:
        out.append(f"    {init},")
    out.append("};")
    out.append("")
    out.append("// Referenced by the script runtime, so that this file and every member it")
    out.append("// names are linked into the program.")
    out.append("const void* ScriptApiKeepAlive() { return &kScriptApiMembers; }")
    out.append(f"int ScriptApiMemberCount() {{ return {len(fields)}; }}")
    return "\n".join(out) + "\n"


def prelude_text(header):
    # A raw string literal; the delimiter never occurs in the declarations.
    return ("// The script API declarations for the interpreter. Generated; do not edit.\n"
            "extern const char kScriptApiPrelude[];\n"
            "const char kScriptApiPrelude[] = R\"kv4api(\n" + header + ")kv4api\";\n")


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--header", required=True)
    ap.add_argument("--prelude", required=True)
    ap.add_argument("--check", required=True)
    ap.add_argument("tables", nargs="+")
    args = ap.parse_args()
    try:
        scopes = []
        for t in args.tables:
            scopes += parse(t)
        header = header_text(scopes)
        write_if_changed(args.header, header)
        write_if_changed(args.prelude, prelude_text(header))
        write_if_changed(args.check, check_text(scopes))
    except Fail as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
