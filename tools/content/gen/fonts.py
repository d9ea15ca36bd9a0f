"""Fonts: Lilita One (title font) from its npm package, DejaVu Sans and Symbola from Debian."""
import hashlib
import json
import os
import subprocess
import tarfile

import lib

SOURCES = ["tools/content/sources/fonts.json"]


def _check(data, want, what):
    got = hashlib.sha256(data).hexdigest()
    if got != want:
        print(f"  note: {what} differs from the recorded version ({got[:12]} != {want[:12]})")


def _npm_file(pkg, version, member, cache):
    os.makedirs(cache, exist_ok=True)
    tgz = os.path.join(cache, "%s-%s.tgz" % (pkg.strip("@").replace("/", "-"), version))
    if not os.path.exists(tgz):
        out = subprocess.run(["npm", "pack", "--silent", "%s@%s" % (pkg, version)], cwd=cache,
                             check=True, capture_output=True, text=True).stdout.strip().splitlines()[-1]
        os.replace(os.path.join(cache, out), tgz)
    with tarfile.open(tgz) as t:
        return t.extractfile("package/" + member).read()


def build(ctx):
    with open(os.path.join(lib.ROOT, SOURCES[0])) as f:
        table = json.load(f)
    cache = os.path.join(lib.ROOT, "build", "content", "npm")
    for e in table["npm"]:
        for member, dest, sha in e["files"]:
            data = _npm_file(e["package"], e["version"], member, cache)
            if sha:
                _check(data, sha, dest)
            ctx.write(dest, data)
    for src, dest, sha in table["debian"]:
        with open(src, "rb") as f:
            data = f.read()
        if sha:
            _check(data, sha, dest)
        ctx.write(dest, data)
