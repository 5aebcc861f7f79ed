#!/usr/bin/env python3
"""Stamps one build's identity on the game's files and writes the page.

   stamp_build.py SITE INDEX_TEMPLATE

The identity is the start of the SHA-256 of kez.wasm as linked. It goes into
kez.wasm as a custom section "kez-build", into kez.js in place of the
placeholder its page script holds, and into SITE/index.html, written from
the template, as the build the page expects. The page checks both files
against it before it runs them, so that files of two builds are named as
such rather than run. Stamping a stamped build again changes nothing.

The page's own style and scripts (page.css, page_*.js, beside the template)
are written into index.html where the template names them: the browser
then has them with the page, and runs them while kez.js and kez.wasm are
still coming, rather than fetching each first.
"""
import hashlib
import pathlib
import re
import sys

SECTION = b"kez-build"
PLACEHOLDER = "kez-build-unstamped"
ID_LENGTH = 16


def section(identity):
    """A wasm custom section, of a size under 128 so that its lengths are
    one byte each."""
    body = bytes([len(SECTION)]) + SECTION + identity
    return b"\x00" + bytes([len(body)]) + body


def stamp_wasm(path):
    wasm = path.read_bytes()
    trailer = len(section(b"0" * ID_LENGTH))
    header = section(b"0" * ID_LENGTH)[:-ID_LENGTH]
    if wasm[-trailer:-ID_LENGTH] == header:
        return wasm[-ID_LENGTH:].decode("ascii")
    identity = hashlib.sha256(wasm).hexdigest()[:ID_LENGTH]
    path.write_bytes(wasm + section(identity.encode("ascii")))
    return identity


OWN_FILE = re.compile(r'<link rel="stylesheet" href="(page\.css)">|<script src="(page_[a-z_]+\.js)"( defer)?></script>')


def inline(template, folder):
    """The template with the page's own files written in where it names them."""
    def written(match):
        name = match.group(1) or match.group(2)
        text = (folder / name).read_text(encoding="utf-8")
        tag = "style" if match.group(1) else "script"
        if f"</{tag}" in text.lower():
            sys.exit(f"stamp_build.py: {name} holds </{tag}, which would end it early in the page")
        return f"<{tag}>\n{text}</{tag}>"
    return OWN_FILE.sub(written, template)


def main():
    site = pathlib.Path(sys.argv[1])
    template = pathlib.Path(sys.argv[2])
    identity = stamp_wasm(site / "kez.wasm")
    script = site / "kez.js"
    text = script.read_text(encoding="utf-8")
    if PLACEHOLDER in text:
        script.write_text(text.replace(PLACEHOLDER, identity), encoding="utf-8")
    elif identity not in text:
        sys.exit(f"stamp_build.py: {script} holds neither the placeholder nor the build {identity}")
    page = inline(template.read_text(encoding="utf-8"), template.parent).replace("@KEZ_BUILD_ID@", identity)
    (site / "index.html").write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
