#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Adds the two SPDX lines, copyright and licence, to every file of the
repository that lacks them, in the file's own comment syntax.

Files are those git knows (tracked, or new and not ignored). Files that
.reuse/dep5 covers, the licence texts and REUSE's own files are left alone.
A file that has both lines already is left as it is, so a second run changes
nothing. The metainfo is CC0-1.0, as software centres want their metadata;
everything else is GPL-3.0-or-later.

    python3 tools/reuse-headers.py [--dry-run] [file...]

Exits 1 if some file could not be given a header (a binary file, or one whose
comment syntax is unknown): add it to .reuse/dep5, or teach SYNTAX below.
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys

# Spelled in two halves, so that REUSE does not read this file's own strings
# as its licence.
TAG_COPYRIGHT = "SPDX-" + "FileCopyrightText:"
TAG_LICENCE = "SPDX-" + "License-Identifier:"
HOLDER = "2026 The Tavrin developers"
DEFAULT_LICENCE = "GPL-3.0-or-later"
# Metadata that software centres copy around: free of any condition.
LICENCE_BY_PATTERN = [("*.metainfo.xml*", "CC0-1.0")]

# Comment syntax: (line prefix, None) for line comments, or (opening,
# closing) for one block comment round both lines.
HASH = ("# ", None)
SLASHES = ("// ", None)
ROFF = ('.\\" ', None)
HTML = ("<!--", "-->")

BY_SUFFIX = {
    ".cpp": SLASHES, ".cc": SLASHES, ".c": SLASHES, ".h": SLASHES, ".hpp": SLASHES,
    ".sh": HASH, ".py": HASH, ".cmake": HASH, ".supp": HASH, ".desktop": HASH,
    ".toml": HASH, ".yml": HASH, ".yaml": HASH, ".install": HASH, ".docs": HASH,
    ".md": HTML, ".xml": HTML, ".html": HTML,
    ".1": ROFF, ".6": ROFF,
}
BY_NAME = {
    "CMakeLists.txt": HASH, ".gitignore": HASH, ".gitattributes": HASH, "Makefile": HASH,
    "rules": HASH, "control": HASH, "watch": HASH, "dep5": HASH,
}


def syntax_of(path, text):
    name = os.path.basename(path)
    if name.endswith(".in"):  # a template has the syntax of what it makes
        name = name[: -len(".in")]
    if name in BY_NAME:
        return BY_NAME[name]
    if name.endswith(".lintian-overrides"):
        return HASH
    suffix = os.path.splitext(name)[1]
    if suffix in BY_SUFFIX:
        return BY_SUFFIX[suffix]
    # A script, or a data file that opens with comments of its own.
    if text.startswith(("#!", "# ")):
        return HASH
    return None


def licence_of(path):
    for pattern, licence in LICENCE_BY_PATTERN:
        if fnmatch.fnmatchcase(os.path.basename(path), pattern):
            return licence
    return DEFAULT_LICENCE


def dep5_patterns(root):
    """The Files: patterns of .reuse/dep5, as regular expressions ('*' may
    cross '/', as the copyright format says)."""
    patterns = []
    try:
        with open(os.path.join(root, ".reuse", "dep5"), encoding="utf-8") as dep5:
            lines = dep5.read().splitlines()
    except FileNotFoundError:
        return patterns
    in_files = False
    for line in lines:
        if line.startswith("Files:"):
            in_files = True
            words = line[len("Files:"):].split()
        elif in_files and line[:1] in (" ", "\t"):
            words = line.split()
        else:
            in_files = False
            continue
        for word in words:
            regex = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in word)
            patterns.append(re.compile(regex + r"\Z"))
    return patterns


def left_alone(path, dep5):
    if path in ("LICENSE", "COPYING") or path.startswith(("LICENSES/", ".reuse/")):
        return True
    return any(pattern.match(path) for pattern in dep5)


def with_header(text, syntax, licence):
    lines = [f"{TAG_COPYRIGHT} {HOLDER}", f"{TAG_LICENCE} {licence}"]
    opening, closing = syntax
    if closing is None:
        header = "".join(f"{opening}{line}\n" for line in lines)
        bare = opening.rstrip()
    else:
        header = opening + "\n" + "".join(f"{line}\n" for line in lines) + closing + "\n"
        bare = None

    # What must stay first: a #! line, an XML declaration.
    head = ""
    body = text
    first, newline, rest = text.partition("\n")
    if first.startswith("#!") or (first.startswith("<?xml") and first.rstrip().endswith("?>")):
        head, body = first + newline, rest

    # Keep a comment that follows apart from the header, in its own syntax.
    if body.strip() == "" or syntax == ROFF:  # a blank line would show in a manual page
        separator = ""
    elif bare is not None and body.startswith(bare) and not body.startswith(bare * 2):
        separator = bare + "\n"
    elif body.startswith("\n"):
        separator = ""
    else:
        separator = "\n"
    return head + header + separator + body


def repository_files(root):
    output = subprocess.run(
        ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    return sorted({name for name in output.decode("utf-8").split("\0") if name})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dry-run", action="store_true", help="only say which files would change")
    parser.add_argument("files", nargs="*", help="files to look at (default: every file of the repository)")
    arguments = parser.parse_args()

    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True, capture_output=True,
                          text=True).stdout.strip()
    dep5 = dep5_patterns(root)
    if arguments.files:
        files = [os.path.relpath(os.path.abspath(name), root) for name in arguments.files]
    else:
        files = repository_files(root)

    changed, failed = [], []
    for path in files:
        full = os.path.join(root, path)
        if not os.path.isfile(full) or os.path.islink(full) or left_alone(path, dep5):
            continue
        try:
            with open(full, encoding="utf-8", newline="") as file:
                text = file.read()
        except UnicodeDecodeError:
            failed.append((path, "not text: cover it in .reuse/dep5"))
            continue
        has_copyright = TAG_COPYRIGHT in text
        has_licence = TAG_LICENCE in text
        if has_copyright and has_licence:
            continue
        if has_copyright or has_licence:
            failed.append((path, "has one of the two lines only: finish it by hand"))
            continue
        syntax = syntax_of(path, text)
        if syntax is None:
            failed.append((path, "comment syntax unknown: cover it in .reuse/dep5 or add it to the table"))
            continue
        changed.append(path)
        if not arguments.dry_run:
            with open(full, "w", encoding="utf-8", newline="") as file:
                file.write(with_header(text, syntax, licence_of(path)))

    for path in changed:
        print(("would add to " if arguments.dry_run else "added to ") + path)
    for path, why in failed:
        print(f"reuse-headers: {path}: {why}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
