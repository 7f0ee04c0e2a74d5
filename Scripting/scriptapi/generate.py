#!/usr/bin/env python3
"""Makes the script API's declarations and their check from the member tables.

    generate.py --header OUT.h --prelude OUT.cpp --check OUT.cpp [--namespace NS] TABLE.api...

--header     the declarations the interpreter parses (vi3script.h), for reading
--prelude    the same text as a C++ string constant (k<NS>Prelude)
--check      a C++ file that takes the address of every native member with the
             exact signature of its table row (it does not compile when one
             differs), checks layouts, bases and enumerator values, keeps every
             member in the program (<NS>KeepAlive) and checks at run time that
             every virtual member sits in the slot its row gives
             (<NS>LayoutMismatches)
--namespace  the namespace of the API (ScriptApi)

Every script API type lives in the namespace, for the program and the
interpreter alike; scripts see the names through a using-directive.

Table notation (one file may hold several scopes):

    ## global | namespace N | class C | class C : Base | struct S | union U | static class M
    ## opaque class X   (scripts pass its pointers only: declared, not laid out)
    Native: header of the native declarations
    Fields: `void* mHandle`, ...          private layout (class types as void* or int)
    Data: `float x`, `Item Items[8]`, ...  public data members, arrays allowed
    Const: `int LIMIT = 7`, ...            constants (static members of a class)
    Extern: `const Vector ORIGIN`, ...    objects of the global scope, defined by the program
                                          (a record's constant usable before the record)
    Enum `Name`: A=0, B=1
    | Member | Parameters | Result | Notes |

A scope name "Outer::Inner" nests the scope in the scope Outer of some table.
Notes of a row: "const", "virtual; slot N" (the destructor's slot is 0),
"variadic", "implicit" (the compiler's own member: declared "= default").
Virtual members are declared in slot order, so the interpreter lays out the
virtual tables as the program does; the run-time check compares the program's
tables with the rows.
"""

import argparse
import re
import sys

BUILTIN_WORDS = {"int", "char", "float", "double", "bool", "short", "long", "unsigned", "signed", "void"}
SCOPE_RE = re.compile(r"^##\s+(global|namespace|class|struct|union|static class|opaque class)\b\s*([A-Za-z_][\w:]*)?"
                      r"\s*(?::\s*([A-Za-z_][\w:]*))?\s*$")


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
        self.virtual = re.search(r"(?<!not )\bvirtual\b", lowered) is not None
        self.const = re.search(r"(^|;\s*)const\b", lowered) is not None
        self.implicit = re.search(r"(^|;\s*)implicit\b", lowered) is not None
        slot = re.search(r"\bslot\s+(\d+)", lowered)
        self.slot = int(slot.group(1)) if slot else None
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
    def __init__(self, kind, name, base, where):
        self.static = kind == "static class"
        # A class that scripts only pass pointers of: declared, never laid out or checked.
        self.opaque = kind == "opaque class"
        self.kind = "class" if self.static or self.opaque else kind  # global, namespace, class, struct, union
        self.qualified = name  # "Outer::Inner" for a nested scope
        self.name = name.split("::")[-1] if name else None
        self.base_name = base
        self.base = None
        self.parent = None
        self.children = []
        self.where = where
        self.native = None
        self.fields = []  # private layout: (type, name, dims)
        self.data = []  # public data members: (type, name, dims)
        self.consts = []  # (type, name, value)
        self.externs = []  # (type, name, dims): global objects of the program
        self.enums = []  # (name, [(enumerator, value)])
        self.members = []

    def is_record(self):
        return self.kind in ("class", "struct", "union")

    def virtuals(self):
        return [m for m in self.members if m.virtual]

    def is_polymorphic(self):
        return bool(self.virtuals()) or (self.base is not None and self.base.is_polymorphic())

    def path(self, namespace):
        return f"::{namespace}::" + (self.qualified if self.kind != "global" else "")

    def ident(self):
        return ident(self.qualified or "global")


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
    """`type name` or `type name[N]` items."""
    out = []
    for item in re.findall(r"`([^`]+)`", text):
        m = re.match(r"^(.*?)\s*([A-Za-z_][A-Za-z_0-9]*)\s*((?:\[\s*\d+\s*\])*)$", item.strip())
        if not m or not m.group(1).strip():
            raise Fail(f"{where}: cannot read field {item!r}")
        dims = "".join(re.findall(r"\[\s*\d+\s*\]", m.group(3))).replace(" ", "")
        out.append((m.group(1).strip(), m.group(2), dims))
    return out


