#!/usr/bin/env python3
"""Every string id that the bundled data and the program name has a text in English and in
German, so that no screen shows a raw id or falls back to English under the German interface.

The ids come from
- the string tables' own lists (an id in one language only is missing in the other);
- the game screens' layouts (base/UI/Game, base/UI/Samples): every attribute that holds an id;
- the Specs files: every attribute that holds an id, and the campaign missions' names;
- the scripts: every literal in the ids' spelling (capitals and underscores), the reasons and
  comments that a mission returns, and the names of the unit commands (the command buttons'
  tooltips);
- the units: name, tooltip and description of every unit and variant, the portraits' names;
- the free-play events that Specs/freeplayparameters.xml names, by the program's catalogue;
- the program's sources: every whole id literal, and the families it composes (the campaign
  missions' "ID_%02i", the numbered ids).
The files that the language folder replaces as a whole (the credits, the editor's help) exist in
every language.

    string_ids.py --source <project root>
"""
import argparse
import glob
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ID = re.compile(r"^ID_[A-Z0-9_]*[A-Z0-9]$")
SCRIPT_ID = re.compile(r'"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)"')
SOURCE_ID = re.compile(r'u?"(ID_[A-Za-z0-9_]*)"')
# Ids that the program names but no screen shows: the units' unused name and database slots and
# the input codes' names (no screen lists keys).
NOT_SHOWN = re.compile(r"^(ID_DEFAULT|ID_DATABASE_.*|ID_INPUTCODE_.*)$")
# The program's folders whose literals are ids of texts a player may see.
SOURCE_FOLDERS = ["Game", "Gui", "freeplay", "actions", "units", "world", "multiplayer", "net", "main", "app",
                  "Scripting", "ui"]
# Files that a language folder replaces whole; English lies in base/.
LANGUAGE_FILES = ["UI/Game/MainMenu/Credits/credits.txt"]
LANGUAGE_ONLY_FILES = ["editor.pdf"]  # in every language folder


def parse(path):
    """An XML file as the program's reader takes it: a bare "<" or "&" in a value is tolerated."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return ElementTree.fromstring(data)
    except ElementTree.ParseError:
        text = data.decode("utf-8", "replace")
        text = re.sub(r'="<"', '="&lt;"', text)
        text = re.sub(r'="([^"]*)&(?![a-z]+;|#)', r'="\1&amp;', text)
        return ElementTree.fromstring(text.encode("utf-8"))


def tables(data, folder):
    """The texts of one language: id (upper case) -> text, from the files of the meta list."""
    meta = parse(os.path.join(data, "base", "Specs", "metastrings.xml"))
    texts = {}
    for entry in meta.iter("file"):
        name = entry.get("name", "").replace("mod:", "").lstrip("/")
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        for string in parse(path).iter("string"):
            key = string.get("name", "").upper()
            texts.setdefault(key, string.text or "")
    return texts


def attribute_ids(root):
    for element in root.iter():
        for value in element.attrib.values():
            if ID.match(value):
                yield value


def layout_ids(base):
    found = {}
    for folder in ("UI/Game", "UI/Samples"):
        for path in glob.glob(os.path.join(base, folder, "**", "*.xml"), recursive=True):
            for value in attribute_ids(parse(path)):
                found.setdefault(value, os.path.relpath(path, base))
    return found


def spec_ids(base):
    found = {}
    specs = os.path.join(base, "Specs")
    for path in sorted(glob.glob(os.path.join(specs, "*.xml"))):
        name = os.path.basename(path)
        if name.startswith("strings") or name == "metastrings.xml":
            continue
        root = parse(path)
        for value in attribute_ids(root):
            found.setdefault(value, "Specs/" + name)
        if name == "campaign.xml":
            for mission in root.iter("mission"):
                found.setdefault(mission.get("name", "UNKNOWN"), "Specs/campaign.xml (a mission's name)")
    return found


def script_ids(base):
    found = {}
    for path in glob.glob(os.path.join(base, "Scripts", "**", "*.script"), recursive=True):
        relative = os.path.relpath(path, base)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in SCRIPT_ID.finditer(text):
            found.setdefault(match.group(1), relative)
        # What a mission returns as its fail reason or comment is shown on the result screen.
        for function in re.finditer(r"\b\w*(Reason|Comment)\s*\([^)]*\)\s*\{(.*?)\n\t\}", text, re.S):
            for match in re.finditer(r'return\s+"([^"]+)"', function.group(2)):
                found.setdefault(match.group(1), relative + " (returned)")
        # A command's name is its button's tooltip.
        for match in re.finditer(r"\bobject\s+(\w+)\s*:\s*CommandScript\b", text):
            found.setdefault(match.group(1), relative + " (a command's name)")
    return found


def unit_ids(base):
    found = {}
    for path in glob.glob(os.path.join(base, "Units", "**", "unit.xml"), recursive=True):
        relative = os.path.relpath(path, base)
        root = parse(path)
        name = root.get("id")
        if name is None:
            continue
        equipment = os.sep + "Equipment" + os.sep in path
        suffixes = {""}
        for missions in root.iter("missions"):
            tag = missions.find("tag")
            if tag is not None:
                suffixes.add("_" + tag.get("name", ""))
        for suffix in sorted(suffixes):
            kinds = ("TOOLTIP", "PURPOSE") if equipment else ("NAME", "TOOLTIP", "PURPOSE")
            for kind in kinds:
                found.setdefault("ID_%s_%s%s" % (kind, name, suffix if kind != "NAME" else ""), relative)
    portraits = parse(os.path.join(base, "Specs", "portraits.xml"))
    for portrait in portraits.iter("portrait"):
        text = portrait.get("text") or portrait.get("unit")
        if text:
            found.setdefault("ID_PORTRAIT_" + text, "Specs/portraits.xml")
    return found


def catalogue(source):
    """Free-play event class -> its text id, from the program's catalogue."""
    with open(os.path.join(source, "freeplay", "fpeventcatalogue.cpp"), encoding="utf-8") as f:
        text = f.read()
    return {m.group(1): m.group(2) for m in re.finditer(r'\{u"(\w+)",\s*"\w+",\s*u"(\w+)"\}', text)}


