#!/usr/bin/env python3
"""Prints one table from the Google Benchmark JSON of vorn_bench and the JSON
of startup.py: each figure beside its baseline, the ratio and the target.
Figures are medians; with repetitions, the median of the repetitions."""
import argparse
import json
import re
import statistics

# (label, benchmark, its counter, the paired baseline's counter or None, target ratio)
RUNTIME_ROWS = [
    ("pass-through, median", "BM_PassThrough", "median_ns", "baseline_median_ns", 1.2),
    ("pass-through, 99th percentile", "BM_PassThrough", "p99_ns", "baseline_p99_ns", 1.2),
    ("refresh: enumerate_devices, 200 devices", "BM_Refresh_EnumerateDevices/200", "median_ns", "baseline_median_ns",
     1.5),
    ("refresh: enumerate_devices, 2,000 devices", "BM_Refresh_EnumerateDevices/2000", "median_ns",
     "baseline_median_ns", 1.5),
    ("refresh: refresh_lists, 200 devices", "BM_Refresh_RefreshLists/200", "median_ns", "baseline_median_ns", 1.3),
    ("refresh: refresh_lists, 2,000 devices", "BM_Refresh_RefreshLists/2000", "median_ns", "baseline_median_ns", 1.2),
    ("refresh_lists and the repaint after it", "BM_Refresh_RefreshListsAndRepaint/200", "median_ns", None, None),
    ("the same after two keyboards traded slots", "BM_Refresh_AfterADeviceChange/200", "median_ns", None, None),
    ("key_stroke::parse_raw", "BM_Stroke_ParseRaw<key_stroke>", "real_time", None, None),
    ("mouse_stroke::parse_raw", "BM_Stroke_ParseRaw<mouse_stroke>", "real_time", None, None),
    ("key_stroke::data_raw", "BM_Stroke_DataRaw/key_stroke", "real_time", None, None),
    ("mouse_stroke::data_raw", "BM_Stroke_DataRaw/mouse_stroke", "real_time", None, None),
    ("watching, 1,000/s, median", "BM_WatchPassThrough/1000/1", "median_ns", "baseline_median_ns", 1.1),
    ("watching, 1,000/s, 99th percentile", "BM_WatchPassThrough/1000/1", "p99_ns", "baseline_p99_ns", 1.1),
    ("watching, burst of 8,000/s, median", "BM_WatchPassThrough/125/1", "median_ns", "baseline_median_ns", 1.1),
    ("watching, burst of 8,000/s, 99th percentile", "BM_WatchPassThrough/125/1", "p99_ns", "baseline_p99_ns", 1.1),
    ("watching, reader stopped, 1,000/s, median", "BM_WatchPassThrough/1000/0", "median_ns", "baseline_median_ns",
     1.1),
    ("watching, reader stopped, 1,000/s, 99th percentile", "BM_WatchPassThrough/1000/0", "p99_ns", "baseline_p99_ns",
     1.1),
    ("watching, reader stopped, 8,000/s, median", "BM_WatchPassThrough/125/0", "median_ns", "baseline_median_ns",
     1.1),
    ("watching, reader stopped, 8,000/s, 99th percentile", "BM_WatchPassThrough/125/0", "p99_ns", "baseline_p99_ns",
     1.1),
    ("display input: an X key to its slot and back, median", "BM_DisplayInputRoundTrip", "median_ns",
     "baseline_median_ns", None),
    ("display input: an X key to its slot and back, 99th percentile", "BM_DisplayInputRoundTrip", "p99_ns",
     "baseline_p99_ns", None),
]

# (label, benchmark, counter, the most it may be, in nanoseconds): figures with no baseline but a bound.
BOUNDED_ROWS = [
    ("--watch-devices idle for 10 s: CPU time of all its threads", "BM_WatchDevicesIdle", "idle_cpu_ns_per_10s", 1e6),
    ("--watch-devices: a change told after Windows' message, median", "BM_WatchDevicesTellsAChange/20", "median_ns",
     1e9),
    ("--watch-devices: a change told after Windows' message, 99th percentile", "BM_WatchDevicesTellsAChange/20",
     "p99_ns", 1e9),
]