def parse_consts(text, where):
    out = []
    for item in re.findall(r"`([^`]+)`", text):
        m = re.match(r"^(.*?)\s*([A-Za-z_][A-Za-z_0-9]*)\s*=\s*(.+)$", item.strip())
        if not m or not m.group(1).strip():
            raise Fail(f"{where}: cannot read constant {item!r}")
        out.append((m.group(1).strip(), m.group(2), m.group(3).strip()))
    return out


def parse(path):
    scopes = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            line = line.rstrip("\n")
            if line.startswith("##"):
                m = SCOPE_RE.match(line)
                if not m:
                    raise Fail(f"{where}: cannot read the scope header {line!r}")
                cur = Scope(m.group(1), m.group(2), m.group(3), where)
                if cur.kind != "global" and not cur.name:
                    raise Fail(f"{where}: a {cur.kind} needs a name")
                if cur.base_name and not cur.is_record():
                    raise Fail(f"{where}: only a class has a base")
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
            elif line.startswith("Const:"):
                cur.consts += parse_consts(line.split(":", 1)[1], where)
            elif line.startswith("Extern:"):
                if cur.kind != "global":
                    raise Fail(f"{where}: only the global scope has extern objects")
                cur.externs += parse_decls(line.split(":", 1)[1], where)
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


def link(scopes):
    """Resolves bases and parents and checks the virtual slots."""
    by_name = {}
    for s in scopes:
        if s.kind == "global":
            continue
        if s.qualified in by_name:
            raise Fail(f"{s.where}: {s.qualified} is defined twice")
        by_name[s.qualified] = s
    for s in scopes:
        if s.qualified and "::" in s.qualified:
            outer = s.qualified.rsplit("::", 1)[0]
            if outer not in by_name:
                raise Fail(f"{s.where}: no scope {outer} to hold {s.qualified}")
            s.parent = by_name[outer]
            s.parent.children.append(s)
        if s.base_name:
            if s.base_name not in by_name or not by_name[s.base_name].is_record():
                raise Fail(f"{s.where}: the base {s.base_name} is no class of the tables")
            s.base = by_name[s.base_name]
    for s in scopes:
        seen, b = set(), s.base
        while b is not None:
            if b is s or b.qualified in seen:
                raise Fail(f"{s.where}: {s.qualified} derives from itself")
            seen.add(b.qualified)
            b = b.base
    for s in scopes:
        check_slots(s)
    return by_name


def slot_count(s):
    """Slots of the class's virtual table as the rows give them (the destructor is slot 0)."""
    own = [0 if is_destructor(s, m) else m.slot for m in s.virtuals()]
    inherited = slot_count(s.base) if s.base is not None else 0
    return max([inherited] + [x + 1 for x in own if x is not None])


def inherited_slots(s):
    """slot -> member name of the bases' rows."""
    out = {}
    if s.base is not None:
        out.update(inherited_slots(s.base))
        for m in s.base.virtuals():
            out[0 if is_destructor(s.base, m) else m.slot] = "~" if is_destructor(s.base, m) else m.name
    return out


