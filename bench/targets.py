"""The targets, as ratios measured in the same run."""

GB = 1e9
MIB = 1024 * 1024


def verdict(ok):
    if ok is None:
        return "—"
    return "met" if ok else "**missed**"


def row(target, measured, ok):
    return f"| {target} | {measured} | {verdict(ok)} |"


def tree_rows(bench, median):
    for name, limit in (("tree_rare", 0.35), ("tree_case", 0.35), ("tree_common", None),
                        ("tree_regex", 0.35), ("names", 1.2)):
        ours, floor = median(bench, name, "ours"), median(bench, name, "floor")
        if ours is None or floor is None:
            continue
        if name == "names":
            yield row(f"{name}: ours within {limit} x the floor's walk",
                      f"{ours / floor:.2f} x", ours <= limit * floor)
            continue
        threaded = median(bench, name, "floorN")
        if threaded is not None:
            yield row(f"{name}: ours against the floor read on several threads",
                      f"{ours / threaded:.2f} x", None)
        if limit is not None:
            yield row(f"{name}: ours on several threads within {limit} x the floor's walk-and-read",
                      f"{ours / floor:.2f} x", ours <= limit * floor)
        one = median(bench, name, "ours1")
        if one is not None:
            yield row(f"{name}: ours --threads 1 within 1.15 x the floor's walk-and-read",
                      f"{one / floor:.2f} x", one <= 1.15 * floor)


def big_rows(bench, median):
    size = bench.env.size("big/big.txt") / GB
    ours, floor = median(bench, "big_case", "ours"), median(bench, "big_case", "floor")
    if ours is not None:
        yield row("big file, literal, case-sensitive: at least 1.5 GB/s",
                  f"{size / ours:.2f} GB/s", size / ours >= 1.5)
        if floor is not None:
            limit = 1.4 * floor + 0.2 * size
            yield row("... and within 1.4 x the floor's read plus 0.2 s/GB",
                      f"{ours:.2f} s against {limit:.2f} s", ours <= limit)
    matches = median(bench, "big_matches", "ours")
    if matches is not None and ours is not None:
        yield row("big file, rare literal, --matches: within 1.3 x the content test",
                  f"{matches / ours:.2f} x", matches <= 1.3 * ours)
    nocase = median(bench, "big_nocase", "ours")
    if nocase is not None and ours is not None:
        yield row("big file, case-insensitive: within 1.3 x our case-sensitive time",
                  f"{nocase / ours:.2f} x", nocase <= 1.3 * ours)


def regex_rows(bench, median):
    for name in ("big_regex", "big_regex_scan"):
        ours = median(bench, name, "ours")
        pcre, grep = median(bench, name, "rg1P"), median(bench, name, "grep")
        if ours is None:
            continue
        if pcre is not None:
            yield row(f"{name}: faster than rg -j1 -P", f"{ours / pcre:.2f} x", ours < pcre)
        if grep is not None:
            yield row(f"{name}: (better) within 2 x grep -E", f"{ours / grep:.2f} x",
                      ours <= 2 * grep)


def unicode_rows(bench, median):
    base = median(bench, "big_case", "ours")
    if base is None:
        return
    per_byte = base / bench.env.size("big/big.txt")
    for name, path in (("utf16", "utf16/utf16.txt"), ("utf8", "utf8/utf8.txt")):
        ours = median(bench, name, "ours")
        if ours is not None:
            r = ours / bench.env.size(path) / per_byte
            yield row(f"{name}: within 1.3 x the big ANSI file per byte", f"{r:.2f} x", r <= 1.3)


def memory_rows(bench):
    peaks = [r.rss_kib * 1024 for (name, column), runs in bench.results.items()
             if name.startswith("big") and column == "ours" for r in runs]
    floors = [r.rss_kib * 1024 for (name, column), runs in bench.results.items()
              if name == "big_case" and column == "floor" for r in runs]
    if peaks:
        base = f"; the floor's: {max(floors) / MIB:.0f} MiB" if floors else ""
        yield row("peak working set, big file: under 64 MiB",
                  f"{max(peaks) / MIB:.0f} MiB{base}", max(peaks) < 64 * MIB)


def replace_rows(bench, median):
    replace = median(bench, "replace", "ours")
    if replace is None:
        return
    for name, limit, what in (("replace_preview", 1.2, "a preview (--dry-run) of the replace"),
                              ("replace_undo", 1.5, "an undo of the replace")):
        ours = median(bench, name, "ours")
        if ours is not None:
            yield row(f"{name}: {what} within {limit} x the replace itself",
                      f"{ours / replace:.2f} x", ours <= limit * replace)


def rows(bench, median):
    yield "| target | measured | |"
    yield "|---|---|---|"
    yield from tree_rows(bench, median)
    yield from big_rows(bench, median)
    yield from regex_rows(bench, median)
    yield from unicode_rows(bench, median)
    yield from replace_rows(bench, median)
    yield from memory_rows(bench)
