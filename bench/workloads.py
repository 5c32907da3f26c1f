"""The benchmark workloads: what each tool runs, how its output is read, how
the results are checked against each other, and the targets."""

import os
import shutil

import checks

RARE = "dcache_readdir"            # in 5 files of the tree, 12 times in the big file
CASE_VARIANT = "pm_suspend_prepare"  # written PM_SUSPEND_PREPARE in 34 files
COMMON = "return"
REGEX = r"\w+_lock\("
REGEX_ABSENT = r"\w+_lockq\("
ABSENT = "bench_absent_needle"
REPLACE_OLD = "mutex_lock("
REPLACE_NEW = "mutex_lock_bench("
# The summary line of orvanta-cli on standard error: "found: N, ..., seconds: S".
OURS_SECONDS = r"seconds:\s*([0-9]+(?:\.[0-9]+)?)"
FLOOR_SECONDS = r"seconds=([0-9.]+)"
# Where our replace runs keep their settings and undo journal: a folder of
# the benchmark's own, so that an undo puts back exactly the run measured.
REPLACE_SETTINGS = "replace/settings"


class OutputLines:
    """All lines of a tool's standard output, decoded as UTF-8."""

    def __init__(self, keep=True):
        self.keep = keep
        self.chunks = []
        self.all = []

    def feed(self, chunk):
        self.chunks.append(chunk)

    def finish(self):
        text = b"".join(self.chunks).decode("utf-8", "replace")
        self.chunks = []
        self.all = [line.rstrip("\r") for line in text.split("\n") if line.strip()]

    def drop(self):
        self.all = self.all[-20:]

    @property
    def tail(self):
        return self.all[-20:]


class Environment:
    def __init__(self, bench, tree, ours):
        self.bench = bench
        self.tree = tree
        self.ours = ours
        self.floor = os.path.join(bench, "bin", "orvanta-floor.exe")
        self.replace_tree = tree if tree != "linux" else "linux/kernel"
        # (files, replacements) of our last replace run: its undo puts back
        # as many files, its preview shows as many matches.
        self.last_replace = None

    def win(self, relative):
        """The path of a corpus entry as our Windows programs see it."""
        return "Z:" + os.path.join(self.bench, relative).replace("/", "\\")

    def relative(self, winpath):
        prefix = self.win("").rstrip("\\") + "\\"
        if winpath.lower().startswith(prefix.lower()):
            return winpath[len(prefix):].replace("\\", "/")
        return None

    def size(self, relative):
        return os.path.getsize(os.path.join(self.bench, relative))


class Tool:
    def __init__(self, column, label, argv, wine=False, inner_pattern=None,
                 cacheable=False, prepare=None):
        self.column = column
        self.label = label
        self.argv = argv
        self.wine = wine
        self.inner_pattern = inner_pattern
        self.cacheable = cacheable
        self.prepare = prepare


class Workload:
    """kind: "files" (tools list the files found), "matches" (tools print one
    line per match), "replace", "undo" (of the replace just run) or "preview"
    (a replace that writes nothing)."""

    def __init__(self, env, name, title, description, kind, tools, column_labels=None,
                 data=None):
        self.env = env
        self.name = name
        self.title = title
        self.description = description
        self.kind = kind
        self.tools = [t for t in tools if t is not None]
        self.column_labels = column_labels or {}
        self.data = data
        self.keep_lines = True
        self.needs = None   # the name of a workload that must run just before this one

    def check(self, runs):
        if self.kind == "files":
            return checks.check_files(self.env, runs)
        if self.kind == "matches":
            return checks.check_matches(self.env, self.data, runs)
        if self.kind == "undo":
            return checks.check_undo(self.env, runs)
        if self.kind == "preview":
            return checks.check_preview(self.env, runs)
        return checks.check_replace(self.env, runs)


def ours(env, args, relative):
    if not env.ours:
        return None
    return Tool("ours", "ours", [env.ours] + args + [env.win(relative)], wine=True,
                inner_pattern=OURS_SECONDS)


def floor(env, mode, relative):
    return Tool("floor", f"floor {mode}", [env.floor, mode, env.win(relative)], wine=True,
                inner_pattern=FLOOR_SECONDS, cacheable=True)


# Threads of the pooled runs and of the threaded floor.
POOL_THREADS = 8


def ours_one_thread(env, args, relative):
    tool = ours(env, ["--threads", "1"] + args, relative)
    if tool:
        tool.column, tool.label = "ours1", "ours --threads 1"
    return tool


def threaded_floor(env, relative):
    return Tool("floorN", f"floor read on {POOL_THREADS} threads",
                [env.floor, "pread", env.win(relative), str(POOL_THREADS)], wine=True,
                inner_pattern=FLOOR_SECONDS, cacheable=True)


