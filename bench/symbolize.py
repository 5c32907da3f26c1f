"""symbolize.py NAME EXE SERVER_PID < perf script -F pid,comm,dso,ip,sym:
sums the samples of the program's process and of its wineserver by process,
module and function. perf cannot read the symbols of Windows modules, so
they are looked up here with the cross toolchain's nm: the program's own
addresses are absolute, Wine's PE modules give offsets from their image base."""

import bisect
import collections
import os
import re
import subprocess
import sys

NM = "x86_64-w64-mingw32-nm"
OBJDUMP = "x86_64-w64-mingw32-objdump"


class Symbols:
    def __init__(self, path):
        self.base = 0
        dump = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True).stdout
        m = re.search(r"ImageBase\s+([0-9a-fA-F]+)", dump)
        if m:
            self.base = int(m.group(1), 16)
        out = subprocess.run([NM, "-C", "--defined-only", path], capture_output=True,
                             text=True).stdout
        pairs = []
        for line in out.splitlines():
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in "tT" and not parts[2].startswith("."):
                pairs.append((int(parts[0], 16), parts[2]))
        pairs.sort()
        self.addresses = [a for a, _ in pairs]
        self.names = [n for _, n in pairs]

    def lookup(self, address):
        i = bisect.bisect_right(self.addresses, address) - 1
        return self.names[i] if i >= 0 else f"0x{address:x}"


def short(name):
    name = re.sub(r"std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, "
                  r"std::allocator<wchar_t> >", "std::wstring", name)
    return name if len(name) < 110 else name[:107] + "..."


def main():
    program, exe, server = sys.argv[1], sys.argv[2], sys.argv[3]
    tables = {}
    own = Symbols(exe)
    counts = collections.Counter()
    modules = collections.Counter()
    functions = collections.Counter()
    total = 0
    for line in sys.stdin:
        m = re.match(r"\s*(.+?)\s+(\d+)\s+([0-9a-f]+)\s+(.*?)\s+\((.*)\)\s*$", line)
        if not m:
            continue
        comm, pid, ip, sym, dso = m.groups()
        if pid == server:
            who = "wineserver"
        elif comm.strip() == program[:15]:
            who = "program"
        else:
            continue
        total += 1
        counts[who] += 1
        address = int(ip, 16)
        # perf sees the program's own image as anonymous memory.
        anonymous = dso.startswith("[JIT]") or re.match(r"/tmp/perf-\d+\.map$", dso)
        module = program if anonymous else os.path.basename(dso.split(" ")[0])
        if anonymous:
            sym = own.lookup(address)
        elif dso.endswith((".dll", ".exe", ".drv", ".sys")):
            table = tables.setdefault(dso, Symbols(dso) if os.path.exists(dso) else None)
            # Some modules come as offsets from their base, others as addresses.
            if table:
                sym = table.lookup(address if address >= table.base else table.base + address)
        modules[(who, module)] += 1
        functions[(who, module, short(sym))] += 1
    if not total:
        print("no samples")
        return
    print(f"{total} samples")
    for who, n in counts.most_common():
        print(f"{100 * n / total:5.1f}%  {who}")
    print("\nmodules:")
    for (who, module), n in modules.most_common(15):
        print(f"{100 * n / total:5.1f}%  {who:10}  {module}")
    print("\nfunctions:")
    for (who, module, sym), n in functions.most_common(40):
        print(f"{100 * n / total:5.1f}%  {who:10}  {module:20}  {sym}")


if __name__ == "__main__":
    main()