# (label, benchmark, counter, how it reads)
SHARE_ROWS = [
    ("monitor window at 8,000/s: GUI thread's share of a CPU", "BM_MonitorWindowGuiShare", "gui_share"),
]


def machine(path):
    with open(path) as file:
        context = json.load(file)["context"]
    return (f"{context['host_name']}: {context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, "
            f"load {' '.join(f'{load:.2f}' for load in context.get('load_avg', []))}")


def runtime_figures(path):
    """Benchmark name -> counter -> median over repetitions, in nanoseconds."""
    with open(path) as file:
        runs = [run for run in json.load(file)["benchmarks"] if run.get("run_type") == "iteration"]
    values = {}
    for run in runs:
        if "error_occurred" in run and run["error_occurred"]:
            raise SystemExit(f"{run['run_name']}: {run.get('error_message')}")
        name = re.sub(r"/(manual_time|real_time|min_time:[0-9.]+|iterations:[0-9]+)", "", run["run_name"])
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
        figures = values.setdefault(name, {})
        figures.setdefault("real_time", []).append(run["real_time"] * scale)
        for counter in ("median_ns", "p99_ns", "baseline_median_ns", "baseline_p99_ns", "gui_share", "rss_10k_kb",
                        "rss_1m_kb", "idle_cpu_ns_per_10s"):
            if counter in run:
                figures.setdefault(counter, []).append(run[counter])
    return {name: {c: statistics.median(v) for c, v in figures.items()} for name, figures in values.items()}


def duration(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= size:
            return f"{ns / size:.1f} {unit}" if ns / size < 100 else f"{ns / size:.0f} {unit}"
    return f"{ns:.1f} ns"


def row(label, ours, baseline, ratio_target):
    ratio, target = ratio_target
    return (label, ours, baseline or "", f"{ratio:.2f}" if ratio is not None else "",
            f"≤ {target}" if target else "", "" if target is None else ("met" if ratio <= target else "MISSED"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("runtime")
    parser.add_argument("startup")
    args = parser.parse_args()

    figures = runtime_figures(args.runtime)
    rows = []
    for label, name, counter, baseline, target in RUNTIME_ROWS:
        ours = figures[name][counter]
        if baseline is None:
            rows.append(row(label, duration(ours), None, (None, None)))
            continue
        floor = figures[name][baseline]
        rows.append(row(label, duration(ours), duration(floor), (ours / floor, target)))

    for label, name, counter, bound in BOUNDED_ROWS:
        ours = figures[name][counter]
        rows.append((label, duration(ours), "", "", f"≤ {duration(bound)}", "met" if ours <= bound else "MISSED"))
    for label, name, counter in SHARE_ROWS:
        rows.append(row(label, f"{figures[name][counter] * 100:.1f} %", None, (None, None)))
    memory = figures["BM_MonitorWindowMemory"]
    grown = (memory["rss_1m_kb"] - memory["rss_10k_kb"]) / 1024
    rows.append(("monitor window: resident memory, 1,000,000 strokes", f"{memory['rss_1m_kb'] / 1024:.1f} MB",
                 f"{memory['rss_10k_kb'] / 1024:.1f} MB", f"+{grown:.2f} MB", "≤ +1 MB",
                 "met" if grown <= 1 else "MISSED"))
    with open(args.startup) as file:
        startup = json.load(file)
    program = startup["program"]
    for label, figure, unit, target in (("start-up to first painted frame", "startup_ms", "ms", 1.15),
                                        ("idle resident memory", "rss_mb", "MB", 1.1)):
        ours = program[figure]
        for beside, floor, goal in (("", startup["baseline"], target),
                                    (", beside the window without driver", startup["window_only"], None)):
            rows.append(row(label + beside, f"{ours:.1f} {unit}", f"{floor[figure]:.1f} {unit}",
                            (ours / floor[figure], goal)))

    print(machine(args.runtime))
    header = ("figure", "ours", "baseline", "ratio", "target", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for line in [header, tuple("-" * w for w in widths)] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip())


if __name__ == "__main__":
    main()