def peers(kind, args, path, regex_peers=False):
    """The peers' commands; kind "tree" or "file". Regular expressions go to
    ugrep's PCRE2 mode: its own engine needs minutes for \\w+ on this corpus."""
    rg = ["rg", "-uuu"] if kind == "tree" else ["rg"]
    ug = ["ugrep", "-J1"] + (["-r", "--hidden"] if kind == "tree" else [])
    gr = ["grep"] + (["-r"] if kind == "tree" else [])
    return [
        Tool("rg1", "rg -j1", rg[:1] + ["-j1"] + rg[1:] + args["rg"] + [path]),
        Tool("rgN", "rg", rg + args["rg"] + [path]),
        Tool("grep", "grep", gr + args["grep"] + [path]),
        Tool("ugrep1", "ugrep -J1", ug + (["-P"] if regex_peers else []) + args["ugrep"] + [path]),
    ]


def literal_args(flags, needle):
    return {"rg": flags + ["-F", "--", needle], "grep": flags + ["-F", "--", needle],
            "ugrep": flags + ["-F", "--", needle]}


def regex_args(flags, pattern):
    return {"rg": flags + ["-e", pattern], "grep": flags + ["-E", "-e", pattern],
            "ugrep": flags + ["-e", pattern]}


def tree_workloads(env):
    t = env.tree
    read = floor(env, "read", t)
    rows = [
        ("tree_rare", "tree, rare literal", f'"{RARE}", case-sensitive, files only',
         ["--case", "--text", RARE], literal_args(["-l"], RARE), False),
        ("tree_case", "tree, case-insensitive", f'"{CASE_VARIANT}", any case, files only',
         ["--text", CASE_VARIANT], literal_args(["-l", "-i"], CASE_VARIANT), False),
        ("tree_common", "tree, common literal", f'"{COMMON}", case-sensitive, files only',
         ["--case", "--text", COMMON], literal_args(["-l"], COMMON), False),
        ("tree_regex", "tree, regex", f"`{REGEX}`, case-sensitive, files only (ugrep with -P)",
         ["--regex", "--case", "--text", REGEX], regex_args(["-l"], REGEX), True),
    ]
    out = []
    for name, title, description, our_args, peer_args, regex in rows:
        tools = [ours(env, ["--threads", str(POOL_THREADS)] + our_args, t), read] + \
            peers("tree", peer_args, t, regex) + \
            [ours_one_thread(env, our_args, t), threaded_floor(env, t)]
        out.append(Workload(env, name, title,
                            f"{description}; ours on {POOL_THREADS} threads; floor: walk and read "
                            f"on one thread; in {t}",
                            "files", tools, {"ugrep1": "-P"} if regex else None))
    return out


def names_workload(env):
    t = env.tree
    tools = [ours(env, ["--names", "*.c"], t), floor(env, "walk", t),
             Tool("rg1", "rg -j1", ["rg", "-j1", "-uuu", "--files", "-g", "*.c", t]),
             Tool("rgN", "rg", ["rg", "-uuu", "--files", "-g", "*.c", t]),
             Tool("grep", "find", ["find", t, "-name", "*.c", "-type", "f"])]
    return Workload(env, "names", "names only `*.c`",
                    f"no text; floor: walk; grep column: find -name; in {t}", "files", tools,
                    {"grep": "find"})


def file_workload(env, name, title, folder, file, our_args, peer_args, description,
                  regex=False, extra=()):
    path = f"{folder}/{file}"
    tools = [ours(env, our_args, folder), floor(env, "file", path)]
    tools += peers("file", peer_args, path, regex) + list(extra)
    kind = "matches" if "--matches" in our_args else "files"
    labels = {"ugrep1": "-P"} if regex else None
    return Workload(env, name, title, description, kind, tools, labels, data=path)