def check_slots(s):
    if not s.is_record():
        for m in s.members:
            if m.virtual:
                raise Fail(f"{m.where}: a member of a {s.kind} cannot be virtual")
        return
    base_slots = inherited_slots(s)
    base_count = slot_count(s.base) if s.base is not None else 0
    own = {}
    for m in s.virtuals():
        if s.static:
            raise Fail(f"{m.where}: a static class has no virtual members")
        if is_destructor(s, m):
            if m.slot not in (None, 0):
                raise Fail(f"{m.where}: the destructor has slot 0")
            slot = 0
        elif m.slot is None:
            raise Fail(f"{m.where}: a virtual member needs its slot (\"virtual; slot N\")")
        elif m.slot == 0:
            raise Fail(f"{m.where}: slot 0 is the destructor's")
        else:
            slot = m.slot
        if slot in own:
            raise Fail(f"{m.where}: slot {slot} is given twice")
        if slot < base_count:
            base_member = base_slots.get(slot)
            name = "~" if is_destructor(s, m) else m.name
            if base_member is not None and base_member != name:
                raise Fail(f"{m.where}: slot {slot} is {base_member} in the base, not {name}")
        own[slot] = m
    new = sorted(x for x in own if x >= base_count)
    if new != list(range(base_count, base_count + len(new))):
        raise Fail(f"{s.where}: the new virtual slots of {s.qualified} do not follow on from {base_count}")
    if own and 0 not in own and not (s.base is not None and s.base.is_polymorphic()):
        raise Fail(f"{s.where}: a class with virtual members needs its destructor (slot 0) as a row")


def is_constructor(s, m):
    return s.is_record() and m.name == s.name


def is_destructor(s, m):
    return s.is_record() and m.name == "~" + (s.name or "")


def member_decl(s, m):
    """The member's declaration as the interpreter parses it."""
    default = " = default" if m.implicit else ""
    if is_constructor(s, m):
        return f"{s.name}({m.param_decls()}){default};"
    if is_destructor(s, m):
        return ("virtual " if m.virtual and not m.implicit else "") + f"~{s.name}(){default};"
    text = ("virtual " if m.virtual else "") + ("static " if s.static else "")
    text += f"{m.result} {m.name}({m.param_decls()})"
    if m.const:
        text += " const"
    return text + default + ";"


def ordered_members(s):
    """Virtual members first in slot order (the destructor's 0 first), then the others in row order."""
    virtual = sorted(s.virtuals(), key=lambda m: 0 if is_destructor(s, m) else m.slot)
    return virtual + [m for m in s.members if not m.virtual]


def enum_decl(name, values):
    return f"enum {name} {{ " + ", ".join(f"{k} = {v}" for k, v in values) + " };"


def field_decl(t, n, dims):
    return f"{t} {n}{dims};"


def const_decl(s, t, n, v):
    if s.is_record():
        return f"static constexpr {t} {n} = {v};"
    return f"constexpr {t} {n} = {v};"


def record_keyword(s):
    return "union" if s.kind == "union" else ("struct" if s.kind == "struct" else "class")


def scope_lines(s, indent):
    pad = "  " * indent
    out = []
    if s.kind == "namespace":
        out.append(f"{pad}namespace {s.name} {{")
        for c in s.children:
            if c.is_record():
                out.append(f"{pad}{record_keyword(c)} {c.name};")
        for name, values in s.enums:
            out.append(pad + enum_decl(name, values))
        for t, n, v in s.consts:
            out.append(pad + const_decl(s, t, n, v))
        for c in s.children:
            out += scope_lines(c, indent)
        for m in s.members:
            out.append(pad + member_decl(s, m))
        out.append(f"{pad}}}  // namespace {s.name}")
        return out
    base = f" : public {s.base.qualified}" if s.base is not None else ""
    out.append(f"{pad}{record_keyword(s)} {s.name}{base} {{")
    out.append(f"{pad} public:")
    inner = pad + "  "
    for c in s.children:
        if c.is_record():
            out.append(f"{inner}{record_keyword(c)} {c.name};")
    for name, values in s.enums:
        out.append(inner + enum_decl(name, values))
    for t, n, v in s.consts:
        out.append(inner + const_decl(s, t, n, v))
    for t, n, dims in s.data:
        out.append(inner + field_decl(t, n, dims))
    for c in s.children:
        out += scope_lines(c, indent + 1)
    for m in ordered_members(s):
        out.append(inner + member_decl(s, m))
    if s.fields:
        out.append(f"{pad} private:")
        for t, n, dims in s.fields:
            out.append(inner + field_decl(t, n, dims))
    out.append(f"{pad}}};")
    return out


