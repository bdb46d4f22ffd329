#!/usr/bin/env python3
"""Start-up to the first painted frame, and idle resident memory, of the
program, of the empty-window baseline and of the program's window without the
driver, under QT_QPA_PLATFORM=offscreen.

Each run is a fresh process; the programs take turns, after one untimed
run of each to warm the caches. The clock starts just before the process is
started and stops when the frame probe (bench/frame_probe) sees the first
frame painted; both read CLOCK_MONOTONIC. The probe also reads VmRSS once the
program has been idle for half a second, then quits it. Writes the medians as
JSON."""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time


def run_once(program, probe_dir, report):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_PLUGIN_PATH=probe_dir,
               QT_QPA_GENERIC_PLUGINS="vornframeprobe", VORN_FRAME_REPORT=report)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "VORN_SCENARIO"):  # the same machine every run
        env.pop(name, None)
    if os.path.exists(report):
        os.remove(report)
    start = time.monotonic_ns()
    # In its own folder, where the program finds its icon.
    subprocess.run([program], cwd=os.path.dirname(program), env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)
    with open(report) as file:
        values = dict(item.split("=") for item in file.read().split())
    return (int(values["first_frame_ns"]) - start) / 1e6, int(values["rss_kb"]) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--window-only", required=True)
    parser.add_argument("--probe-dir", required=True, help="the folder that holds generic/ with the probe")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    programs = {"program": os.path.abspath(args.program), "baseline": os.path.abspath(args.baseline),
                "window_only": os.path.abspath(args.window_only)}
    probe_dir = os.path.abspath(args.probe_dir)
    samples = {name: {"startup_ms": [], "rss_mb": []} for name in programs}
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "frame")
        for path in programs.values():
            run_once(path, probe_dir, report)
        for _ in range(args.runs):
            for name, path in programs.items():
                startup_ms, rss_mb = run_once(path, probe_dir, report)
                samples[name]["startup_ms"].append(startup_ms)
                samples[name]["rss_mb"].append(rss_mb)
    result = {name: {figure: statistics.median(values) for figure, values in figures.items()}
              for name, figures in samples.items()}
    result["runs"] = args.runs
    with open(args.out, "w") as file:
        json.dump(result, file, indent=2)


if __name__ == "__main__":
    main()