def big_workloads(env):
    big = ("big", "big.txt")
    flags = ["--no-subfolders"]
    rgp = lambda args: Tool("rg1P", "rg -j1 -P", ["rg", "-j1", "-P"] + args + ["big/big.txt"])
    return [
        file_workload(env, "big_case", "big file, absent literal", *big,
                      flags + ["--case", "--text", ABSENT], literal_args(["-l"], ABSENT),
                      "1 GiB, case-sensitive; floor: read the file"),
        file_workload(env, "big_nocase", "big file, absent literal, any case", *big,
                      flags + ["--text", ABSENT], literal_args(["-l", "-i"], ABSENT),
                      "1 GiB, case-insensitive"),
        file_workload(env, "big_regex", "big file, regex, every match", *big,
                      flags + ["--regex", "--case", "--matches", "--text", REGEX],
                      regex_args(["-o", "-n"], REGEX),
                      f"`{REGEX}`, every match printed (peers: -o -n)", True,
                      [rgp(["-o", "-n", "-e", REGEX])]),
        file_workload(env, "big_regex_scan", "big file, regex without a match", *big,
                      flags + ["--regex", "--case", "--text", REGEX_ABSENT],
                      regex_args(["-l"], REGEX_ABSENT),
                      f"`{REGEX_ABSENT}`: the whole file through the regex engine", True,
                      [rgp(["-l", "-e", REGEX_ABSENT])]),
        file_workload(env, "big_matches", "big file, rare literal, --matches", *big,
                      flags + ["--case", "--matches", "--text", RARE],
                      literal_args(["-o", "-n"], RARE),
                      f'"{RARE}", every match with its context (peers: -o -n)'),
    ]


def unicode_workloads(env):
    flags = ["--no-subfolders", "--case", "--text", ABSENT]
    return [
        file_workload(env, "utf16", "UTF-16LE file, absent literal", "utf16", "utf16.txt",
                      flags, literal_args(["-l"], ABSENT),
                      "200 MB with a byte-order mark, non-ASCII letters, case-sensitive"),
        file_workload(env, "utf8", "UTF-8 file, absent literal", "utf8", "utf8.txt",
                      flags, literal_args(["-l"], ABSENT),
                      "200 MB with a byte-order mark, non-ASCII letters, case-sensitive"),
    ]


def copy_tree(env, target):
    def prepare():
        dest = os.path.join(env.bench, target)
        shutil.rmtree(dest, ignore_errors=True)
        shutil.copytree(os.path.join(env.bench, env.replace_tree), dest, symlinks=True)
    return prepare


def replace_args(env):
    return ["--case", "--text", REPLACE_OLD, "--replace", REPLACE_NEW,
            "--settings", env.win(REPLACE_SETTINGS)]


def prepare_our_replace(env):
    """A fresh copy, and a settings folder without a journal: every replace
    run starts from the same state."""
    copy = copy_tree(env, "replace/ours")

    def prepare():
        copy()
        settings = os.path.join(env.bench, REPLACE_SETTINGS)
        shutil.rmtree(settings, ignore_errors=True)
        os.makedirs(settings)
    return prepare


def replace_workload(env):
    src = env.replace_tree
    script = ('grep -rlZ -F -- "$OLD" "$1" | '
              'xargs -0 -r perl -pi -e \'s/\\Q$ENV{OLD}\\E/$ENV{NEW}/g\'')
    perl = Tool("perl", "perl -pi",
                ["env", f"OLD={REPLACE_OLD}", f"NEW={REPLACE_NEW}", "sh", "-c", script, "sh",
                 "replace/perl"], prepare=copy_tree(env, "replace/perl"))
    tool = ours(env, replace_args(env), "replace/ours")
    if tool:
        tool.prepare = prepare_our_replace(env)
    return Workload(env, "replace", "replace in a copy of a subtree",
                    f'"{REPLACE_OLD}" by "{REPLACE_NEW}" in a fresh copy of {src} '
                    "(copy not timed); floor: walk and read it; other: grep -rlZ | xargs perl -pi",
                    "replace", [tool, floor(env, "read", src), perl])


def undo_workload(env):
    tool = None
    if env.ours:
        tool = Tool("ours", "ours", [env.ours, "--undo", "--settings", env.win(REPLACE_SETTINGS)],
                    wine=True, inner_pattern=OURS_SECONDS)
    workload = Workload(env, "replace_undo", "undo of that replace",
                        "--undo of our replace run just measured, from its settings folder; "
                        "checked: every file as it was in the copy, bytes and time",
                        "undo", [tool])
    workload.needs = "replace"
    return workload


def preview_workload(env):
    tool = ours(env, replace_args(env) + ["--dry-run"], "replace/preview")
    if tool:
        tool.prepare = copy_tree(env, "replace/preview")
    workload = Workload(env, "replace_preview", "preview of that replace",
                        f"the same replace with --dry-run in a fresh copy of {env.replace_tree} "
                        "(copy not timed); floor: walk and read it; checked: every file as it "
                        "was in the copy, bytes and time, and as many matches shown as the "
                        "replace replaced", "preview", [tool, floor(env, "read", env.replace_tree)])
    workload.needs = "replace"
    return workload


def all_workloads(env):
    return (tree_workloads(env) + [names_workload(env)] + big_workloads(env)
            + unicode_workloads(env) + [replace_workload(env), undo_workload(env),
                                        preview_workload(env)])
