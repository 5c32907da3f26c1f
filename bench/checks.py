"""Checks that every tool found the same thing: a benchmark that finds
something else measures nothing. Each returns a short text for the table."""

import os
import re
import subprocess

SKIP_EXTENSIONS = {"avi", "dll", "exe", "gif", "jpg", "jpeg", "mp3", "png", "rar", "zip", "chm",
                   "doc", "docx", "pdf", "ppt", "pptx", "rtf", "xls", "xlsx"}
PEERS = ("rg1", "rgN", "grep", "ugrep1", "rg1P")


def our_found(env, run):
    """Relative paths of the files orvanta-cli printed (folders left out)."""
    found = set()
    for line in run.lines.all:
        line = re.sub(r" \((?:\d+ replaced|replace failed)\)$", "", line)
        rel = env.relative(line)
        if rel is not None and not os.path.isdir(os.path.join(env.bench, rel)):
            found.add(rel)
    return found


def peer_found(run):
    return {line[2:] if line.startswith("./") else line for line in run.lines.all}


def why_we_skip(env, rel):
    """Why our engine leaves out a file that a peer found, or None."""
    extension = rel.rsplit("/", 1)[-1].rpartition(".")[2].lower() if "." in rel else ""
    if extension in SKIP_EXTENSIONS:
        return "skip list"
    with open(os.path.join(env.bench, rel), "rb") as f:
        if b"\0" in f.read():
            return "NUL"
    return None


def compare_sets(env, ours, theirs):
    """"" when equal, else "+a/-b" with the explained part of b."""
    extra = sorted(ours - theirs)
    missing = sorted(theirs - ours)
    if not extra and not missing:
        return ""
    reasons = {}
    for rel in missing:
        reason = why_we_skip(env, rel) or "unexplained"
        reasons[reason] = reasons.get(reason, 0) + 1
    text = f"ours +{len(extra)}/-{len(missing)}"
    if reasons:
        text += " (" + ", ".join(f"{n} {r}" for r, n in sorted(reasons.items())) + ")"
    if extra:
        text += f", e.g. {extra[0]}"
    elif reasons.get("unexplained"):
        text += f", e.g. {next(r for r in missing if why_we_skip(env, r) is None)}"
    return text


def record_lines(run):
    """Our output without the summary line, whose seconds differ from run to run."""
    return [line for line in run.lines.all if not line.startswith("found: ")]


def check_files(env, runs):
    if "ours" not in runs:
        sets = {c: peer_found(r) for c, r in runs.items() if c in PEERS}
        sizes = {len(s) for s in sets.values()}
        return f"peers agree ({sizes.pop()} files)" if len(sizes) == 1 else \
            "peers differ: " + ", ".join(f"{c} {len(s)}" for c, s in sets.items())
    ours = our_found(env, runs["ours"])
    diffs = {c: compare_sets(env, ours, peer_found(r)) for c, r in runs.items() if c in PEERS}
    notes = []
    if len(diffs) > 1 and len(set(diffs.values())) == 1 and "" not in diffs.values():
        notes.append(f"against every peer: {next(iter(diffs.values()))}")
    else:
        notes += [f"{c}: {d}" for c, d in diffs.items() if d]
    if runs["ours"].rc not in (0, 1):
        notes.append(f"ours exit {runs['ours'].rc}")
    if "ours1" in runs and record_lines(runs["ours1"]) != record_lines(runs["ours"]):
        notes.append("ours on several threads and on one differ in lines or their order")
    same = "; same lines in the same order on 1 thread" if "ours1" in runs and not notes else ""
    return "; ".join(notes) if notes else f"yes ({len(ours)} files{same})"


def count_our_matches(env, path, run):
    prefix = re.escape(env.win(path)) + r":\d+:"
    return sum(1 for line in run.lines.all if re.match(prefix, line))


