#!/usr/bin/env python3
"""Writes seeded, source-like text pairs for the text difference benchmark.

    textdiff_gen.py FOLDER

makes FOLDER/{1pct,10pct,unrelated}.{left,right}: two pairs of 1,000,000-line files with 1% and
10% of the lines changed, and two unrelated 200,000-line files.
"""
import os
import random
import sys

WORDS = ["count", "index", "buffer", "value", "result", "line", "node", "size", "offset",
         "first", "last", "item", "table", "entry", "state", "flag", "width", "height"]
TYPES = ["int", "size_t", "bool", "auto", "const char*", "double", "std::string"]


def make_line(rnd, depth):
    name = f"{rnd.choice(WORDS)}{rnd.randrange(400)}"
    other = f"{rnd.choice(WORDS)}{rnd.randrange(400)}"
    indent = "    " * depth
    kind = rnd.randrange(12)
    if kind == 0:
        return indent + f"{rnd.choice(TYPES)} {name} = {other} + {rnd.randrange(100)};"
    if kind == 1:
        return indent + f"if ({name} > {other}) {{"
    if kind == 2:
        return indent + "}"
    if kind == 3:
        return ""
    if kind == 4:
        return indent + f"return {name};"
    if kind == 5:
        return indent + f"// {rnd.choice(WORDS)} the {rnd.choice(WORDS)} of {name}"
    if kind == 6:
        return indent + f"{name} = call_{other}({name}, {rnd.randrange(1000)});"
    if kind == 7:
        return indent + f"for (int i = 0; i < {name}; ++i) {{"
    if kind == 8:
        return indent + "break;"
    if kind == 9:
        return indent + f"{name}.push_back({other});"
    if kind == 10:
        return indent + f"std::printf(\"%d\\n\", {name});"
    return indent + f"{name} += {other} * {rnd.randrange(50)};"


def make_text(rnd, count):
    return [make_line(rnd, rnd.randrange(1, 4)) for _ in range(count)]


def change(rnd, lines, fraction):
    out = []
    for line in lines:
        if rnd.random() >= fraction:
            out.append(line)
            continue
        what = rnd.randrange(4)
        if what < 2:
            out.append(make_line(rnd, rnd.randrange(1, 4)))
        elif what == 2:
            continue
        else:
            out.append(line)
            out.extend(make_line(rnd, 2) for _ in range(rnd.randrange(1, 4)))
    return out


def write(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines))
        f.write("\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(20261212)
    base = make_text(rnd, 1_000_000)
    write(os.path.join(folder, "1pct.left"), base)
    write(os.path.join(folder, "1pct.right"), change(rnd, base, 0.01))
    write(os.path.join(folder, "10pct.left"), base)
    write(os.path.join(folder, "10pct.right"), change(rnd, base, 0.10))
    write(os.path.join(folder, "unrelated.left"), make_text(rnd, 200_000))
    write(os.path.join(folder, "unrelated.right"), make_text(rnd, 200_000))


if __name__ == "__main__":
    main()
