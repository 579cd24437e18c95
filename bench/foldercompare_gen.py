#!/usr/bin/env python3
"""Writes two folder trees for bench/foldercompare.sh: LEFT with FILES files in FOLDERS folders
(two levels), and RIGHT a copy with 1% of the files changed in content and time, 0.5% removed,
0.5% added and 1% touched only (time). Sizes 0 to 8 KiB, so a tree of 100,000 files is about
400 MiB.

    foldercompare_gen.py DATA [FILES] [FOLDERS]
"""
import os
import random
import shutil
import sys


def main():
    data = sys.argv[1]
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    folders = int(sys.argv[3]) if len(sys.argv) > 3 else 5000
    rng = random.Random(17)
    left, right = os.path.join(data, "left"), os.path.join(data, "right")
    shutil.rmtree(data, ignore_errors=True)
    top = max(1, int(folders ** 0.5))
    paths = []
    for f in range(folders):
        folder = os.path.join("d%03d" % (f % top), "s%05d" % f)
        os.makedirs(os.path.join(left, folder), exist_ok=True)
        paths.append(folder)
    base = rng.randbytes(1 << 16)
    names = []
    for i in range(files):
        name = os.path.join(paths[i % folders], "file%06d.txt" % i)
        start = rng.randrange(len(base) - 8192)
        with open(os.path.join(left, name), "wb") as out:
            out.write(base[start:start + rng.randrange(8192)])
        os.utime(os.path.join(left, name), (1500000000, 1500000000 + i))
        names.append(name)
    shutil.copytree(left, right, copy_function=shutil.copy2)
    rng.shuffle(names)
    n = files // 200
    changed, removed, touched = names[:2 * n], names[2 * n:3 * n], names[3 * n:5 * n]
    for name in changed:
        path = os.path.join(right, name)
        with open(path, "r+b") as out:
            size = os.path.getsize(path)
            out.seek(size // 2)
            out.write(b"\x01changed")
        os.utime(path, (1600000000, 1600000000))
    for name in removed:
        os.remove(os.path.join(right, name))
    for name in touched:
        os.utime(os.path.join(right, name), (1600000000, 1600000000))
    for i in range(n):
        with open(os.path.join(right, paths[i % folders], "added%06d.txt" % i), "wb") as out:
            out.write(base[:rng.randrange(8192)])


if __name__ == "__main__":
    main()