def check_matches(env, path, runs):
    counts = {c: len(r.lines.all) for c, r in runs.items() if c in PEERS}
    if "ours" in runs:
        counts["ours"] = count_our_matches(env, path, runs["ours"])
    values = set(counts.values())
    if len(values) == 1:
        return f"yes ({values.pop()} matches)"
    return "matches: " + ", ".join(f"{c} {n}" for c, n in counts.items())


def check_replace(env, runs):
    if "ours" not in runs:
        return "—"
    ours_tree = os.path.join(env.bench, "replace/ours")
    perl_tree = os.path.join(env.bench, "replace/perl")
    diff = subprocess.run(["diff", "-rq", ours_tree, perl_tree], capture_output=True, text=True)
    replaced = sum(int(m.group(1)) for line in runs["ours"].lines.all
                   for m in [re.search(r" \((\d+) replaced\)$", line)] if m)
    files = len(our_found(env, runs["ours"]))
    env.last_replace = (files, replaced)
    if diff.returncode == 0:
        return f"trees identical ({files} files, {replaced} replaced)"
    differing = diff.stdout.splitlines()
    return f"trees differ in {len(differing)} entries, e.g. {differing[0] if differing else '?'}"


def tree_files(top):
    """Relative path -> (size, modification time in 100 ns, the unit the
    program sets it in) of every file below top."""
    found = {}
    for folder, _, names in os.walk(top):
        for name in names:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            found[os.path.relpath(path, top)] = (info.st_size, info.st_mtime_ns // 100)
    return found


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            chunk = fa.read(1 << 20)
            if chunk != fb.read(1 << 20):
                return False
            if not chunk:
                return True


def tree_as_source(env, target):
    """"" when every file below target has the bytes and the time of its
    source in the replace tree and no file is added or missing, else what
    differs."""
    source = os.path.join(env.bench, env.replace_tree)
    copy = os.path.join(env.bench, target)
    before, after = tree_files(source), tree_files(copy)
    presence = sorted(set(before) ^ set(after))
    content = sorted(rel for rel in set(before) & set(after)
                     if before[rel][0] != after[rel][0]
                     or not same_bytes(os.path.join(source, rel), os.path.join(copy, rel)))
    times = sorted(rel for rel in set(before) & set(after)
                   if rel not in content and before[rel][1] != after[rel][1])
    notes = [f"{len(entries)} {what}, e.g. {entries[0]}"
             for entries, what in ((presence, "added or missing"), (content, "with other bytes"),
                                   (times, "with another time")) if entries]
    return "; ".join(notes)


def check_as_copy(env, run, target, counted, expected, passed):
    """The checks of a run that leaves target as it was copied: its exit code,
    counted (what it printed) against expected, and every file of target."""
    notes = []
    if run.rc != 0:
        notes.append(f"ours exit {run.rc}: {run.errors.strip()[:80]}")
    if expected is not None and counted[0] != expected:
        notes.append(f"{counted[0]} {counted[1]}, {expected} expected")
    differs = tree_as_source(env, target)
    if differs:
        notes.append(f"files not as copied: {differs}")
    return "; ".join(notes) if notes else passed


def check_undo(env, runs):
    if "ours" not in runs:
        return "—"
    back = sum(1 for line in runs["ours"].lines.all if line.endswith(" (put back)"))
    expected = env.last_replace[0] if env.last_replace else None
    return check_as_copy(env, runs["ours"], "replace/ours", (back, "files put back"), expected,
                         f"every file as before the replace, bytes and times ({back} put back)")


def check_preview(env, runs):
    if "ours" not in runs:
        return "—"
    # One line a match: PATH:LINE: "OLD" -> "NEW".
    shown = sum(1 for line in runs["ours"].lines.all if re.search(r':\d+: ".*" -> ".*"$', line))
    expected = env.last_replace[1] if env.last_replace else None
    return check_as_copy(env, runs["ours"], "replace/preview", (shown, "matches shown"), expected,
                         f"nothing written, bytes and times; {shown} matches shown, as replaced")
