#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the performance chart from one run of stringlib_bench.

Usage: chart.py RESULTS.json OUT.png [MORE_RESULTS.json ...]

Left: throughput at 16 MiB of stringlib, of the best peer and of the floor
(log scale). Right: the paired ratio of stringlib's time to the best peer's
at 1 MiB and 16 MiB (log scale; left of 1.0 stringlib is faster), with each
task's goal marked where it is a ratio to the best peer. Further result
files (e.g. of stringlib_forms_bench) add their tasks below.
"""

import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, __import__("os").path.dirname(__file__))
from report import goal_for, load  # noqa: E402


def main():
    results, out_png = sys.argv[1:3]
    context, tasks = load(results)
    for more in sys.argv[3:]:
        tasks.update(load(more)[1])
    rows = [t for t in tasks if "16M" in tasks[t] and "paired" in tasks[t]["16M"]]
    rows.reverse()  # first task at the top
    n = len(rows)
    fig, (ax_t, ax_r) = plt.subplots(
        1, 2, figsize=(15, 0.32 * n + 1.8), sharey=True,
        gridspec_kw={"width_ratios": [1.1, 1]})
    y = list(range(n))
    h = 0.27

    def gb(task, size, impl):
        e = tasks[task][size]
        b = e["plain"].get(impl)
        if b:
            return b["bytes_per_second"] / 1e9
        # Paired-only tasks: medians of the pairs.
        p = e["paired"]
        return {"stringlib": p["lib_GBps"], "memchr": p["floor_GBps"]}.get(
            impl, p["peer_GBps"])

    lib, peer, floor = [], [], []
    for t in rows:
        e = tasks[t]["16M"]
        best = e["paired"]["label"].removeprefix("vs ")
        fl = next((k for k in e["plain"] if k in ("memchr", "memcpy")), "memchr")
        lib.append(gb(t, "16M", "stringlib"))
        peer.append(gb(t, "16M", best))
        floor.append(gb(t, "16M", fl))
    ax_t.barh([v + h for v in y], lib, h, label="stringlib", color="#1f77b4")
    ax_t.barh(y, peer, h, label="best peer", color="#ff7f0e")
    ax_t.barh([v - h for v in y], floor, h, label="floor (memchr / memcpy)",
              color="#9e9e9e")
    ax_t.set_xscale("log")
    ax_t.set_xlabel("GB/s at 16 MiB (log scale)")
    ax_t.set_yticks(y)
    ax_t.set_yticklabels(rows, fontsize=8)
    ax_t.grid(axis="x", which="both", alpha=0.3)
    ax_t.legend(loc="lower right", fontsize=8)
    ax_t.set_title("Throughput, plain timings")

    for offset, size, color in ((h / 2, "1M", "#2ca02c"), (-h / 2, "16M", "#1f77b4")):
        vals = [tasks[t].get(size, {}).get("paired", {}).get("ratio_median", 0)
                for t in rows]
        ax_r.barh([v + offset for v in y], vals, h, label=f"{size}iB", color=color)
    for i, t in enumerate(rows):
        kind, limit, _ = goal_for(t)
        if kind == "peer":
            ax_r.plot([limit, limit], [i - 0.45, i + 0.45], color="red", lw=1.5)
    ax_r.plot([], [], color="red", lw=1.5, label="goal")
    ax_r.axvline(1.0, color="black", lw=0.8)
    ax_r.set_xscale("log")
    ax_r.set_xlabel("stringlib time / best peer's time, median of pairs (log scale)")
    ax_r.grid(axis="x", which="both", alpha=0.3)
    ax_r.legend(loc="lower right", fontsize=8)
    ax_r.set_title("Paired ratio to the best peer")

    fig.suptitle(
        f"stringlib vs std::string_view loops, memmem, Abseil, Boost, StringZilla — "
        f"{context.get('cpu_model', '')}, {context.get('compiler', '')} "
        f"{context.get('cxx_flags', '')}", fontsize=10)
    fig.tight_layout()
    fig.savefig(out_png, dpi=110)


if __name__ == "__main__":
    main()