def value_dependencies(s, by_name):
    """The top-level records a record needs complete: its base and its by-value data."""
    deps = set()
    if s.base is not None:
        deps.add(top(s.base))
    for t, _, _ in s.data + s.fields:
        if "*" in t or "&" in t:
            continue
        word = re.sub(r"\bconst\b", "", t).strip()
        if word in by_name and by_name[word].is_record():
            deps.add(top(by_name[word]))
    for c in s.children:
        deps |= value_dependencies(c, by_name)
    deps.discard(s)
    return deps


def top(s):
    while s.parent is not None:
        s = s.parent
    return s


def header_text(scopes, by_name, namespace):
    out = ["// The script API as scripts see it. Generated from the member tables;", "// do not edit.", ""]
    out.append(f"namespace {namespace} {{")
    tops = [s for s in scopes if s.parent is None]
    for s in tops:
        if s.is_record():
            out.append(f"{record_keyword(s)} {s.name};")
    # Global enumerations first: every scope may use them.
    for s in tops:
        if s.kind == "global":
            for name, values in s.enums:
                out.append(enum_decl(name, values))
            for t, n, v in s.consts:
                out.append(const_decl(s, t, n, v))
            for t, n, dims in s.externs:
                out.append(f"extern {t} {n}{dims};")
    # Namespaces next: records may use their enumerations.
    for s in tops:
        if s.kind == "namespace":
            out.append("")
            out += scope_lines(s, 0)
    for s in tops:
        if s.kind == "global" and s.members:
            out.append("")
            out += [member_decl(s, m) for m in s.members]
    # Records after what they need complete, else in table order.
    pending = [s for s in tops if s.is_record() and not s.opaque]
    done = set()
    while pending:
        for s in pending:
            if value_dependencies(s, by_name) <= done:
                out.append("")
                out += scope_lines(s, 0)
                done.add(s)
                pending.remove(s)
                break
        else:
            raise Fail(f"{pending[0].where}: the records {', '.join(p.qualified for p in pending)} need each other")
    out.append("")
    out.append(f"}}  // namespace {namespace}")
    out.append(f"using namespace {namespace};")
    return "\n".join(out) + "\n"


def ident(text):
    return re.sub(r"[^A-Za-z0-9_]", "_", text)


def layout_lines(s, namespace):
    """A record of the table's layout to compare the native record with."""
    name = f"Layout_{s.ident()}"
    keyword = "union" if s.kind == "union" else "struct"
    base = f" : Layout_{s.base.ident()}" if s.base is not None else ""
    lines = [f"{keyword} {name}{base} {{"]
    if s.base is None and s.is_polymorphic():
        lines.append(f"  virtual ~{name}() {{}}")
    for t, n, dims in s.data + s.fields:
        lines.append(f"  {t} {n}{dims};")
    lines.append("};")
    return lines


def bases_first(scopes):
    """The scopes in table order, each class moved behind its base (its layout derives from the base's)."""
    out, placed = [], set()

    def place(s):
        if id(s) in placed:
            return
        if s.base is not None:
            place(s.base)
        placed.add(id(s))
        out.append(s)

    for s in scopes:
        place(s)
    return out


