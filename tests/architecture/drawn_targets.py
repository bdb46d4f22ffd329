#!/usr/bin/env python3
"""Compares the targets drawn in docs/architecture.md with the build's links.

The drawing is the first fenced block under "## Targets": one target a line,
then "→" and what it links. The build's links come as "target: a b c" lines.
"""
import re
import sys


def drawn(markdown):
    section = markdown.split("## Targets", 1)[1]
    block = re.search(r"```\n(.*?)```", section, re.S).group(1)
    edges = {}
    for line in block.splitlines():
        target, _, linked = line.partition("→")
        edges[target.strip()] = sorted(linked.split())
    return edges


def built(listing):
    edges = {}
    for line in listing.splitlines():
        target, _, linked = line.partition(":")
        edges[target.strip()] = sorted(linked.split())
    return edges


def main():
    with open(sys.argv[1], encoding="utf-8") as markdown, open(sys.argv[2], encoding="utf-8") as listing:
        wanted, actual = drawn(markdown.read()), built(listing.read())
    wrong = []
    for target in sorted(set(wanted) | set(actual)):
        if target not in actual:
            wrong.append(f"{target} is drawn but is no product target of the build")
        elif target not in wanted:
            wrong.append(f"{target} is built but not drawn")
        elif wanted[target] != actual[target]:
            wrong.append(f"{target}: drawn → {' '.join(wanted[target])}; built → {' '.join(actual[target])}")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