def freeplay_ids(source, base):
    found = {}
    events = catalogue(source)
    root = parse(os.path.join(base, "Specs", "freeplayparameters.xml"))
    named = root.find("events")
    for event in (named if named is not None else []):
        if event.tag not in events:
            found.setdefault("<no text: %s>" % event.tag, "Specs/freeplayparameters.xml (an event the program "
                             "does not know)")
            continue
        found.setdefault(events[event.tag], "Specs/freeplayparameters.xml (%s)" % event.tag)
    return found


def source_ids(source, base):
    found = {}
    composed = set()
    for folder in SOURCE_FOLDERS:
        for path in glob.glob(os.path.join(source, folder, "**", "*.*"), recursive=True):
            if not path.endswith((".cpp", ".h")):
                continue
            relative = os.path.relpath(path, source)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            # The command bar's own buttons name their tooltips.
            for match in re.finditer(r'SetupSpecialButton\([^;]*?"[^"]*",\s*"([^"]+)"', text):
                found.setdefault(match.group(1), relative + " (a button's tooltip)")
            for match in SOURCE_ID.finditer(text):
                value = match.group(1)
                if ID.match(value):
                    found.setdefault(value, relative)
                else:
                    composed.add(value)
    # The families the program composes, filled from the data.
    campaign = parse(os.path.join(base, "Specs", "campaign.xml"))
    index = 0
    for mission in campaign.iter("mission"):
        index = int(mission.get("index", index + 1))
        found.setdefault("ID_%02i" % index, "Specs/campaign.xml (ID_%02i of a mission)")
    for players in (2, 3, 4):
        for family in ("ID_MULTIPLAYER_NUMBER_OF_PLAYERS_%d", "ID_MULTIPLAYER_RANKING_CHALLENGE_%d",
                       "ID_MULTIPLAYER_RANKING_FREEPLAY_%d"):
            if family in composed:
                found.setdefault(family % players, "the program (%s)" % family)
    for position in (1, 2, 3):
        if "ID_TOOLTIP_RADAR_POSITION%d" in composed:
            found.setdefault("ID_TOOLTIP_RADAR_POSITION%d" % position, "the program (ID_TOOLTIP_RADAR_POSITION%d)")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    data = os.path.join(source, "data")
    base = os.path.join(data, "base")
    languages = {"en": tables(data, base)}
    for folder in sorted(glob.glob(os.path.join(data, "lang", "*"))):
        code = os.path.basename(folder)
        if code != "en" and os.path.isdir(os.path.join(folder, "Specs")):
            languages[code] = tables(data, folder)
    problems = []
    if "de" not in languages:
        problems.append("no German string tables under data/lang/de/Specs")

    named = {}
    for english_id in languages["en"]:
        named.setdefault(english_id, "the English tables")
    for code, texts in languages.items():
        for key in texts:
            named.setdefault(key, "the %s tables" % code)
    for part in (layout_ids(base), spec_ids(base), script_ids(base), unit_ids(base), freeplay_ids(source, base),
                 source_ids(source, base)):
        for key, where in part.items():
            named.setdefault(key, where)

    for key, where in sorted(named.items()):
        if NOT_SHOWN.match(key):
            continue
        for code, texts in sorted(languages.items()):
            text = texts.get(key.upper())
            if text is None:
                problems.append("%s (named by %s) has no %s text" % (key, where, code))
            elif not text.strip():
                problems.append("%s (named by %s) has an empty %s text" % (key, where, code))
    for relative in LANGUAGE_FILES:
        if not os.path.exists(os.path.join(base, relative)):
            problems.append("base/%s is missing" % relative)
        for code in languages:
            if code != "en" and not os.path.exists(os.path.join(data, "lang", code, relative)):
                problems.append("lang/%s/%s is missing: the %s interface shows it in English" % (code, relative, code))
    for relative in LANGUAGE_ONLY_FILES:
        for code in set(languages) | {"en"}:
            if not os.path.exists(os.path.join(data, "lang", code, relative)):
                problems.append("lang/%s/%s is missing" % (code, relative))

    for problem in problems:
        print(problem)
    print("%d ids in %d languages: %d problems" % (len(named), len(languages), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
