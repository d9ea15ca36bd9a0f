"""Runs the content generators and rewrites tools/content/manifest.json.

Each generator is a module in gen/ with build(ctx); its sources are its own file, lib.py and the
files it names in SOURCES. The manifest records, per output, those sources and the SHA-256 of their
contents read in the listed order, so a test can tell when an output is older than its sources.
"""
import importlib
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib  # noqa: E402

# In build order: the contact sheet reads what the others wrote.
GENERATORS = ["fonts", "chars", "scooter", "props", "objects", "bosses", "tiles", "backgrounds", "ui", "npcs", "sounds", "music", "video", "intro", "menu", "minigames", "stage", "contact"]
MANIFEST = os.path.join(lib.HERE, "manifest.json")


def main(argv):
    names = argv or GENERATORS
    for n in names:
        if n not in GENERATORS:
            sys.exit(f"unknown generator {n}; known: {' '.join(GENERATORS)}")
    entries = {}
    if os.path.exists(MANIFEST):
        with open(MANIFEST) as f:
            for e in json.load(f)["assets"]:
                entries[e["path"]] = e
    for n in names:
        t0 = time.time()
        mod = importlib.import_module("gen." + n)
        sources = ["tools/content/gen/%s.py" % n, "tools/content/lib.py"] + list(getattr(mod, "SOURCES", []))
        ctx = lib.Ctx(sources)
        mod.build(ctx)
        ctx.flush()
        h = lib.source_hash(sources)
        entries = {p: e for p, e in entries.items() if e.get("generator") != n}
        for p in ctx.outputs:
            entries[p] = {"path": p, "generator": n, "sources": sources, "hash": h}
        print(f"{n}: {len(ctx.outputs)} files in {time.time() - t0:.1f} s", flush=True)
    out = {"assets": [entries[p] for p in sorted(entries)]}
    with open(MANIFEST, "w") as f:
        json.dump(out, f, indent=1, ensure_ascii=False)
        f.write("\n")
    # A partial run can leave other generators behind when they share a source file.
    stale = sorted({e["generator"] for e in entries.values()
                    if e.get("hash") != _hash_or_none(e.get("sources", []))})
    if stale:
        print("stale (their sources changed): " + " ".join(stale) + "; run: bash tools/content/build.sh " + " ".join(stale))


def _hash_or_none(sources):
    try:
        return lib.source_hash(sources)
    except OSError:
        return None


if __name__ == "__main__":
    main(sys.argv[1:])
