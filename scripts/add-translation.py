#!/usr/bin/env python3
"""Adds or replaces entries of the translation tables, one message per line, sorted by key.

usage: add-translation.py KEY EN KO DE [KEY EN KO DE ...]
       add-translation.py --tsv FILE      (lines: key<TAB>en<TAB>ko<TAB>de)
Line breaks inside texts are written as \\n in the arguments and stored as real line breaks.
A key that one Japanese text shares between two roles (LFor("role", "key") in the code) is written
as KEY@@role; it is stored with the role as the message's comment.
"""
import html
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = ["en", "ko", "de"]
LINE = re.compile(r'^\s*<message><source>(.*?)</source>(?:<comment>(.*?)</comment>)?'
                  r'<translation>(.*?)</translation></message>\s*$')
# Between a key and its role in the entries' keys (and "@@" on the command line).
ROLE = "\x04"


def esc(text):
    return html.escape(text, quote=False).replace("\n", "&#10;")


def unesc(text):
    return html.unescape(text)


def parse_line(line):
    """The (key, translation) of one table line, or None; a role is joined to its key with ROLE."""
    m = LINE.match(line)
    if not m:
        return None
    key = unesc(m.group(1)) + (ROLE + unesc(m.group(2)) if m.group(2) is not None else "")
    return key, unesc(m.group(3))


def load(lang):
    path = os.path.join(ROOT, "translations", f"brindlewick_{lang}.ts")
    entries = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parsed = parse_line(line)
                if parsed:
                    entries[parsed[0]] = parsed[1]
    return path, entries


def save(lang, path, entries):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f'<TS version="2.1" language="{lang}">',
           "<context>", "    <name>Brindlewick</name>"]
    for key in sorted(entries):
        source, _, role = key.partition(ROLE)
        comment = f"<comment>{esc(role)}</comment>" if role else ""
        out.append(f"    <message><source>{esc(source)}</source>{comment}<translation>{esc(entries[key])}</translation></message>")
    out += ["</context>", "</TS>", ""]
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path))
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    os.replace(tmp, path)


def main(argv):
    rows = []
    if argv[:1] == ["--tsv"]:
        with open(argv[1], encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line and not line.startswith("#"):
                    rows.append(line.split("\t"))
    else:
        if len(argv) % 4 != 0 or not argv:
            print(__doc__)
            return 2
        rows = [argv[i:i + 4] for i in range(0, len(argv), 4)]
    rows = [[c.replace("\\n", "\n") for c in r] for r in rows]
    for i, lang in enumerate(LANGS):
        path, entries = load(lang)
        for r in rows:
            if len(r) != 4:
                print("bad row:", r)
                return 2
            entries[r[0].replace("@@", ROLE, 1)] = r[i + 1]
        save(lang, path, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
