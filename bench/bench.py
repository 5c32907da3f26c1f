#!/usr/bin/python3
"""Runs every benchmark workload with every tool, interleaved, and writes
build/bench/results.md. Started by bench/run, which prepares what this needs.

Each round runs every workload once with every tool; the first round is a
warm-up and is not counted. Programs under Wine are timed from inside (the
seconds they print), so Wine's start-up is left out of their numbers and
reported on its own; the peers are timed by the wall clock.
"""

import argparse
import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

import targets
import workloads

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, "build", "bench")
WINE_EXEC = os.path.join(ROOT, "scripts", "wine-exec")

COLUMNS = [("ours", "ours"), ("floor", "floor"), ("rg1", "rg -j1"), ("rgN", "rg"),
           ("grep", "grep"), ("ugrep1", "ugrep -J1")]


class Run:
    """One execution: wall and inner seconds, peak resident KiB, output lines."""

    def __init__(self, wall, inner, rss_kib, lines, rc, errors):
        self.wall = wall
        self.inner = inner
        self.rss_kib = rss_kib
        self.lines = lines
        self.rc = rc
        self.errors = errors

    @property
    def seconds(self):
        return self.inner if self.inner is not None else self.wall


def execute(argv, cwd, keep_lines):
    """Runs argv under GNU time, whose "%M" is the peak resident set of the
    process tree it waited for (the Wine process itself, under
    scripts/wine-exec). wait4 from here would not do: a child forked from this
    process inherits its high-water mark. Output is read from a pipe: grep and
    rg stop at the first match when they see /dev/null."""
    err_path = os.path.join(BENCH, "stderr.tmp")
    rss_path = os.path.join(BENCH, "rss.tmp")
    timed = ["/usr/bin/time", "-q", "-f", "%M", "-o", rss_path] + list(argv)
    with open(err_path, "w+b") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(timed, cwd=cwd, stdout=subprocess.PIPE, stderr=err,
                                stdin=subprocess.DEVNULL)
        lines = workloads.OutputLines(keep_lines)
        while True:
            chunk = proc.stdout.read(1 << 20)
            if not chunk:
                break
            lines.feed(chunk)
        rc = proc.wait()
        wall = time.perf_counter() - start
        err.seek(0)
        errors = err.read().decode("utf-8", "replace")
    lines.finish()
    with open(rss_path) as f:
        rss_kib = int(f.read().split()[-1])
    return Run(wall, None, rss_kib, lines, rc, errors)


def wine(exe, args):
    return [WINE_EXEC, "bench", exe] + list(args)


def parse_inner_seconds(run, pattern):
    for line in reversed(run.lines.tail + run.errors.splitlines()):
        m = re.search(pattern, line)
        if m:
            return float(m.group(1))
    return None


class Bench:
    def __init__(self, options):
        self.options = options
        self.env = workloads.Environment(BENCH, options.tree, options.ours or self.find_ours())
        every = workloads.all_workloads(self.env)
        chosen = [w for w in every if re.search(options.only, w.name)]
        # A workload chosen brings the one it follows (an undo, its replace).
        needed = {w.needs for w in chosen if w.needs}
        self.workloads = [w for w in every if w in chosen or w.name in needed]
        self.results = {}   # (workload, column) -> list of Run
        self.checks = {}    # workload name -> text

    def find_ours(self):
        path = os.path.join(BENCH, "bin", "orvanta-cli.exe")
        return path if os.path.exists(path) else None

    def command_for(self, tool):
        argv = tool.argv
        if tool.wine:
            argv = wine(tool.argv[0], tool.argv[1:])
        return argv

    def run_tool(self, workload, tool, cache):
        key = tuple(tool.argv)
        if tool.cacheable and key in cache:
            return cache[key]
        if tool.prepare:
            tool.prepare()
        run = execute(self.command_for(tool), BENCH, workload.keep_lines)
        if tool.wine:
            run.inner = parse_inner_seconds(run, tool.inner_pattern)
        if tool.cacheable:
            cache[key] = run
        return run

    def round(self, counted):
        cache = {}
        for workload in self.workloads:
            runs = {}
            for tool in workload.tools:
                runs[tool.column] = self.run_tool(workload, tool, cache)
                if counted:
                    self.results.setdefault((workload.name, tool.column), []).append(
                        runs[tool.column])
            self.checks[workload.name] = workload.check(runs)
            for run in runs.values():
                run.lines.drop()   # checked: only the summary lines are still needed
            seconds = " ".join(f"{c}={r.seconds:.2f}" for c, r in runs.items())
            print(f"  {workload.name}: {seconds}", file=sys.stderr, flush=True)

    def run(self):
        total = self.options.runs + 1
        for number in range(total):
            label = "warm-up" if number == 0 else f"run {number} of {self.options.runs}"
            print(f"== {label}", file=sys.stderr, flush=True)
            self.round(counted=number > 0)
        self.startup = [execute(wine(self.env.floor, ["nop"]), BENCH, False).wall
                        for _ in range(3)]
        self.breakdown = self.floor_breakdown() if self.options.breakdown else []

    def floor_breakdown(self):
        """One run of each floor action: where a search's time goes on this
        platform, piece by piece."""
        rows = []
        for target, actions in ((self.env.tree, ("walk", "open", "read", "crt", "decode", "poll", "offsets")),
                                ("big/big.txt", ("read", "crt", "decode"))):
            for action in actions:
                run = execute(wine(self.env.floor, [action, self.env.win(target)]), BENCH, True)
                seconds = parse_inner_seconds(run, workloads.FLOOR_SECONDS)
                rows.append(f"| {target} | {action} | {seconds:.2f} |")
        return rows


