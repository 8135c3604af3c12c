#!/usr/bin/env python3
"""Times whole zarvek runs against the floor (zarvek_floor, bench/floor.c:
both data sets read and as many bytes written as zarvek's result), next to
cat of both data sets and the tools a user might pick instead, on generated
data sets.

For every shape of make_data_sets.py (or those of --shapes) and size (300, 1000, 3000 records a side)
it writes the data sets with make_data_sets.py, then times every command
with zarvek_time_runs (the commands take turns, RUNS rounds; the median
wall time and the median CPU time of the child, user and system, each also
as a ratio to the floor's, and the fastest run's wall time), and adds the
peak resident set size and the minor page faults of one run from
/usr/bin/time -v and, for zarvek, the instructions that callgrind counts for
the whole run, start-up included. A peer's median wall time is also given
as a ratio to the last zarvek build's.
Prints a Markdown table. Each ZARVEK is a path, or LABEL=PATH to time
several builds side by side (the first one locates zarvek_time_runs and
zarvek_floor; the last one's result size is the floor's).

Usage: compare.py ZARVEK... [--time-runs PATH] [--runs N] [--seed S]
                  [--sizes 300,1000,3000] [--work DIRECTORY]
                  [--shapes typical,worst,...] [--no-peers] [--no-callgrind]
                  [--instructions [--colliding PATH]]
With --instructions it times nothing: for every shape, size and ZARVEK it
prints the instructions of one whole run from callgrind (the lower of two
with the stack 16 bytes apart) with ZARVEK_NOTES=off and with
ZARVEK_NOTES=on, and the second as a ratio to the first. With
--colliding, the zarvek_colliding_keys program of bench/, the shapes of
keys crafted to collide follow at 3000 records: colliding-join,
colliding-a-small, colliding-b-small.
The peers need miller, csvkit, coreutils, mawk and gawk; the memory column
needs time, the instruction column valgrind.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHAPES = ("typical", "worst", "shared-ends", "double-byte", "small-letters", "full-width")
COLLIDING = ("join", "a-small", "b-small")
ANSWERS = b"a.csv\nb.csv\n\n"
# csvjoin takes a third of a second a run; it gets this many.
SLOW_RUNS = 5


def result_bytes(zarvek, directory):
    """The size of the result file that zarvek writes in directory."""
    with open(os.path.join(directory, "answers.txt"), "rb") as stdin:
        subprocess.run([zarvek], cwd=directory, stdin=stdin, stdout=subprocess.DEVNULL,
                       check=True)
    return os.path.getsize(os.path.join(directory, "b.ZARVEK.csv"))


def commands(floor, builds, with_peers):
    """(label, argv) pairs, the floor first. Every command reads a.csv and
    b.csv in the current directory; zarvek reads its answers from standard
    input."""
    listed = [("floor: zarvek_floor, C", floor), ("cat a.csv b.csv", ["cat", "a.csv", "b.csv"])]
    listed += [(label, [path]) for label, path in builds]
    if not with_peers:
        return listed
    pairing = os.path.join(HERE, "pair_first_unused.awk")
    for awk in ("mawk", "gawk"):
        if shutil.which(awk):
            listed.append(("%s, first-unused pairing" % awk,
                           [awk, "-F,", "-f", pairing, "b.csv", "a.csv"]))
    listed += [
        ("sort + join -a1 -a2",
         ["sh", "-c", "sort -t, -k1,1 a.csv > a.sorted && sort -t, -k1,1 b.csv > b.sorted"
                      " && join -t, -a1 -a2 a.sorted b.sorted"]),
        ("mlr join --ul --ur",
         ["mlr", "--csv", "--implicit-csv-header", "--headerless-csv-output",
          "--allow-ragged-csv-input", "join", "--ul", "--ur", "-j", "1", "--lp", "a_", "--rp", "b_",
          "-f", "a.csv", "b.csv"]),
        ("csvjoin --outer", ["csvjoin", "--outer", "-c", "1", "-H", "-e", "cp932", "a.csv", "b.csv"]),
    ]
    # A peer that is not installed is left out.
    return [(label, argv) for label, argv in listed if shutil.which(argv[0])]


def time_runs(runner, runs, directory, listed):
    """Median wall time, smallest wall time, median CPU time and smallest
    CPU time in ms of each command, in turns."""
    argv = [runner, str(runs), "answers.txt"]
    for i, (_, command) in enumerate(listed):
        argv += (["::"] if i > 0 else []) + command
    out = subprocess.run(argv, cwd=directory, check=True, stdout=subprocess.PIPE, text=True).stdout
    return [tuple(float(v) for v in line.split()[:4]) for line in out.splitlines()]


def memory(argv, directory):
    """Peak RSS in KiB and minor page faults of one run, or Nones."""
    with open(os.path.join(directory, "answers.txt"), "rb") as stdin:
        done = subprocess.run(["/usr/bin/time", "-v"] + argv, cwd=directory, stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    rss = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    faults = re.search(rb"Minor \(reclaiming a frame\) page faults: (\d+)", done.stderr)
    return (int(rss.group(1)) if rss else None, int(faults.group(1)) if faults else None)


def instructions(argv, directory, notes="on"):
    """The instructions of one whole run, the lower of two whose stacks
    start 16 bytes apart. The environment is copied onto the stack at
    start-up, so its size and the program's path decide where the stack
    starts modulo 32; the C library's memset on a line buffer on the stack
    counts up to 0.5% more or fewer with that alignment, which would
    otherwise part two builds or two directories."""
    out = os.path.join(directory, "callgrind.out")
    counted = []
    for padding in ("", "x" * 16):
        with open(os.path.join(directory, "answers.txt"), "rb") as stdin:
            subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                           cwd=directory, stdin=stdin, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True,
                           env=dict(os.environ, ZARVEK_NOTES=notes, STACK_PADDING=padding))
        with open(out) as counts:
            counted += [int(line.split()[1]) for line in counts if line.startswith("summary:")]
    return min(counted) if counted else None


def data_sets(args, shape, size):
    """The directory of the data sets of shape and size, written afresh,
    with the answers."""
    directory = os.path.join(args.work, "%s-%d" % (shape, size))
    subprocess.run([sys.executable, os.path.join(HERE, "make_data_sets.py"), shape,
                    str(size), str(args.seed), directory], check=True)
    with open(os.path.join(directory, "answers.txt"), "wb") as answers:
        answers.write(ANSWERS)
    return directory


def colliding_data_sets(args, shape):
    """The directory of the colliding data sets of shape, written afresh
    by zarvek_colliding_keys, with the answers."""
    directory = os.path.join(args.work, "colliding-" + shape)
    os.makedirs(directory, exist_ok=True)
    subprocess.run([os.path.abspath(args.colliding), shape, directory], check=True)
    with open(os.path.join(directory, "answers.txt"), "wb") as answers:
        answers.write(ANSWERS)
    return directory


def count_instructions(args, builds):
    """The table of --instructions."""
    os.environ["LC_ALL"] = "C"
    print("| shape | records | build | notes off | notes on | on / off |")
    print("|---|---:|---|---:|---:|---:|")
    listed = [(shape, size, lambda shape=shape, size=size: data_sets(args, shape, size))
              for shape in args.shapes.split(",") for size in [int(s) for s in args.sizes.split(",")]]
    if args.colliding:
        listed += [("colliding-" + shape, 3000, lambda shape=shape: colliding_data_sets(args, shape))
                   for shape in COLLIDING]
    for shape, size, make in listed:
        directory = make()
        for label, path in builds:
            off = instructions([path], directory, "off")
            on = instructions([path], directory, "on")
            print("| %s | %d | %s | {:,} | {:,} | %.2f |".format(off, on) % (
                shape, size, label, on / off))
            sys.stdout.flush()
    print()
    print("Instructions of one whole run, start-up included; seed %d, LC_ALL=C." % args.seed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zarvek", nargs="+")
    parser.add_argument("--time-runs", default=None,
                        help="zarvek_time_runs (default: bench/ beside ZARVEK)")
    parser.add_argument("--runs", type=int, default=41)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--sizes", default="300,1000,3000")
    parser.add_argument("--shapes", default=",".join(SHAPES))
    parser.add_argument("--work", default=os.path.join(os.getcwd(), "bench-work"))
    parser.add_argument("--no-peers", action="store_true")
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--colliding", default=None,
                        help="zarvek_colliding_keys, for --instructions")
    args = parser.parse_args()

    builds = []
    for given in args.zarvek:
        label, _, path = given.rpartition("=")
        builds.append((label or "zarvek", os.path.abspath(path)))
    if args.instructions:
        count_instructions(args, builds)
        return
    runner = os.path.abspath(args.time_runs or os.path.join(os.path.dirname(builds[0][1]),
                                                            "bench", "zarvek_time_runs"))
    floor_program = os.path.join(os.path.dirname(runner), "zarvek_floor")
    for needed in (runner, floor_program):
        if not os.path.exists(needed):
            sys.exit("no %s: configure with -DZARVEK_BENCH=ON and build the bench/ programs" % needed)
    with_rss = os.path.exists("/usr/bin/time")
    with_callgrind = not args.no_callgrind and shutil.which("valgrind")
    # Byte-wise text handling for every tool, as zarvek does.
    os.environ["LC_ALL"] = "C"
    # zarvek's output goes to /dev/null here: the notes for a person, and
    # the work that feeds them, are measured as a console would get them.
    os.environ["ZARVEK_NOTES"] = "on"

    print("| shape | records | command | median ms | × floor | CPU ms | × floor | fastest ms |"
          " × zarvek | peak RSS KiB | minor faults | instructions |")
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for shape in args.shapes.split(","):
        for size in [int(s) for s in args.sizes.split(",")]:
            directory = data_sets(args, shape, size)
            floor_command = [floor_program, "a.csv", "b.csv", "b.FLOOR.csv",
                     str(result_bytes(builds[-1][1], directory))]
            listed = commands(floor_command, builds, not args.no_peers)
            quick = [c for c in listed if not c[0].startswith("csvjoin")]
            slow = [c for c in listed if c[0].startswith("csvjoin")]
            timed = time_runs(runner, args.runs, directory, quick)
            if slow:
                timed += time_runs(runner, SLOW_RUNS, directory, slow)
            floor, _, floor_cpu, _ = timed[0]
            zarvek_median = next(t[0] for (label, _), t in zip(quick, timed)
                                 if label == builds[-1][0])
            for (label, argv), (median, fastest, cpu, _) in zip(quick + slow, timed):
                rss, faults = memory(argv, directory) if with_rss else (None, None)
                is_zarvek = any(label == built for built, _ in builds)
                counted = instructions(argv, directory) if is_zarvek and with_callgrind else None
                print("| %s | %d | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %s | %s | %s |" % (
                    shape, size, label, median, median / floor, cpu, cpu / floor_cpu, fastest,
                    "" if is_zarvek or label.startswith("floor") else "%.2f" % (median / zarvek_median),
                    rss if rss is not None else "", faults if faults is not None else "",
                    "{:,}".format(counted) if counted else ""))
                sys.stdout.flush()
    print()
    print("%d rounds (csvjoin: %d), seed %d, LC_ALL=C." % (args.runs, SLOW_RUNS, args.seed))


if __name__ == "__main__":
    main()