def check_text(scopes, namespace):
    scopes = bases_first(scopes)
    includes = sorted({s.native for s in scopes if not s.opaque})
    out = ["// Checks the native script API against its member tables. Generated; do not edit.",
           "// A member whose native signature differs from its table row does not compile;",
           "// every member is referenced, so the program keeps (and exports) it.",
           "#include <cstddef>", "#include <cstdint>", "#include <cstdio>", "#include <cstring>", "#include <new>",
           "#include <type_traits>", ""]
    out += [f'#include "{i}"' for i in includes]
    out += ["", "// Data members of records with virtual members are compared by offset too.",
            "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"", "",
            "// Inside the API's namespace its names come first, also beside the program's", "// own names of a unity batch.",
            f"namespace {namespace} {{", "namespace {", ""]
    fields = []  # (c++ type of the slot, name, initializer)
    asserts = []
    slots = []  # (slot id, class path, member text, expected vtable entry)
    bases = []  # (class path, base path)
    for s in scopes:
        if s.opaque:
            if s.members or s.data or s.fields:
                raise Fail(f"{s.where}: an opaque class has no members")
            continue
        q = s.path(namespace) + ("::" if s.kind != "global" else "")
        scope_id = s.ident()
        label = s.qualified or ""
        for name, values in s.enums:
            for k, v in values:
                asserts.append(f'static_assert(static_cast<long long>({q}{k}) == ({v}), "{label}::{k} is not {v}");')
        for t, n, v in s.consts:
            asserts.append(f'static_assert(std::is_same_v<std::remove_cv_t<decltype({q}{n})>, {t}>, "{label}::{n} is not {t}");')
            asserts.append(f'static_assert({q}{n} == ({v}), "{label}::{n} is not {v}");')
        for t, n, dims in s.externs:
            asserts.append(f'static_assert(std::is_same_v<decltype({q}{n}), {t}{dims}>, "{label}::{n} is not {t}{dims}");')
            fields.append(("const void*", f"{scope_id}_extern_{ident(n)}", f"&{q}{n}"))
        if s.is_record():
            cls = s.path(namespace)
            layout = f"Layout_{scope_id}"
            out += layout_lines(s, namespace)
            asserts.append(f'static_assert(sizeof({cls}) == sizeof({layout}), "the layout of {label} differs from its table");')
            asserts.append(f'static_assert(alignof({cls}) == alignof({layout}), "the alignment of {label} differs from its table");')
            asserts.append(f'static_assert(std::is_polymorphic_v<{cls}> == {str(s.is_polymorphic()).lower()}, '
                           f'"{label} has virtual members exactly when its table says so");')
            asserts.append(f'static_assert(std::is_union_v<{cls}> == {str(s.kind == "union").lower()}, '
                           f'"{label} is a union exactly when its table says so");')
            if s.base is not None:
                base = s.base.path(namespace)
                asserts.append(f'static_assert(std::is_base_of_v<{base}, {cls}>, "{label} derives from {s.base.qualified}");')
                bases.append((cls, base, label))
            for t, n, dims in s.data:
                asserts.append(f'static_assert(std::is_same_v<decltype({cls}::{n}), {t}{dims}>, "{label}::{n} is not {t}{dims}");')
                asserts.append(f'static_assert(offsetof({cls}, {n}) == offsetof({layout}, {n}), "{label}::{n} is not where its table puts it");')
        for index, m in enumerate(s.members):
            slot = f"{scope_id}_{index}_{ident(m.name)}"
            if is_constructor(s, m):
                params = ", ".join(f"{p.type} a{i}" for i, p in enumerate(m.params))
                args = ", ".join(f"a{i}" for i in range(len(m.params)))
                fn_type = "void (*)(" + ", ".join(["void*"] + [p.type for p in m.params]) + ")"
                init = f"+[](void* p{', ' if params else ''}{params}) {{ new (p) {s.path(namespace)}({args}); }}"
                fields.append((fn_type, slot, init))
            elif is_destructor(s, m):
                cls = s.path(namespace)
                fn_type = f"void (*)({cls}*)"
                init = f"+[]({cls}* p) {{ p->~{s.name}(); }}"
                fields.append((fn_type, slot, init))
                if m.virtual:
                    asserts.append(f'static_assert(std::has_virtual_destructor_v<{cls}>, '
                                   f'"the destructor of {label} is virtual");')
            elif s.is_record() and not s.static:
                cls = s.path(namespace)
                fn_type = f"{m.result} ({cls}::*)({m.param_types()})" + (" const" if m.const else "")
                fields.append((fn_type, slot, f"&{q}{m.name}"))
                if m.virtual:
                    # The Itanium ABI: the destructor takes two entries (complete, deleting).
                    slots.append((slot, cls, f"{label}::{m.name}({m.param_types()})", m.slot + 1))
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
    out.append("// The virtual-table entry a pointer to a virtual member names (Itanium ABI:")
    out.append("// 1 + the entry's byte offset), -1 for a member that is not virtual.")
    out.append("template <class P>")
    out.append("long VirtualEntry(P member) {")
    out.append("  struct Representation {")
    out.append("    std::uintptr_t pointer;")
    out.append("    std::ptrdiff_t adjustment;")
    out.append("  } r;")
    out.append("  static_assert(sizeof(P) == sizeof(Representation), \"a member pointer of the Itanium ABI\");")
    out.append("  std::memcpy(&r, &member, sizeof r);")
    out.append("  if ((r.pointer & 1) == 0) return -1;")
    out.append("  return static_cast<long>((r.pointer - 1) / sizeof(void*));")
    out.append("}")
    out.append("")
    out.append(f"const Members kMembers = {{")
    for _, n, init in fields:
        out.append(f"    {init},")
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append(f"}}  // namespace {namespace}")
    out.append("")
    out.append("// Referenced by the script runtime, so that this file and every member it")
    out.append("// names are linked into the program.")
    out.append(f"const void* {namespace}KeepAlive() {{ return &{namespace}::kMembers; }}")
    out.append(f"int {namespace}MemberCount() {{ return {len(fields)}; }}")
    out.append("")
    out.append("// Calls report with a text for every virtual member that is not in the slot of")
    out.append("// its row and every base that does not start its derived class; the count.")
    out.append(f"int {namespace}LayoutMismatches(void (*report)(const char* text)) {{")
    out.append("  int count = 0;")
    out.append("  char text[512];")
    out.append("  (void)report;")
    out.append("  (void)text;")
    for slot, cls, what, expected in slots:
        out.append(f"  if (const long entry = {namespace}::VirtualEntry({namespace}::kMembers.{slot}); entry != {expected}) {{")
        out.append(f"    std::snprintf(text, sizeof text, \"%s is in entry %ld of the virtual table, not %d\", \"{what}\", entry, {expected});")
        out.append("    if (report) report(text);")
        out.append("    ++count;")
        out.append("  }")
    for cls, base, label in bases:
        out.append("  {")
        out.append(f"    alignas({cls}) unsigned char storage[sizeof({cls})];")
        out.append(f"    auto* derived = reinterpret_cast<{cls}*>(storage);")
        out.append(f"    if (static_cast<void*>(static_cast<{base}*>(derived)) != static_cast<void*>(derived)) {{")
        out.append(f"      std::snprintf(text, sizeof text, \"the base of %s is not at its start\", \"{label}\");")
        out.append("      if (report) report(text);")
        out.append("      ++count;")
        out.append("    }")
        out.append("  }")
    out.append("  return count;")
    out.append("}")
    return "\n".join(out) + "\n"


def prelude_text(header, namespace):
    # A raw string literal; the delimiter never occurs in the declarations.
    return ("// The script API declarations for the interpreter. Generated; do not edit.\n"
            f"extern const char k{namespace}Prelude[];\n"
            f"const char k{namespace}Prelude[] = R\"kv4api(\n" + header + ")kv4api\";\n")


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
    ap.add_argument("--namespace", default="ScriptApi")
    ap.add_argument("tables", nargs="+")
    args = ap.parse_args()
    try:
        scopes = []
        for t in args.tables:
            scopes += parse(t)
        by_name = link(scopes)
        header = header_text(scopes, by_name, args.namespace)
        write_if_changed(args.header, header)
        write_if_changed(args.prelude, prelude_text(header, args.namespace))
        write_if_changed(args.check, check_text(scopes, args.namespace))
    except Fail as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