def median_text(runs):
    if not runs:
        return "—"
    values = [r.seconds for r in runs]
    med = statistics.median(values)
    if len(values) == 1:
        return f"{med:.2f}"
    return f"{med:.2f} ({min(values):.2f}–{max(values):.2f})"


def median(bench, workload, column):
    runs = bench.results.get((workload, column))
    return statistics.median(r.seconds for r in runs) if runs else None


def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "—"


def table_rows(bench):
    yield ("| workload | ours s | floor s | rg -j1 s | rg s | grep s | ugrep -J1 s | other s "
           "| ours/floor | ours/rg -j1 | ours peak RSS | same result |")
    yield "|" + "---|" * 12
    for w in bench.workloads:
        cells = [w.title]
        for column, _ in COLUMNS:
            text = median_text(bench.results.get((w.name, column)))
            label = w.column_labels.get(column)
            cells.append(f"{text} ({label})" if label and text != "—" else text)
        others = [f"{t.label}: {median_text(bench.results.get((w.name, t.column)))}"
                  for t in w.tools if t.column not in dict(COLUMNS)]
        cells.append("; ".join(others) or "—")
        ours = median(bench, w.name, "ours")
        cells.append(ratio(ours, median(bench, w.name, "floor")))
        cells.append(ratio(ours, median(bench, w.name, "rg1")))
        runs = bench.results.get((w.name, "ours"), [])
        cells.append(f"{max(r.rss_kib for r in runs) / 1024:.0f} MiB" if runs else "—")
        cells.append(bench.checks.get(w.name, "—"))
        yield "| " + " | ".join(cells) + " |"


def versions():
    out = []
    for argv in (["rg", "--version"], ["grep", "--version"], ["ugrep", "--version"],
                 ["perl", "-e", "print qq(perl $^V)"], [shutil.which("wine") or "wine", "--version"]):
        try:
            text = subprocess.run(argv, capture_output=True, text=True).stdout
            out.append(text.splitlines()[0].strip())
        except (OSError, IndexError):
            out.append(f"{argv[0]}: not found")
    return ", ".join(out)


def write_results(bench, path):
    o = bench.options
    lines = [
        "# Benchmark results",
        "",
        f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, "
        f"`bench/run --runs {o.runs} --tree {o.tree}`: medians of {o.runs} runs after one "
        "warm-up, min–max in brackets, warm page cache. "
        f"A shared machine ({os.cpu_count()} logical CPUs, about 2 cores' worth for us, "
        "other developers building at the same time): compare ratios within this table, "
        "not with other machines.",
        "",
        f"Tools: {versions()}.",
        "",
        "Our program and the floor run under Wine and are timed from inside (the seconds "
        "they print); Wine's start-up, not in those numbers, took "
        f"{statistics.median(bench.startup):.2f} s (wall clock of `orvanta-floor nop`). "
        "The peers run natively and are timed by the wall clock. Peak RSS: the kernel's "
        "high-water mark of the Wine process (wait4), which is what the process's peak "
        "working set is under Wine.",
        "",
    ]
    lines += list(table_rows(bench))
    lines += ["", "## Targets", ""]
    lines += list(targets.rows(bench, median))
    if bench.breakdown:
        lines += ["", "## The floor, piece by piece", "",
                  "walk: list only; open: open and close every file; read: 64 KiB reads; "
                  "crt: C-runtime streams, 1 KiB reads; decode: read, MultiByteToWideChar "
                  "and a scan; poll: read with two zero-time event waits per file; offsets: reads "
                  "through an OVERLAPPED offset until one gives nothing.", "",
                  "| target | action | seconds |", "|---|---|---|"] + bench.breakdown
    lines += ["", "## Workloads", ""]
    lines += [f"- {w.title}: {w.description}" for w in bench.workloads]
    text = "\n".join(lines) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3, help="counted runs after the warm-up")
    parser.add_argument("--tree", default="linux",
                        help="the tree of the tree workloads, under build/bench (e.g. linux/fs)")
    parser.add_argument("--only", default="", help="regular expression on workload names")
    parser.add_argument("--breakdown", action="store_true",
                        help="also time each action of the floor program once")
    parser.add_argument("--ours", help="the orvanta-cli.exe to measure (default: build/bench's)")
    parser.add_argument("--output", default=os.path.join(BENCH, "results.md"))
    options = parser.parse_args()
    bench = Bench(options)
    bench.run()
    print(write_results(bench, options.output))


if __name__ == "__main__":
    main()
