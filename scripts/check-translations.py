#!/usr/bin/env python3
"""Checks the English, Korean and German translation tables against the code and against themselves:
every text key the code looks up (L("...") and BW_KEY("...")) has a non-empty translation, no table
holds a key the code no longer uses, every translation fills the same placeholders as its key (a
missing or extra %@ would drop or misplace a value at run time), and each table keeps its one
spelling convention (see STYLE_RULES).

usage: check-translations.py [ROOT]     check the tables of the checkout at ROOT
       check-translations.py --self-test  run the rules over known good and bad texts"""
import os
import re
import sys
import importlib.util

module_spec = importlib.util.spec_from_file_location("addtr", os.path.join(os.path.dirname(__file__), "add-translation.py"))
addtr = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(addtr)

CALL = re.compile(r'\b(?:L|BW_KEY)\(\s*"((?:[^"\\]|\\.)*)"')
# A key looked up in one of its roles: LFor("role", "key").
ROLE_CALL = re.compile(r'\bLFor\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"')
# The forms formatLocalized fills: %@ (text), %lld and %d (whole number), each optionally with an
# argument position such as %2$@; "%%" is a literal percent sign.
PLACEHOLDER = re.compile(r"%(?:%|(\d+)\$)?(@|lld|d)?")

# One spelling convention per table: (language, pattern, what to write instead). English is US
# English; German and Korean use their own quotation marks and no Japanese punctuation.
STYLE_RULES = [
    ("en", r"(?i)\bcolour", "US spelling: color"),
    ("en", r"(?i)\bbehaviour", "US spelling: behavior"),
    ("en", r"(?i)\bcancell(?:ed|ing)", "US spelling: canceled, canceling"),
    ("en", r"(?i)\bgrey", "US spelling: gray"),
    ("en", r"'", "typographic apostrophe: ’"),
    ("de", r" …", "no space before the ellipsis: …"),
    ("de", r"(?:^|[\s(])“|[”\"]", "German quotation marks: „…“"),
    ("ko", r"'", "Korean quotation marks: “…”"),
    ("en|ko|de", r"[「」『』・]", "Japanese punctuation left in a translation"),
]


def placeholders(text):
    """The placeholders of a text as sorted (argument position, kind) pairs."""
    found, following = [], 0
    for m in PLACEHOLDER.finditer(text):
        position, kind = m.group(1), m.group(2)
        if m.group(0) == "%%" or kind is None:
            continue
        kind = "number" if kind in ("lld", "d") else "text"
        if position:
            found.append((int(position), kind))
        else:
            following += 1
            found.append((following, kind))
    return sorted(found)


def text_problems(lang, key, text):
    problems = []
    key = key.partition(addtr.ROLE)[0]
    if placeholders(key) != placeholders(text):
        problems.append(f"placeholders differ from the key's: {placeholders(key)} vs {placeholders(text)}")
    for langs, pattern, advice in STYLE_RULES:
        if lang in langs.split("|") and re.search(pattern, text):
            problems.append(advice)
    return problems


def used_keys(root):
    def unescape_cpp(s):
        return s.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    keys = {}
    for base, _, files in os.walk(os.path.join(root, "src")):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(base, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
                for m in CALL.finditer(text):
                    keys.setdefault(unescape_cpp(m.group(1)), path)
                for m in ROLE_CALL.finditer(text):
                    keys.setdefault(unescape_cpp(m.group(2)) + addtr.ROLE + unescape_cpp(m.group(1)), path)
    return keys


def load_table(root, lang):
    entries = {}
    path = os.path.join(root, "translations", f"brindlewick_{lang}.ts")
    with open(path, encoding="utf-8") as f:
        for line in f:
            parsed = addtr.parse_line(line)
            if parsed:
                entries[parsed[0]] = parsed[1]
    return entries


def check(root):
    keys = used_keys(root)
    problems = 0
    for lang in addtr.LANGS:
        entries = load_table(root, lang)
        for key, where in sorted(keys.items()):
            if not entries.get(key, "").strip():
                print(f"missing {lang} translation for {key!r} (used in {os.path.relpath(where, root)})")
                problems += 1
        for key in sorted(set(entries) - set(keys)):
            print(f"unused {lang} entry {key!r}")
            problems += 1
        for key, text in sorted(entries.items()):
            for problem in text_problems(lang, key, text):
                print(f"{lang} translation of {key!r} ({text!r}): {problem}")
                problems += 1
    print(f"{len(keys)} keys, {problems} problems")
    return 1 if problems else 0


# (language, key, translation, whether the rules must object)
SELF_TEST = [
    ("en", "%@ を開く", "Open %@", False),
    ("en", "%@ を開く", "Open", True),
    ("en", "%@ を開く", "Open %@ in %@", True),
    ("en", "%lld 件", "%@ items", True),
    ("en", "%lld 件", "%d items", False),
    ("en", "%1$@ を %2$@ に", "%2$@ gets %1$@", False),
    ("en", "%@ を %@ に", "%2$@ gets %1$@", False),
    ("en", "%1$@（%2$lld）", "%2$@ (%1$lld)", True),
    ("en", "100%% 完了", "100%% done", False),
    ("en", "50% 完了", "50% done", False),
    ("en", "色", "Colour", True),
    ("en", "文字色", "Text colour", True),
    ("en", "色", "Color", False),
    ("en", "挙動", "Terminal Behaviour", True),
    ("en", "キャンセルしました。", "Cancelled.", True),
    ("en", "グレー", "Grey", True),
    ("en", "アプリの言語", "The app's language", True),
    ("en", "アプリの言語", "The app’s language", False),
    ("de", "設定…", "Einstellungen …", True),
    ("de", "設定…", "Einstellungen…", False),
    ("de", "「%@」を削除", "“%@” löschen", True),
    ("de", "「%@」を削除", "„%@“ löschen", False),
    ("de", "「%@」へ", "Nach „%@“.", False),
    ("de", "「%@」へ", 'Nach "%@".', True),
    ("ko", "「更新」", "'새로 고침'", True),
    ("ko", "「更新」", "「새로 고침」", True),
    ("ko", "「更新」", "“새로 고침”", False),
]


def self_test():
    wrong = 0
    for lang, key, text, objects in SELF_TEST:
        found = text_problems(lang, key, text)
        if bool(found) != objects:
            print(f"self-test: {lang} {key!r} -> {text!r}: expected {'a problem' if objects else 'none'}, got {found}")
            wrong += 1
    print(f"self-test: {len(SELF_TEST)} cases, {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else addtr.ROOT))
