#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Turns one run of stringlib_bench (its JSON output) into the tables of
docs/performance.md.

Usage: report.py RESULTS.json PEAK.txt DOC.md
       report.py --forms FORMS.json DOC.md
       report.py --short SHORT.json DOC.md

Replaces everything between the lines "<!-- results:begin -->" and
"<!-- results:end -->" of DOC.md with: the machine and the command of the
run, the table of every task (throughput of stringlib, of the best peer and
of the floor, the paired ratios, the goal and whether it is met), the
scaling check (16 MiB time over 1 MiB time, against memcpy's), and the
peak-memory figures of PEAK.txt. Also prints the per-task summary.

With --forms, reads one run of stringlib_forms_bench (the one-pass ranges
and the in-place forms) and replaces only what stands between
"<!-- forms:begin -->" and "<!-- forms:end -->", with the same table.

With --short, reads one run of stringlib_short_bench (one call per line of
short text, and mid-size texts) and replaces what stands between
"<!-- short:begin -->" and "<!-- short:end -->": per task the median time
of one call of stringlib and of the best peer, their paired ratio, the goal
(<= 1.0x of the best peer, 10% allowed for noise) and, over the short
cells, the geometric mean of the ratios (goal <= 0.8).
"""

import json
import math
import re
import sys
from collections import OrderedDict

BEGIN = "<!-- results:begin -->"
END = "<!-- results:end -->"
FORMS_BEGIN = "<!-- forms:begin -->"
FORMS_END = "<!-- forms:end -->"
SHORT_BEGIN = "<!-- short:begin -->"
SHORT_END = "<!-- short:end -->"
# Ratios to the best peer count as met up to this much above their goal.
NOISE = 1.10
SIZES = ("1M", "16M")
CORPORA = ("prose_", "headers_", "binary_")


def goal_for(task):
    """(kind, limit, text) of the goal for one task; kind is "peer"
    (paired ratio to the best peer), "absl" or "boost" (paired ratio to the
    Abseil or Boost peer), "floor" (paired ratio to the memcpy floor), "adversarial"
    (absolute throughput) or None."""
    group, case = task.split("/", 1)
    if group == "EarlyHit":
        return ("stringzilla", 1.0, "<= 1.0x of StringZilla's call")
    if case.startswith(CORPORA):
        if case.endswith("_one_byte"):
            return ("floor", 1.05, "within 5% of memchr/memrchr")
        if "_absent" in case:
            return ("floor", 1.05, "within 5% of the memchr/memrchr floor")
        return ("peer", 1.0, "<= 1.0x of the best peer")
    if case == "a31b_vs_aaab":
        return ("peer", 1.2, "long pattern within 1.2x of short (paired)")
    if case.endswith(("aaab_in_a", "a31b_in_a")):
        return ("adversarial", 10.0, ">= 10 GB/s")
    if group == "RightPosStr":
        return ("peer", 0.4, "<= 0.4x")
    if group in ("CountStr", "LeftPosStr"):
        if "quick" in case:
            return ("peer", 0.8, "<= 0.8x (rare first byte)")
        return ("peer", 0.5, "<= 0.5x (frequent short pattern)")
    if group == "ReplaceAllStr":
        return ("peer", 0.9, "<= 0.9x")
    if group in ("StripAllStr", "StripStr", "ReplaceStr"):
        return ("peer", 0.5, "<= 0.5x")
    if group in ("TrimLeftStr", "TrimRightStr"):
        if "1byte" in case:
            return ("peer", 0.35, "<= 0.35x (one-byte pattern)")
        return ("peer", 0.1, "<= 0.1x (longer pattern)")
    if group in ("PadLeftStr", "InsertLeftStr", "InsertMidStr"):
        return ("floor", 1.0, "at least memcpy's throughput (floor ratio <= 1.0)")
    if group in ("ConvToUpper", "ConvToLower"):
        return ("absl", 0.2, "<= 0.2x of Abseil")
    if group == "ValidChrStr":
        return ("peer", 0.35, "<= 0.35x")
    if group == "TokenStr":
        if case.startswith("space"):
            return ("peer", 0.1, "<= 0.1x (one-byte delimiter)")
        return ("peer", 0.8, "<= 0.8x (longer delimiter)")
    if group in ("LeftStr", "RightStr", "MidStr"):
        return ("peer", 1.1, "<= 1.1x of substr (copy floor)")
    if group in ("Tokens", "Positions"):
        return ("peer", 0.5, "<= 0.5x")
    if group in ("ReplaceAllInPlace", "StripAllInPlace") and not case.startswith("grow"):
        return ("absl", 0.5, "<= 0.5x of absl::StrReplaceAll(&s)")
    if group == "ConvToUpperInPlace":
        return ("boost", 0.2, "<= 0.2x of boost::to_upper")
    return (None, None, "no goal set")


def load(path):
    with open(path) as f:
        data = json.load(f)
    tasks = OrderedDict()
    for b in data["benchmarks"]:
        name = b["name"]
        for suffix in ("/iterations:1", "/manual_time"):
            if name.endswith(suffix):
                name = name[: -len(suffix)]
        parts = name.split("/")
        task, size, impl = "/".join(parts[:-2]), parts[-2], parts[-1]
        entry = tasks.setdefault(task, {}).setdefault(size, {"plain": {}})
        if b.get("error_occurred"):
            entry["error"] = b.get("error_message", "error")
            continue
        if impl == "paired":
            entry["paired"] = b
        else:
            entry["plain"][impl] = b
    return data["context"], tasks


def gbps(b):
    return b["bytes_per_second"] / 1e9 if b and "bytes_per_second" in b else None


def fmt(x, digits=2):
    return "—" if x is None else f"{x:.{digits}f}"


def evaluate(task, size, entry, tasks):
    """(ratio shown in the goal column, met: True/False/None, note)."""
    kind, limit, _ = goal_for(task)
    paired = entry.get("paired")
    if paired is None:
        return None, None, entry.get("error", "not run")
    if kind == "peer":
        r = paired["ratio_median"]
        return r, r <= limit, ""
    if kind == "floor":
        r = paired["floor_ratio"]
        return r, r <= limit, ""
    if kind == "stringzilla":
        r = paired.get("ratio_stringzilla")
        return r, (r is not None and r <= limit), ""
    if kind in ("absl", "boost"):
        keys = [k for k in paired if k.startswith(f"ratio_{kind}_")]
        r = paired[keys[0]] if keys else None
        return r, (r is not None and r <= limit), ""
    if kind == "adversarial":
        lib = gbps(entry["plain"].get("stringlib"))
        ok = lib is not None and lib >= limit
        return paired["ratio_median"], ok, f"{fmt(lib)} GB/s"
    return paired.get("ratio_median"), None, ""


def machine_lines(context, cpu_model):
    caches = ", ".join(
        f"L{c['level']} {c['type']} {c['size'] // 1024} KiB (x{c['num_sharing'] and context['num_cpus'] // c['num_sharing'] or 1})"
        for c in context.get("caches", []))
    return [
        f"- CPU: {cpu_model}, {context.get('num_cpus')} logical CPUs at "
        f"{context.get('mhz_per_cpu')} MHz as reported; AVX2: {context.get('cpu_avx2')}",
        f"- Caches: {caches}",
        f"- Compiler: {context.get('compiler')}, build type {context.get('build_type')}, "
        f"flags `{context.get('cxx_flags')}` (no -march: the library picks AVX2 at run time)",
        f"- Run: {context.get('date')}, commit {context.get('commit', '?')}, "
        f"load average at start {', '.join(f'{x:.2f}' for x in context.get('load_avg', []))}",
        f"- Allocator: {context.get('malloc')}; pairs per paired benchmark: "
        f"at least 15 (7 for the slowest), about {float(context.get('pair_seconds', 0)):g} s each",
        f"- Benchmark command line: `{context.get('command_line')}`",
    ]


def geomean(values):
    values = [v for v in values if v and v > 0]
    if not values:
        return None
    return math.exp(sum(math.log(v) for v in values) / len(values))


def corpus_summary(tasks):
    """The real-corpus matrix: per routine and size, the cells that meet
    their goal, the geometric mean of the ratios to the best peer and to
    StringZilla, and the needle kinds below 10 GB/s at 1 MiB where
    StringZilla is above it."""
    out = ["", "### Real corpora: summary", ""]
    out.append(
        "Cells: the routines over the three corpora (licence and copyright "
        "prose, C/C++ headers, Qt 6 shared libraries) and every needle kind "
        "(for Tokens, the kinds that serve as delimiters). "
        "Goal per cell: <= 1.0x of the best peer (one-byte and absent needles: "
        "within 5% of the memchr/memrchr floor; early hits: <= 1.0x of "
        "StringZilla). StringZilla's GB/s is estimated as stringlib's GB/s "
        "times the paired ratio to it.")
    out.append("")
    out.append("| Routine | Size | Cells | Goal met | Geo. mean vs best peer "
               "| Geo. mean vs StringZilla | Below 10 GB/s where StringZilla is above |")
    out.append("|---|---|---:|---:|---:|---:|---|")
    groups = OrderedDict()
    for task, sizes in tasks.items():
        group, case = task.split("/", 1)
        if not (case.startswith(CORPORA) or group == "EarlyHit"):
            continue
        if group == "EarlyHit":
            group = "EarlyHit/" + case.split("_", 1)[0]
        for size in SIZES:
            entry = sizes.get(size)
            if entry and entry.get("paired"):
                groups.setdefault((group, size), []).append((task, entry))
    all_best, all_sz = [], []
    for (group, size), cells in groups.items():
        met = 0
        best, sz, slow = [], [], []
        for task, entry in cells:
            p = entry["paired"]
            _, ok, _ = evaluate(task, size, entry, tasks)
            met += bool(ok)
            best.append(p["ratio_median"])
            r_sz = p.get("ratio_stringzilla")
            if r_sz:
                sz.append(r_sz)
                sz_gb = p["lib_GBps"] * r_sz
                if (size == "1M" and not group.startswith("EarlyHit")
                        and p["lib_GBps"] < 10 and sz_gb > 10):
                    slow.append(task.split("/", 1)[1])
        if not group.startswith("EarlyHit"):
            all_best += best
            all_sz += sz
        out.append(f"| {group} | {size} | {len(cells)} | {met} | "
                   f"{fmt(geomean(best), 3)} | {fmt(geomean(sz), 3)} | "
                   f"{', '.join(slow) if slow else '—'} |")
    out.append("")
    out.append(f"Over all corpus cells except early hits: geometric mean "
               f"{fmt(geomean(all_best), 3)} of the best peer's time and "
               f"{fmt(geomean(all_sz), 3)} of StringZilla's.")
    return out


def task_table(tasks, out):
    """Appends the table of every task to `out`; returns the summary rows."""
    out.append(
        "| Task | Size | stringlib GB/s | Best peer | Peer GB/s | Ratio to best peer "
        "| Floor | Floor GB/s | Ratio to floor | Goal | Met |")
    out.append("|---|---|---:|---|---:|---:|---|---:|---:|---|---|")
    summary = []
    for task, sizes in tasks.items():
        _, _, goal_text = goal_for(task)
        for size in SIZES:
            entry = sizes.get(size)
            if entry is None:
                continue
            paired = entry.get("paired")
            plain = entry["plain"]
            lib = gbps(plain.get("stringlib"))
            if lib is None and paired:  # a paired-only task
                lib = paired["lib_GBps"]
            if paired:
                peer = paired.get("label", "").removeprefix("vs ")
                floor_name = next((k for k in plain if k in ("memchr", "memcpy")), "?")
                ratio = (f"{paired['ratio_median']:.3f} "
                         f"[{paired['ratio_p25']:.3f}–{paired['ratio_p75']:.3f}]")
                floor_ratio = f"{paired['floor_ratio']:.2f}"
            else:
                peer, floor_name, ratio, floor_ratio = "—", "—", entry.get("error", "—"), "—"
            peer_gb = gbps(plain.get(peer))
            floor_gb = gbps(plain.get(floor_name))
            if paired and not plain:  # paired-only: medians of the pairs
                peer_gb, floor_gb = paired["peer_GBps"], paired["floor_GBps"]
                floor_name = "memchr"
            shown, met, note = evaluate(task, size, entry, tasks)
            met_text = {True: "yes", False: "**no**", None: "—"}[met]
            if note:
                met_text += f" ({note})"
            out.append(
                f"| {task} | {size} | {fmt(lib)} | {peer} | {fmt(peer_gb)} "
                f"| {ratio} | {floor_name} | {fmt(floor_gb)} "
                f"| {floor_ratio} | {goal_text} | {met_text} |")
            summary.append((task, size, paired, shown, met, note))
    return summary


def replace_block(doc_path, begin, end, lines):
    with open(doc_path) as f:
        doc = f.read()
    if begin not in doc or end not in doc:
        sys.exit(f"{doc_path}: markers {begin} / {end} not found")
    head, rest = doc.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(doc_path, "w") as f:
        f.write(head + begin + "\n" + "\n".join(lines) + "\n" + end + tail)


def print_summary(summary):
    print(f"{'task':40} {'size':4} {'best peer':24} {'ratio':>7} {'floor':>7}  goal")
    for task, size, paired, shown, met, note in summary:
        if paired is None:
            print(f"{task:40} {size:4} ERROR {note}")
            continue
        print(f"{task:40} {size:4} {paired['label'][3:]:24} "
              f"{paired['ratio_median']:7.3f} {paired['floor_ratio']:7.2f}  "
              f"{ {True: 'met', False: 'MISSED', None: '-'}[met]} "
              f"{'' if shown is None else f'({shown:.3f})'} {note}")


def forms_main(results, doc_path):
    context, tasks = load(results)
    out = ["Run of `stringlib_forms_bench`: " + ", ".join(
        f"{k} {context.get(k, '?')}" for k in ("date", "commit")) +
        f"; load average at start {', '.join(f'{x:.2f}' for x in context.get('load_avg', []))}.",
        "The goal column compares with the peer it names (*Ratio to goal "
        "peer*), or with the best peer.", ""]
    summary = task_table(tasks, out)
    goal_rows = ["", "| Task | Size | Ratio to goal peer | Goal | Met |",
                 "|---|---|---:|---|---|"]
    for task, size, paired, shown, met, note in summary:
        _, _, goal_text = goal_for(task)
        met_text = {True: "yes", False: "**no**", None: "—"}[met]
        goal_rows.append(f"| {task} | {size} | {fmt(shown, 3)} | {goal_text} | {met_text} |")
    replace_block(doc_path, FORMS_BEGIN, FORMS_END, out + goal_rows)
    print_summary(summary)


def short_main(results, doc_path):
    context, tasks = load(results)
    out = ["Run of `stringlib_short_bench`: " + ", ".join(
        f"{k} {context.get(k, '?')}" for k in ("date", "commit")) +
        f"; load average at start {', '.join(f'{x:.2f}' for x in context.get('load_avg', []))}.",
        "Lines: " + "; ".join(f"{k[6:]} {v}" for k, v in sorted(context.items())
                              if k.startswith("lines_")) + ".",
        "Times are medians of one call (a batch over every line, or over 64 KiB "
        "of mid-size text, divided by its calls); the ratio is the median over "
        "the interleaved rounds of stringlib's time over the best peer's "
        "(p25–p75 in brackets). Goal: <= 1.0x of the best peer; *Met* allows "
        f"{round((NOISE - 1) * 100)}% for noise.", "",
        "| Task | Size | stringlib ns | Best peer | Peer ns | Ratio to best peer | Met |",
        "|---|---|---:|---|---:|---:|---|"]
    short, over = [], []
    for task, sizes in tasks.items():
        for size, entry in sizes.items():
            p = entry.get("paired")
            if p is None:
                out.append(f"| {task} | {size} | — | — | — | {entry.get('error', 'not run')} | **no** |")
                over.append((task, size, None))
                continue
            r = p["ratio_median"]
            met = r <= NOISE
            if size == "line":
                short.append(r)
            if not met:
                over.append((task, size, r))
            out.append(
                f"| {task} | {size} | {p['lib_ns']:.1f} | {p['label'].removeprefix('vs ')} "
                f"| {p['peer_ns']:.1f} | {r:.3f} [{p['ratio_p25']:.3f}–{p['ratio_p75']:.3f}] "
                f"| {'yes' if met else '**no**'} |")
    g = geomean(short)
    out += ["", f"Short-string cells: {len(short)}, of which "
            f"{sum(1 for r in short if r > NOISE)} above {NOISE:.2f}x; geometric "
            f"mean of their ratios {fmt(g, 3)} (goal <= 0.8: "
            f"{'met' if g is not None and g <= 0.8 * NOISE else 'not met'})."]
    replace_block(doc_path, SHORT_BEGIN, SHORT_END, out)
    print(f"short cells {len(short)}, geometric mean {fmt(g, 3)}; above {NOISE}x:")
    for task, size, r in over:
        print(f"  {task:40} {size:5} {fmt(r, 3)}")


def main():
    if sys.argv[1] == "--forms":
        forms_main(sys.argv[2], sys.argv[3])
        return
    if sys.argv[1] == "--short":
        short_main(sys.argv[2], sys.argv[3])
        return

    results, peak_path, doc_path = sys.argv[1:4]
    context, tasks = load(results)
    cpu_model = context.get("cpu_model", "unknown")

    out = []
    out.append("### Machine and run")
    out.append("")
    out.extend(machine_lines(context, cpu_model))
    out.append("")
    out.append("### Every task")
    out.append("")
    out.append(
        "Throughputs are plain timings (GB/s = 10^9 bytes per second over the "
        "bytes each task processes). *Ratio* columns are paired: the median over "
        "many alternating pairs of stringlib's time over the other's (p25–p75 "
        "in brackets for the best peer); below 1.00 stringlib is faster. The "
        "`a31b_vs_aaab` rows pair stringlib with itself on the two adversarial "
        "patterns; their throughputs are medians of the pairs.")
    out.append("")
    summary = task_table(tasks, out)

    out.extend(corpus_summary(tasks))

    # Scaling: time at 16 MiB over time at 1 MiB.
    memcpy_growth = None
    ref = tasks.get("ConvToUpper/whole", {})
    if all(s in ref and "memcpy" in ref[s]["plain"] for s in SIZES):
        memcpy_growth = (ref["16M"]["plain"]["memcpy"]["real_time"]
                         / ref["1M"]["plain"]["memcpy"]["real_time"])
    out.append("")
    out.append("### Scaling: 1 MiB to 16 MiB")
    out.append("")
    out.append(
        "Time of one call at 16 MiB over time at 1 MiB (linear work gives 16; "
        "leaving the caches makes memcpy itself grow more). Reference: memcpy of "
        f"the whole input grows {fmt(memcpy_growth, 1)}x. With *bound* the "
        "larger of that and the task's own floor's growth, the flags are: "
        "*grows faster than memcpy* beyond 1.25 x bound, *QUADRATIC?* beyond "
        "4 x bound (a quadratic routine grows about 256x).")
    out.append("")
    out.append("| Task | stringlib 16M/1M | its floor 16M/1M | Verdict |")
    out.append("|---|---:|---:|---|")
    for task, sizes in tasks.items():
        if not all(s in sizes and "stringlib" in sizes[s]["plain"] for s in SIZES):
            continue
        grow = (sizes["16M"]["plain"]["stringlib"]["real_time"]
                / sizes["1M"]["plain"]["stringlib"]["real_time"])
        floor_name = next((k for k in sizes["1M"]["plain"] if k in ("memchr", "memcpy")), None)
        floor_grow = None
        if floor_name and floor_name in sizes["16M"]["plain"]:
            floor_grow = (sizes["16M"]["plain"][floor_name]["real_time"]
                          / sizes["1M"]["plain"][floor_name]["real_time"])
        # Memory effects make the floors grow by more than 16x too; judge
        # against the larger of the task's own floor and a whole-input memcpy.
        bound = max(g for g in (16.0, floor_grow, memcpy_growth) if g)
        if grow > 4 * bound:
            verdict = "**QUADRATIC?**"
        elif grow > 1.25 * bound:
            verdict = "**grows faster than memcpy**"
        else:
            verdict = "ok"
        out.append(f"| {task} | {grow:.1f} | {fmt(floor_grow, 1)} ({floor_name}) | {verdict} |")

    out.append("")
    out.append("### Peak memory of 16 MiB replacements")
    out.append("")
    out.append(
        "Measured by `stringlib_replace_peak`, which counts every byte through "
        "a replaced global operator new/delete: *peak_new* is the most bytes live "
        "during the call beyond what was live before it (the input), "
        "*limit_new* = result + 1 MiB, i.e. input + result + 1 MiB in all.")
    out.append("")
    out.append("```")
    with open(peak_path) as f:
        out.append(f.read().rstrip())
    out.append("```")

    replace_block(doc_path, BEGIN, END, out)
    print_summary(summary)


if __name__ == "__main__":
    main()
