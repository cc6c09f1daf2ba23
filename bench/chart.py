#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the performance chart from one run of the benchmarks.

Usage: chart.py RESULTS.json OUT.png [MORE_RESULTS.json ...]

One heat map of the paired ratio of stringlib's time to the best peer's
(the median over the pairs or rounds; below 1.0, green, stringlib is
faster; above, red, it is slower), one row per routine and needle kind,
one column per corpus and size: the short strings (one call per line) and
the mid-size texts of stringlib_short_bench on the left, then the early
hits (an occurrence 256 bytes in), then the 1 MiB and 16 MiB cells of
stringlib_bench and stringlib_forms_bench.
Each cell holds its ratio; an empty cell was not measured.
"""

import json
import math
import sys
from collections import OrderedDict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.colors import LinearSegmentedColormap  # noqa: E402

sys.path.insert(0, __import__("os").path.dirname(__file__))
from report import load  # noqa: E402

CORPORA = ("prose", "headers", "csv", "binary")
# Column order: sizes from small to large, corpora within a size.
# "hit" is the early hit: the first occurrence 256 bytes into a 4 KiB text.
SIZE_ORDER = ("line", "64B", "1K", "4K", "16K", "64K", "hit", "1M", "16M")


def split_cell(task, size):
    """(row, column) of a task: "CountStr/prose_word" at "1K" -> ("CountStr
    word", ("1K", "prose")); a task on generated text gets the corpus
    "generated". The early hits share the row of the same needle's last
    occurrence (its `_lastN` cell) in a column of their own."""
    group, case = task.split("/", 1)
    if group == "EarlyHit":
        group, case = case.split("_", 1)
        size = "hit"
    case = case.removesuffix("_lastN")
    for corpus in CORPORA:
        if case.startswith(corpus + "_"):
            return f"{group} {case[len(corpus) + 1:]}", (size, corpus)
    return f"{group} {case}", (size, "generated")


def main():
    results, out_png = sys.argv[1:3]
    context, tasks = load(results)
    for more in sys.argv[3:]:
        tasks.update(load(more)[1])

    cells = {}
    rows = OrderedDict()
    columns = set()
    for task, sizes in tasks.items():
        for size, entry in sizes.items():
            paired = entry.get("paired")
            if not paired or "ratio_median" not in paired:
                continue
            row, col = split_cell(task, size)
            rows.setdefault(row, None)
            columns.add(col)
            cells[(row, col)] = paired["ratio_median"]
    corpus_order = CORPORA + ("generated",)
    cols = sorted(columns, key=lambda c: (
        SIZE_ORDER.index(c[0]) if c[0] in SIZE_ORDER else len(SIZE_ORDER),
        corpus_order.index(c[1])))
    # Rows grouped by routine, in the order the routines first appear.
    routines = OrderedDict()
    for row in rows:
        routines.setdefault(row.split(" ", 1)[0], []).append(row)
    row_list = [r for group in routines.values() for r in group]

    n_rows, n_cols = len(row_list), len(cols)
    grid = [[math.nan] * n_cols for _ in range(n_rows)]
    for i, row in enumerate(row_list):
        for j, col in enumerate(cols):
            v = cells.get((row, col))
            if v is not None and v > 0:
                grid[i][j] = math.log2(v)

    cmap = LinearSegmentedColormap.from_list(
        "ratio", ["#1a9641", "#a6d96a", "#f7f7f7", "#fdae61", "#d7191c"])
    cmap.set_bad("#ffffff")
    fig_w = 2.6 + 0.62 * n_cols
    fig_h = 1.8 + 0.135 * n_rows
    fig, ax = plt.subplots(figsize=(fig_w, fig_h))
    im = ax.imshow(grid, cmap=cmap, vmin=-3, vmax=3, aspect="auto",
                   interpolation="nearest")
    for i in range(n_rows):
        for j in range(n_cols):
            v = grid[i][j]
            if math.isnan(v):
                continue
            r = 2 ** v
            text = f"{r:.2f}" if r < 10 else f"{r:.0f}"
            ax.text(j, i, text, ha="center", va="center", fontsize=5.2,
                    color="white" if abs(v) > 2.2 else "black",
                    fontweight="bold" if r > 1.1 else "normal")
    ax.set_yticks(range(n_rows))
    ax.set_yticklabels(row_list, fontsize=5.8)
    ax.set_xticks(range(n_cols))
    names = {"line": "line", "hit": "early hit"}
    ax.set_xticklabels([f"{c} {names.get(s, s)}" for s, c in cols],
                       fontsize=6.2)
    ax.xaxis.set_ticks_position("top")
    ax.xaxis.set_label_position("top")
    plt.setp(ax.get_xticklabels(), rotation=60, ha="left")
    # Lines between the size groups and between the routines.
    for j in range(1, n_cols):
        if cols[j][0] != cols[j - 1][0]:
            ax.axvline(j - 0.5, color="black", lw=0.8)
    start = 0
    for group in routines.values():
        start += len(group)
        if start < n_rows:
            ax.axhline(start - 0.5, color="#555555", lw=0.5)
    bar = fig.colorbar(im, ax=ax, fraction=0.03, pad=0.01,
                       ticks=[-3, -2, -1, 0, 1, 2, 3])
    bar.ax.set_yticklabels(["1/8", "1/4", "1/2", "1", "2", "4", "8"],
                           fontsize=6)
    bar.set_label("stringlib time / best peer's time (median of pairs)",
                  fontsize=6.5)
    fig.suptitle(
        "stringlib against the best of std::string_view code, memmem, Abseil, "
        "Boost, StringZilla; short = one call per line\n"
        f"{context.get('cpu_model', '')}, {context.get('compiler', '')} "
        f"{context.get('cxx_flags', '')}, commit {context.get('commit', '?')}",
        fontsize=8)
    fig.tight_layout()
    fig.savefig(out_png, dpi=130)


if __name__ == "__main__":
    main()
