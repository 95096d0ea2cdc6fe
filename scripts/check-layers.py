#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it must not reach.

The layers, from the bottom: base, models, persistence, platform, services, views, app. Includes
point downwards only, and some neighbours stay apart:

  base         includes base only
  models       base
  persistence  base, models
  platform     base, models, services (the ports it implements, the text lookup)
  services     base, models, persistence (never a platform implementation: ports live in services)
  views        everything but app
  app          everything

Usage: check-layers.py SOURCE_ROOT   (prints each offending include; exit 1 when there is one)
"""
import os
import re
import sys

LAYERS = ("base", "models", "persistence", "platform", "services", "views", "app")
ALLOWED = {
    "base": {"base"},
    "models": {"base", "models"},
    "persistence": {"base", "models", "persistence"},
    "platform": {"base", "models", "services", "platform"},
    "services": {"base", "models", "persistence", "services"},
    "views": {"base", "models", "persistence", "platform", "services", "views"},
    "app": set(LAYERS),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    head = path.split("/", 1)[0]
    return head if head in LAYERS else None


def offences(src_root):
    found = []
    for folder, _, files in os.walk(src_root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, src_root).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            with open(full, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and target not in ALLOWED[own]:
                        found.append(f"{rel}:{number}: {own} must not include {m.group(1)} ({target})")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    src = os.path.join(root, "src")
    found = offences(src)
    for line in found:
        print(line)
    print(f"check-layers: {len(found)} include(s) point the wrong way")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
