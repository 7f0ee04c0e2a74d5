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
--root       the folder the Native: headers are named from: each native
             declaration found for a row gives the row's defaults, equal in
             value ("100.f" and "100.0f", "A|B" and "B|A" agree)

Every script API type lives in the namespace, for the program and the
interpreter alike; scripts see the names through a using-directive.

Table notation (one file may hold several scopes):

    ## global | namespace N | class C | class C : Base | struct S | union U | static class M
    ## opaque class X   (scripts pass its pointers only: declared, not laid out)
    ## class C (continued)   more rows of a class begun in another table
    Native: header of the native declarations
    Fields: `void* mHandle`, ...          private layout (class types as void* or int)
    Data: `float x`, `Item Items[8]`, ...  public data members, arrays allowed
    Const: `int LIMIT = 7`, ...            constants (static members of a class)
    Extern: `const Vector ORIGIN`, ...    objects of the global scope, defined by the program
                                          (a record's constant usable before the record)
    Macro: GUARD_H, ...                   names the prelude defines as 0 (global scope)
    Enum `Name`: A=0, B=1
    Mirror `Name`: header Scope::[; except A B][; only A B=Other]
                                          the enumerators equal the program's own of
                                          the same (or the given) names in Scope
    Props: 0x8700                         the special members the class declares:
                                          0x100 default, 0x200 copy, 0x400 destructor,
                                          0x800 assignment, 0x8000 other constructors
    Slots: ~C, GetPosition, SetPosition #23, ...
                                          the virtual table from slot 0: a name, or a
                                          name and its row's number; a base's slots first
    Unregistered: copy, assignment        special members the property word names that
                                          scripts do not get: no row, the prelude deletes them
    Total: 27                             the number of rows of the class
    Tag: `Name` kind                      the types in registration order (class, struct,
                                          union, enum, namespace; "bool" is the language's)
    | # | Member | Parameters | Result | Notes |   or   | Member | Parameters | Result | Notes |

Column # numbers a class's rows from 1 without gaps, across its tables. No
parameters: an empty cell, "—" or "none". A cell writes "|" as "\|".
Notes of a row: "const", "virtual" (with "slot N" where no Slots: line gives
the slots; the destructor's slot is 0), "variadic", "overload k of n" (checked),
"implicit" (the compiler's own member: the prelude does not declare it, the
check asserts that it exists).
Virtual members are declared in slot order, so the interpreter lays out the
virtual tables as the program does; the run-time check compares the program's
tables with the rows.
"""

import argparse
import re
import sys

BUILTIN_WORDS = {"int", "char", "float", "double", "bool", "short", "long", "unsigned", "signed", "void"}
SCOPE_RE = re.compile(r"^##\s+(global|namespace|class|struct|union|static class|opaque class)\b\s*([A-Za-z_][\w:]*)?"
                      r"\s*(?::\s*([A-Za-z_][\w:]*))?\s*(\(continued\))?\s*$")
NO_PARAMETERS = {"", "\u2014", "-", "none"}
CELL_SPLIT = re.compile(r"(?<!\\)\|")
# The words a default may use besides the tables' enumerators, constants and objects.
DEFAULT_WORDS = {"true", "false", "NULL", "nullptr"}
# Type words of the tags, their kinds in the scope headers.
TAG_KINDS = {"class", "struct", "union", "enum", "namespace"}
PROPERTY_BITS = {0x0100: "default", 0x0200: "copy", 0x0400: "destructor", 0x0800: "assignment",
                 0x8000: "other"}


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
    def __init__(self, name, params, result, notes, where, number=None):
        self.name = name
        params = params.strip()
        if params in NO_PARAMETERS:
            params = ""
        self.params = [Param(p, where) for p in split_params(params)]
        self.result = result.strip()
        self.notes = notes.strip()
        self.number = number
        lowered = self.notes.lower()
        self.variadic = "variadic" in lowered
        self.virtual = re.search(r"(?<!not )\bvirtual\b", lowered) is not None
        self.const = re.search(r"(^|[;,]\s*)const\b", lowered) is not None
        self.implicit = re.search(r"(^|[;,]\s*)implicit\b", lowered) is not None
        slot = re.search(r"\bslot\s+(\d+)", lowered)
        self.slot = int(slot.group(1)) if slot else None
        self.noted_slot = self.slot
        overload = re.search(r"\boverload\s+(\d+)\s+of\s+(\d+)", lowered)
        self.overload = (int(overload.group(1)), int(overload.group(2))) if overload else None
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
    def __init__(self, kind, name, base, where, continued=False):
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
        self.continued = continued
        self.native = None
        self.fields = []  # private layout: (type, name, dims)
        self.data = []  # public data members: (type, name, dims)
        self.consts = []  # (type, name, value)
        self.externs = []  # (type, name, dims): global objects of the program
        self.enums = []  # (name, [(enumerator, value)], where)
        self.mirrors = []  # (enum, header, scope, except set, only {name: other} or None, where)
        self.macros = []  # (name, where)
        self.tags = []  # (name, kind, where)
        self.members = []
        self.props = None  # (word, where)
        self.unregistered = set()  # special-member kinds the native class has and scripts do not
        self.slot_line = None  # ([entry], where)
        self.slot_names = []  # the resolved virtual table: member name per slot ("~" the destructor)
        self.total = None  # (count, where)

    def is_record(self):
        return self.kind in ("class", "struct", "union")

    def tag_kind(self):
        if self.static or self.kind == "namespace":
            return "namespace"
        return self.kind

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
    if cell.startswith("`") and cell.endswith("`") and cell.count("`") == 2:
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


def parse_enum_values(text, where):
    """A=0, B=(-2147483647-1), C=A|B: commas inside brackets stay with their value."""
    values = []
    for part in split_params(text):
        k, eq, v = part.partition("=")
        k, v = k.strip(), v.strip()
        if not eq or not re.match(r"^[A-Za-z_]\w*$", k) or not v:
            raise Fail(f"{where}: cannot read the enumerator {part.strip()!r}")
        values.append((k, v))
    return values


def parse_mirror(line, where):
    m = re.match(r"^Mirror\s+`([A-Za-z_]\w*)`:\s*(\S+)\s+((?:[A-Za-z_]\w*)?::(?:[A-Za-z_]\w*::)*)\s*(.*)$", line)
    if not m:
        raise Fail(f"{where}: cannot read the mirror (Mirror `Enum`: header Scope::[; except ...][; only ...])")
    excepted, only = set(), None
    for clause in [c.strip() for c in m.group(4).split(";") if c.strip()]:
        words = clause.split()
        if words[0] == "except":
            excepted |= set(words[1:])
        elif words[0] == "only":
            only = {}
            for w in words[1:]:
                a, _, b = w.partition("=")
                only[a] = b or a
        else:
            raise Fail(f"{where}: a mirror's clause is \"except\" or \"only\", not {words[0]!r}")
    return (m.group(1), m.group(2), m.group(3), excepted, only, where)


def table_cells(line):
    return [c.replace("\\|", "|") for c in CELL_SPLIT.split(line.strip().strip("|"))]


def parse(path):
    scopes = []
    cur = None
    columns = None  # cells of the current table's header
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            line = line.rstrip("\n")
            if not line.startswith("|"):
                columns = None if not line.strip() else columns
            if line.startswith("##"):
                m = SCOPE_RE.match(line)
                if not m:
                    raise Fail(f"{where}: cannot read the scope header {line!r}")
                cur = Scope(m.group(1), m.group(2), m.group(3), where, bool(m.group(4)))
                if cur.kind != "global" and not cur.name:
                    raise Fail(f"{where}: a {cur.kind} needs a name")
                if cur.base_name and not cur.is_record():
                    raise Fail(f"{where}: only a class has a base")
                if cur.continued and (cur.kind == "global" or cur.base_name):
                    raise Fail(f"{where}: only a named scope is continued, without its base")
                scopes.append(cur)
                columns = None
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
            elif line.startswith("Macro:"):
                if cur.kind != "global":
                    raise Fail(f"{where}: only the global scope has macros")
                for name in [n.strip() for n in line.split(":", 1)[1].split(",") if n.strip()]:
                    if not re.match(r"^[A-Za-z_]\w*$", name):
                        raise Fail(f"{where}: cannot read the macro {name!r}")
                    cur.macros.append((name, where))
            elif line.startswith("Tag:"):
                m = re.match(r"^Tag:\s*`([A-Za-z_][\w:]*)`\s+(\w+)\s*$", line)
                if not m or m.group(2) not in TAG_KINDS:
                    raise Fail(f"{where}: cannot read the tag (Tag: `Name` class|struct|union|enum|namespace)")
                cur.tags.append((m.group(1), m.group(2), where))
            elif line.startswith("Props:"):
                m = re.match(r"^Props:\s*(0x[0-9A-Fa-f]+|0)\s*$", line)
                if not m or int(m.group(1), 16) & ~sum(PROPERTY_BITS):
                    raise Fail(f"{where}: cannot read the property word")
                cur.props = (int(m.group(1), 16), where)
            elif line.startswith("Unregistered:"):
                kinds = {k.strip() for k in line.split(":", 1)[1].split(",") if k.strip()}
                if not kinds or not kinds <= {"copy", "assignment"}:
                    raise Fail(f"{where}: cannot read the unregistered members (copy, assignment, ...)")
                cur.unregistered |= kinds
            elif line.startswith("Slots:"):
                entries = [e.strip() for e in line.split(":", 1)[1].split(",") if e.strip()]
                for e in entries:
                    if not re.match(r"^~?[A-Za-z_]\w*(\s+#\d+)?$", e):
                        raise Fail(f"{where}: cannot read the slot {e!r}")
                cur.slot_line = (entries, where)
            elif line.startswith("Total:"):
                m = re.match(r"^Total:\s*(\d+)\s*$", line)
                if not m:
                    raise Fail(f"{where}: cannot read the total")
                cur.total = (int(m.group(1)), where)
            elif line.startswith("Mirror "):
                cur.mirrors.append(parse_mirror(line, where))
            elif line.startswith("Enum "):
                m = re.match(r"^Enum\s+`([A-Za-z_][A-Za-z_0-9]*)`:\s*(.*)$", line)
                if not m:
                    raise Fail(f"{where}: cannot read enumeration")
                cur.enums.append((m.group(1), parse_enum_values(m.group(2), where), where))
            elif line.startswith("|"):
                cells = table_cells(line)
                first = cells[0].strip()
                if columns is None:
                    if first not in ("#", "Member", "Name"):
                        raise Fail(f"{where}: a table starts with its header (# or Member)")
                    columns = [c.strip() for c in cells]
                    if columns not in (["Member", "Parameters", "Result", "Notes"],
                                       ["#", "Member", "Parameters", "Result", "Notes"],
                                       ["#", "Name", "Parameters", "Result", "Notes"]):
                        raise Fail(f"{where}: a member table has the columns [#,] Member, Parameters, Result, Notes")
                    continue
                if all(set(c.strip()) <= set("-: ") for c in cells):
                    continue
                if len(cells) != len(columns):
                    raise Fail(f"{where}: a member row of this table has {len(columns)} cells, not {len(cells)}")
                row_number = None
                if len(columns) == 5:
                    if not re.match(r"^\d+$", first):
                        raise Fail(f"{where}: the first cell is the row's number, not {first!r}")
                    row_number = int(first)
                    cells = cells[1:]
                cur.members.append(Member(unquote(cells[0]), unquote(cells[1]), unquote(cells[2]), cells[3], where,
                                          row_number))
    for s in scopes:
        needs = s.members or s.enums or s.data or s.fields or s.consts or s.externs or s.mirrors
        if not s.native and not s.continued and (needs or s.kind != "global"):
            raise Fail(f"{s.where}: no Native: header named")
    return scopes


def merge_continued(scopes):
    """Rows of a class continued in another table join the class; the rows take the order of #."""
    out, by_name = [], {}
    for s in scopes:
        if not s.continued and s.kind != "global":
            by_name.setdefault(s.qualified, s)
    for s in scopes:
        if not s.continued:
            out.append(s)
            continue
        first = by_name.get(s.qualified)
        if first is None:
            raise Fail(f"{s.where}: {s.qualified} is continued but never begun")
        if s.fields or s.data or s.consts or s.enums or s.native or s.props:
            raise Fail(f"{s.where}: a continued {s.qualified} adds rows, a total and slots only")
        first.members += s.members
        for attr in ("total", "slot_line"):
            if getattr(s, attr) is not None:
                if getattr(first, attr) is not None:
                    raise Fail(f"{getattr(s, attr)[1]}: {s.qualified} has its {attr.replace('_line', '')} line twice")
                setattr(first, attr, getattr(s, attr))
    for s in out:
        if s.kind != "global":
            check_numbers(s)
    # The global functions stand in the tables of their headers and are numbered across them.
    globals_ = [s for s in out if s.kind == "global"]
    whole = Scope("global", None, None, globals_[0].where if globals_ else "")
    whole.members = [m for s in globals_ for m in s.members]
    check_numbers(whole)
    return out


def check_numbers(s):
    numbered = [m for m in s.members if m.number is not None]
    label = s.qualified or "the global scope"
    if not numbered:
        return
    if len(numbered) != len(s.members):
        plain = next(m for m in s.members if m.number is None)
        raise Fail(f"{plain.where}: {label} numbers its rows elsewhere: this row needs its #")
    seen = {}
    for m in s.members:
        if m.number in seen:
            raise Fail(f"{m.where}: row #{m.number} of {label} is given twice (also {seen[m.number].where})")
        seen[m.number] = m
    for expected in range(1, len(s.members) + 1):
        if expected not in seen:
            after = max((n for n in seen if n < expected), default=None)
            where = seen[after].where if after is not None else s.where
            raise Fail(f"{where}: a gap in # of {label}: row #{expected} is missing")
    s.members.sort(key=lambda m: m.number)


def check_rows(s):
    """Totals, overload notes and the notes a row of this scope can have."""
    if s.total is not None and s.total[0] != len(s.members):
        raise Fail(f"{s.total[1]}: {s.qualified or 'the global scope'} has {len(s.members)} rows, not {s.total[0]}")
    counts = {}
    for m in s.members:
        counts[m.name] = counts.get(m.name, 0) + 1
    index = {}
    for m in s.members:
        index[m.name] = index.get(m.name, 0) + 1
        if m.overload is not None and m.overload != (index[m.name], counts[m.name]):
            raise Fail(f"{m.where}: the note says overload {m.overload[0]} of {m.overload[1]}, but this is "
                       f"{m.name} {index[m.name]} of {counts[m.name]} in {s.qualified or 'the global scope'}")
        if m.const and (not s.is_record() or s.static or is_constructor(s, m) or is_destructor(s, m)):
            raise Fail(f"{m.where}: {m.name} cannot be const: only a member function of an object is")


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
        check_rows(s)
    done = set()

    def slots_of(s):
        if id(s) in done:
            return
        if s.base is not None:
            slots_of(s.base)
        if s.slot_line is not None:
            resolve_slot_line(s)
        check_slots(s)
        done.add(id(s))

    for s in scopes:
        slots_of(s)
    check_enumerators(scopes)
    check_defaults(scopes)
    check_props(scopes)
    return by_name


def resolve_slot_line(s):
    """Gives every virtual row the slot of the class's Slots: line."""
    entries, where = s.slot_line
    if not s.is_record() or s.static:
        raise Fail(f"{where}: only a class of objects has virtual slots")
    inherited = s.base.slot_names if s.base is not None else []
    if len(entries) < len(inherited):
        raise Fail(f"{where}: the slots of {s.qualified} begin with the {len(inherited)} of {s.base.qualified}")
    assigned = {}
    for slot, entry in enumerate(entries):
        name, _, number = entry.partition("#")
        name, number = name.strip(), int(number) if number.strip() else None
        if slot == 0:
            if name != "~" + s.name:
                raise Fail(f"{where}: slot 0 of {s.qualified} is its destructor ~{s.name}, not {name}")
            rows = [m for m in s.members if is_destructor(s, m)]
        else:
            rows = [m for m in s.members if m.name == name and (number is None or m.number == number)]
            if number is not None and not rows:
                raise Fail(f"{where}: {s.qualified} has no row #{number} named {name}")
        if slot < len(inherited) and slot > 0 and name != inherited[slot]:
            raise Fail(f"{where}: slot {slot} is {inherited[slot]} in {s.base.qualified}, not {name}")
        virtual_rows = [m for m in rows if m.virtual]
        if not virtual_rows:
            if slot >= len(inherited) or number is not None:
                raise Fail(f"{where}: the Slots: entry {entry} is not virtual in {s.qualified}")
            continue  # inherited, not overridden
        if len(virtual_rows) > 1:
            raise Fail(f"{where}: the Slots: entry {entry} names {len(virtual_rows)} virtual rows: give its #")
        m = virtual_rows[0]
        if id(m) in assigned:
            raise Fail(f"{where}: {s.qualified}::{m.name} stands in slots {assigned[id(m)]} and {slot}")
        if m.noted_slot is not None and m.noted_slot != slot:
            raise Fail(f"{m.where}: the note gives slot {m.noted_slot}, the Slots: line {slot}")
        m.slot = slot
        assigned[id(m)] = slot
    for m in s.virtuals():
        if id(m) not in assigned:
            raise Fail(f"{m.where}: {s.qualified}::{m.name} is virtual but stands in no slot of the Slots: line")


def slot_count(s):
    """Slots of the class's virtual table as the rows give them (the destructor is slot 0)."""
    own = [0 if is_destructor(s, m) else m.slot for m in s.virtuals()]
    inherited = slot_count(s.base) if s.base is not None else 0
    return max([inherited] + [x + 1 for x in own if x is not None])


def check_slots(s):
    if not s.is_record():
        for m in s.members:
            if m.virtual:
                raise Fail(f"{m.where}: a member of a {s.kind} cannot be virtual")
        return
    base_slots = list(s.base.slot_names) if s.base is not None else []
    base_count = len(base_slots)
    own = {}
    for m in s.virtuals():
        if s.static:
            raise Fail(f"{m.where}: a static class has no virtual members")
        if is_destructor(s, m):
            if m.slot not in (None, 0):
                raise Fail(f"{m.where}: the destructor has slot 0")
            slot = 0
        elif m.slot is None:
            raise Fail(f"{m.where}: a virtual member needs its slot (\"virtual; slot N\" or a Slots: line)")
        elif m.slot == 0:
            raise Fail(f"{m.where}: slot 0 is the destructor's")
        else:
            slot = m.slot
        if slot in own:
            raise Fail(f"{m.where}: slot {slot} is given twice")
        if slot < base_count:
            name = "~" if is_destructor(s, m) else m.name
            if base_slots[slot] is not None and base_slots[slot] != name:
                raise Fail(f"{m.where}: slot {slot} is {base_slots[slot]} in the base, not {name}")
        own[slot] = m
    new = sorted(x for x in own if x >= base_count)
    if new != list(range(base_count, base_count + len(new))):
        raise Fail(f"{s.where}: the new virtual slots of {s.qualified} do not follow on from {base_count}")
    if own and 0 not in own and not (s.base is not None and s.base.is_polymorphic()):
        raise Fail(f"{s.where}: a class with virtual members needs its destructor (slot 0) as a row")
    names = base_slots + [None] * (base_count + len(new) - base_count)
    for slot, m in own.items():
        names[slot] = "~" if is_destructor(s, m) else m.name
    if names and names[0] is None:
        names[0] = "~"
    s.slot_names = names
    if s.slot_line is not None and len(s.slot_line[0]) != len(names):
        raise Fail(f"{s.slot_line[1]}: the Slots: line of {s.qualified} has {len(s.slot_line[0])} entries, "
                   f"its virtual table {len(names)}")


def enum_scope_label(s):
    return s.qualified or "the global scope"


def check_enumerators(scopes):
    """An enumerator's name stands once in its scope (enumerators join their enclosing scope)."""
    seen = {}
    for s in scopes:
        key = s.qualified or ""
        for name, values, where in s.enums:
            for k, _ in values:
                other = seen.get((key, k))
                if other is not None:
                    raise Fail(f"{where}: the enumerator {k} of {name} is already one of {other} in "
                               f"{enum_scope_label(s)}")
                seen[(key, k)] = name
        for enum, _, _, excepted, only, where in s.mirrors:
            values = next((v for n, v, _ in s.enums if n == enum), None)
            if values is None:
                raise Fail(f"{where}: no enumeration {enum} in {enum_scope_label(s)} to mirror")
            names = {k for k, _ in values}
            for k in excepted | set(only or {}):
                if k not in names:
                    raise Fail(f"{where}: {k} is no enumerator of {enum}")


def known_names(scopes):
    names = set(DEFAULT_WORDS)
    for s in scopes:
        prefix = (s.qualified + "::") if s.qualified else ""
        for _, values, _ in s.enums:
            for k, _ in values:
                names.add(prefix + k)
        for _, n, _ in s.consts:
            names.add(prefix + n)
        for _, n, _ in s.externs:
            names.add(n)
    return names


def check_defaults(scopes):
    """A default is a literal or names what the tables define."""
    names = known_names(scopes)
    for s in scopes:
        prefix = (s.qualified + "::") if s.qualified else ""
        for m in s.members:
            for p in m.params:
                if p.default is None:
                    continue
                text = re.sub(r'"(?:[^"\\]|\\.)*"', "", p.default)
                text = re.sub(r"(?<![\w.])[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?[fFuUlL]*", "", text)
                text = re.sub(r"(?<![\w.])\.[0-9]+([eE][-+]?[0-9]+)?[fF]?", "", text)
                for word in re.findall(r"[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*", text):
                    if word not in names and prefix + word not in names:
                        raise Fail(f"{m.where}: the default of {p.name or p.type} names {word}, "
                                   f"which the tables do not define")
                if re.search(r"[^\w\s:|+\-().]", text):
                    raise Fail(f"{m.where}: cannot read the default {p.default!r}")


# The defaults of the native declarations: a native's own default equals its
# row's, so C++ callers and scripts leaving the argument out pass the same value.
def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def balanced(text, start, opening, closing):
    """The index just past the bracket that closes the one at start."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def scope_bodies(text, s):
    """The stretches of a header that declare the scope's members: (start, end)."""
    if s.kind == "global":
        return [(0, len(text))]
    keyword = r"(?:class|struct|union)" if s.is_record() and not s.static else r"(?:namespace|class|struct)"
    out = []
    for m in re.finditer(keyword + r"\s+" + re.escape(s.name) + r"\b[^;{()]*\{", text):
        out.append((m.end() - 1, balanced(text, m.end() - 1, "{", "}")))
    return out


def native_declarations(text, start, end, name):
    """Every declaration of name between start and end: its parameters, each as Param."""
    out = []
    pattern = re.compile(r"(?<![\w~.>:])" + re.escape(name) + r"\s*\(")
    for m in pattern.finditer(text, start, end):
        open_at = m.end() - 1
        close_at = balanced(text, open_at, "(", ")")
        inner = " ".join(text[open_at + 1:close_at - 1].split())
        line = text.count("\n", 0, m.start()) + 1
        try:
            params = [] if inner in ("", "void") else [Param(p, "") for p in split_params(inner)]
        except Fail:
            continue
        out.append((params, line))
    return out


def default_value(text, values):
    """A default's value where its words are numbers or enumerators, else None."""
    words = {"true": "1", "false": "0", "NULL": "0", "nullptr": "0"}

    def word(m):
        w = m.group(0).split("::")[-1]
        if w in words:
            return words[w]
        if w in values:
            return f"({values[w]})"
        raise ValueError(w)

    try:
        expr = re.sub(r"(?<![\w.])([0-9]+)\.(?![0-9])", r"\1.0", text)
        expr = re.sub(r"(?<![\w.])(0[xX][0-9a-fA-F]+|[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)[fFuUlL]*",
                      r"\1", expr)
        expr = re.sub(r"(?<![\w.])[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*", word, expr)
        if re.search(r"[^0-9a-fA-FxX.\s|+\-()e]", expr):
            return None
        return eval(expr, {"__builtins__": {}}, {})  # numbers and operators only
    except (ValueError, SyntaxError, TypeError, ZeroDivisionError):
        return None


def same_default(a, b, values):
    if a is None or b is None:
        return a is None and b is None
    na, nb = ("".join(x.replace("ScriptApi::", "").split()) for x in (a, b))
    if na == nb:
        return True
    va, vb = default_value(a, values), default_value(b, values)
    return va is not None and vb is not None and va == vb


def enumerator_values(scopes):
    values = {}
    pending = [(k, v) for s in scopes for _, vs, _ in s.enums for k, v in vs]
    pending += [(n, v) for s in scopes for _, n, v in s.consts]
    for _ in range(4):
        rest = []
        for k, v in pending:
            value = default_value(v, values)
            if value is None:
                rest.append((k, v))
            else:
                values[k] = value
        pending = rest
    return values


def plain_type(t):
    t = t.replace("ScriptApi::", "")
    return "".join(re.sub(r"\b(struct|class|enum)\s+", "", t).split())


def check_native_defaults(scopes, root):
    """Each native declaration found for a row has the row's defaults."""
    import os
    values = enumerator_values(scopes)
    texts = {}
    for s in scopes:
        if s.opaque or not s.native:
            continue
        path = os.path.join(root, s.native)
        if path not in texts:
            try:
                with open(path, encoding="utf-8") as f:
                    texts[path] = strip_comments(f.read())
            except OSError:
                texts[path] = None
        text = texts[path]
        if text is None:
            continue
        bodies = scope_bodies(text, s)
        for m in s.members:
            if m.implicit or m.variadic:
                continue
            found = [d for a, b in bodies for d in native_declarations(text, a, b, m.name)
                     if len(d[0]) == len(m.params)]
            if not found:
                continue
            row_types = [plain_type(p.type) for p in m.params]
            exact = [d for d in found if [plain_type(p.type) for p in d[0]] == row_types]
            if exact:
                found = exact
            elif len(found) > 1:
                continue
            for params, line in found:
                for row, native in zip(m.params, params):
                    if not same_default(row.default, native.default, values):
                        raise Fail(f"{m.where}: the default of {row.name or row.type} in {m.name} is "
                                   f"{row.default or 'none'}, but {s.native}:{line} gives "
                                   f"{native.default or 'none'}")


def special_rows(s):
    """The class's rows of special members by kind: (kind, row)."""
    out = []
    for m in s.members:
        if is_constructor(s, m):
            types = [p.type.replace(" ", "") for p in m.params]
            if not types:
                out.append(("default", m))
            elif len(types) == 1 and types[0] in (f"const{s.name}&", f"const{s.qualified}&"):
                out.append(("copy", m))
            else:
                out.append(("other", m))
        elif is_destructor(s, m):
            out.append(("destructor", m))
        elif m.name == "operator=" and len(m.params) == 1 and \
                m.params[0].type.replace(" ", "") in (f"const{s.name}&", f"const{s.qualified}&"):
            out.append(("assignment", m))
    return out


def deleted_specials(s, unregistered=True):
    """A class whose property word and rows name no copy (or assignment) has none: the
    interpreter must not make one of its own. Nor may it use an unregistered one the native
    class has (unregistered=False leaves those out: the ones the native class lacks)."""
    if s.props is None or s.static or s.opaque:
        return []
    kinds = {k for k, _ in special_rows(s)}
    out = []
    if "copy" not in kinds and (not s.props[0] & 0x0200 or (unregistered and "copy" in s.unregistered)):
        out.append(f"{s.name}(const {s.name}&) = delete;")
    if "assignment" not in kinds and (not s.props[0] & 0x0800 or (unregistered and "assignment" in s.unregistered)):
        out.append(f"{s.name}& operator=(const {s.name}&) = delete;")
    return out


def check_props(scopes):
    """A property word names only special members the class has as rows, or lists as unregistered."""
    for s in scopes:
        if s.unregistered and s.props is None:
            raise Fail(f"{s.where}: {s.qualified} has unregistered members but no property word")
        if s.props is None:
            continue
        word, where = s.props
        if not s.is_record() or s.static or s.opaque:
            raise Fail(f"{where}: only a record has a property word")
        rows = special_rows(s)
        for bit, kind in PROPERTY_BITS.items():
            declared = [m for k, m in rows if k == kind]
            if kind in s.unregistered:
                if not word & bit or declared:
                    raise Fail(f"{where}: {s.qualified}'s unregistered {kind} member needs its bit in the "
                               f"property word and no row")
                continue
            if word & bit and not declared:
                raise Fail(f"{where}: the property word of {s.qualified} says it declares a {kind} "
                           f"{'constructor' if kind in ('default', 'copy', 'other') else 'member'}, "
                           f"but no row has one")



def is_constructor(s, m):
    return s.is_record() and m.name == s.name


def is_destructor(s, m):
    return s.is_record() and m.name == "~" + (s.name or "")


def member_decl(s, m):
    """The member's declaration as the interpreter parses it."""
    if is_constructor(s, m):
        return f"{s.name}({m.param_decls()});"
    if is_destructor(s, m):
        return ("virtual " if m.virtual else "") + f"~{s.name}();"
    text = ("virtual " if m.virtual else "") + ("static " if s.static else "")
    text += f"{m.result} {m.name}({m.param_decls()})"
    if m.const:
        text += " const"
    return text + ";"


def ordered_members(s):
    """Virtual members first in slot order (the destructor's 0 first), then the others in row order;
    the compiler's own (implicit) members are left to the interpreter."""
    virtual = sorted(s.virtuals(), key=lambda m: 0 if is_destructor(s, m) else m.slot)
    return [m for m in virtual + [m for m in s.members if not m.virtual] if not m.implicit]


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
        for name, values, _ in s.enums:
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
    for name, values, _ in s.enums:
        out.append(inner + enum_decl(name, values))
    for t, n, v in s.consts:
        out.append(inner + const_decl(s, t, n, v))
    for t, n, dims in s.data:
        out.append(inner + field_decl(t, n, dims))
    for c in s.children:
        out += scope_lines(c, indent + 1)
    for m in ordered_members(s):
        out.append(inner + member_decl(s, m))
    for line in deleted_specials(s):
        out.append(inner + line)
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
    out += ["#ifndef NULL", "#define NULL __null", "#endif"]
    for s in scopes:
        for name, _ in s.macros:
            out.append(f"#define {name} 0")
    out.append("")
    out.append(f"namespace {namespace} {{")
    tops = [s for s in scopes if s.parent is None]
    for s in tops:
        if s.is_record():
            out.append(f"{record_keyword(s)} {s.name};")
    # Global enumerations first: every scope may use them.
    for s in tops:
        if s.kind == "global":
            for name, values, _ in s.enums:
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
    includes = sorted({s.native for s in scopes if not s.opaque and s.native} |
                      {mirror[1] for s in scopes for mirror in s.mirrors})
    out = ["// Checks the native script API against its member tables. Generated; do not edit.",
           "// A member whose native signature differs from its table row does not compile;",
           "// every member is referenced, so the program keeps (and exports) it.",
           "#include <cstddef>", "#include <cstdint>", "#include <cstdio>", "#include <cstring>", "#include <new>",
           "#include <type_traits>", ""]
    out += [f'#include "{i}"' for i in includes]
    out += ["", "// Data members of records with virtual members are compared by offset too.",
            "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"",
            "// A row's result is written as it stands; a const on an enum result means nothing.",
            "#pragma GCC diagnostic ignored \"-Wignored-qualifiers\"", "",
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
        for name, values, _ in s.enums:
            for k, v in values:
                asserts.append(f'static_assert(static_cast<long long>({q}{k}) == ({v}), "{label}::{k} is not {v}");')
        for t, n, v in s.consts:
            asserts.append(f'static_assert(std::is_same_v<std::remove_cv_t<decltype({q}{n})>, {t}>, "{label}::{n} is not {t}");')
            asserts.append(f'static_assert({q}{n} == ({v}), "{label}::{n} is not {v}");')
        for enum, _, program_scope, excepted, only, _ in s.mirrors:
            values = next(v for n, v, _ in s.enums if n == enum)
            for k, _ in values:
                if k in excepted or (only is not None and k not in only):
                    continue
                other = program_scope + (only[k] if only is not None else k)
                asserts.append(f'static_assert(static_cast<long long>({q}{k}) == static_cast<long long>({other}), '
                               f'"{label}::{k} differs from the program\'s {other}");')
        if s.is_record() and not s.static:
            asserts += trait_asserts(s, namespace)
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
            ancestor = s.base
            while ancestor is not None:
                base = ancestor.path(namespace)
                asserts.append(f'static_assert(std::is_base_of_v<{base}, {cls}>, "{label} derives from {ancestor.qualified}");')
                bases.append((cls, base, f"{label} ({ancestor.qualified})"))
                ancestor = ancestor.base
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
    out += totals_lines(scopes, namespace)
    return "\n".join(out) + "\n"


def trait_asserts(s, namespace):
    """The special members the class declares (its property word) and the compiler's own it relies on."""
    cls = s.path(namespace)
    label = s.qualified
    out = []
    rows = special_rows(s)
    kinds = {k for k, _ in rows}
    word = s.props[0] if s.props is not None else None

    def has(kind):
        return (word is not None and word & next(b for b, k in PROPERTY_BITS.items() if k == kind)) or kind in kinds

    if has("default"):
        out.append(f'static_assert(std::is_default_constructible_v<{cls}>, "{label} has a default constructor");')
    elif "other" in kinds:
        out.append(f'static_assert(!std::is_default_constructible_v<{cls}>, "{label} has no default constructor");')
    deleted = deleted_specials(s, unregistered=False)
    if has("copy"):
        out.append(f'static_assert(std::is_copy_constructible_v<{cls}>, "{label} is copied");')
    elif any("operator=" not in d for d in deleted):
        out.append(f'static_assert(!std::is_copy_constructible_v<{cls}>, "{label} is never copied");')
    if any("operator=" in d for d in deleted):
        out.append(f'static_assert(!std::is_copy_assignable_v<{cls}>, "{label} is never assigned");')
    if has("destructor"):
        out.append(f'static_assert(std::is_destructible_v<{cls}>, "{label} is destroyed");')
    if has("assignment"):
        out.append(f'static_assert(std::is_copy_assignable_v<{cls}>, "{label} is assigned");')
    return out


def type_tags(scopes):
    """The tables' types: (name, kind, scope or None) in table order."""
    out = []
    for s in scopes:
        if s.kind != "global":
            out.append((s.qualified, s.tag_kind(), s))
        prefix = (s.qualified + "::") if s.qualified else ""
        for name, _, _ in s.enums:
            out.append((prefix + name, "enum", None))
    return out


def check_tags(scopes):
    """The Tag: lines name every type of the tables once, of its kind, and nothing else."""
    tags = [t for s in scopes for t in s.tags]
    if not tags:
        return
    defined = {name: kind for name, kind, _ in type_tags(scopes)}
    seen = set()
    for name, kind, where in tags:
        if name in seen:
            raise Fail(f"{where}: the tag {name} is given twice")
        seen.add(name)
        if name == "bool" and kind == "enum":
            continue  # the language's own
        if name not in defined:
            raise Fail(f"{where}: the tag {name} is no type of the tables")
        if defined[name] != kind:
            raise Fail(f"{where}: {name} is a {defined[name]} in the tables, not a {kind}")
    for name in defined:
        if name not in seen:
            raise Fail(f"{tags[0][2]}: the type {name} of the tables has no tag")


def totals_lines(scopes, namespace):
    """What the tables register, for the tests that count it."""
    tags = [t for s in scopes for t in s.tags] or [(n, k, None) for n, k, _ in type_tags(scopes)]
    by_name = {s.qualified: s for s in scopes if s.kind != "global"}
    enums = {(s.qualified + "::" if s.qualified else "") + n: len(v) for s in scopes for n, v, _ in s.enums}
    out = ["", "// The registered types in tag order: name, kind and rows (enumerators of an", "// enumeration)."]
    out.append(f"struct {namespace}Tag {{")
    out.append("  const char* name;")
    out.append("  const char* kind;")
    out.append("  int rows;")
    out.append("};")
    out.append(f"const {namespace}Tag* {namespace}Tags(int* count) {{")
    out.append(f"  static const {namespace}Tag kTags[] = {{")
    for name, kind, _ in tags:
        rows = len(by_name[name].members) if name in by_name else enums.get(name, 0)
        out.append(f'      {{"{name}", "{kind}", {rows}}},')
    out.append("  };")
    out.append("  *count = static_cast<int>(sizeof kTags / sizeof kTags[0]);")
    out.append("  return kTags;")
    out.append("}")
    enumerators = sum(len(v) for s in scopes if s.kind == "global" for _, v, _ in s.enums)
    macros = sum(len(s.macros) for s in scopes)
    externs = sum(len(s.externs) for s in scopes)
    functions = sum(len(s.members) for s in scopes if s.kind == "global")
    out.append("// The global entries: enumerators, macros and objects; the global functions.")
    out.append(f"void {namespace}GlobalTotals(int* enumerators, int* macros, int* objects, int* functions) {{")
    out.append(f"  *enumerators = {enumerators};")
    out.append(f"  *macros = {macros};")
    out.append(f"  *objects = {externs};")
    out.append(f"  *functions = {functions};")
    out.append("}")
    return out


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
    ap.add_argument("--root", help="the folder the Native: headers are named from; their defaults are checked")
    ap.add_argument("tables", nargs="+")
    args = ap.parse_args()
    try:
        scopes = []
        for t in args.tables:
            scopes += parse(t)
        scopes = merge_continued(scopes)
        by_name = link(scopes)
        check_tags(scopes)
        if args.root:
            check_native_defaults(scopes, args.root)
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
