#!/usr/bin/env python3
"""Side-by-side benchmark of the playback classes on the local service's
720p live stream (HLS, 1280x720, 25 fps, H.264 and AAC):

    bench/playback/run_bench.py [--build BUILD_DIR] [--runs N] [--seconds S]

Starts the local service program, then runs `playback_bench` in each mode
in turn, N rounds (the modes alternate, so they see the same machine load):
the player class alone, the single-stream engine, one camera and four
cameras of one court through the multi-camera engine. Each run is its own
process playing S seconds (30 by default) into a landscape screen drawn as
the window draws it. Prints the medians as a Markdown table and the goals:

- four cameras cost at most 4.2 x one camera's CPU and 4 x its peak memory;
- every camera's first picture within 1.5 x a single stream's first picture;
- opening a single stream through the engine adds at most 20 ms over the
  player class alone.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse(line):
    words = line.split()
    return {words[i]: words[i + 1] for i in range(0, len(words) - 1, 2)}


def run(build, mode, url, seconds):
    # Every run starts from a fresh data folder, as a new installation: the
    # stored defaults (and the transfer records the engine writes) of
    # earlier runs or other programs do not weigh on the next.
    with tempfile.TemporaryDirectory(prefix="playback-bench-") as data:
        env = dict(os.environ, KQ_DATA_DIR=data)
        out = subprocess.run([os.path.join(build, "bench", "playback", "playback_bench"), mode, url, str(seconds)],
                             capture_output=True, text=True, timeout=seconds + 60, env=env)
    for line in out.stdout.splitlines():
        if line.startswith("mode "):
            r = parse(line)
            return {
                "open": [float(x) for x in r["open_ms"].split(",")],
                "call": float(r["call_ms"]),
                "cpu": float(r["cpu_s"]),
                "base": float(r["rss_base_mb"]),
                "peak": float(r["rss_peak_mb"]),
                "frames": [int(x) for x in r["frames"].split(",")],
            }
    raise RuntimeError(f"{mode}: no result\n{out.stdout}\n{out.stderr}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=30)
    a = ap.parse_args()

    service = subprocess.Popen([os.path.join(a.build, "tests", "service", "kq_service"), "--port", "0", "--data",
                                os.path.join(ROOT, "tests", "service", "data")],
                               stdout=subprocess.PIPE, text=True)
    try:
        host = service.stdout.readline().strip()
        url = host + "/static/live/index.m3u8"
        modes = ["player", "single", "cameras:1", "cameras:4"]
        results = {m: [] for m in modes}
        for _ in range(a.runs):
            for m in modes:
                results[m].append(run(a.build, m, url, a.seconds))
    finally:
        service.terminate()
        service.wait()

    med = statistics.median
    rows = {}
    for m, rs in results.items():
        rows[m] = {
            "first": med([max(r["open"]) for r in rs]),
            "firsts": [med([r["open"][i] for r in rs]) for i in range(len(rs[0]["open"]))],
            "cpu": med([r["cpu"] for r in rs]),
            "peak": med([r["peak"] for r in rs]),
            "above": med([r["peak"] - r["base"] for r in rs]),
            "frames": med([min(r["frames"]) for r in rs]),
            "call": med([r["call"] for r in rs]),
        }
    print(f"{a.runs} rounds of {a.seconds:g} s, medians; load average {os.getloadavg()[0]:.1f} at the end\n")
    print("| mode | opening call (ms) | first picture (ms) | CPU (s) | peak RSS (MB) | peak above start (MB) |"
          " pictures (fewest stream) |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    for m in modes:
        r = rows[m]
        firsts = " / ".join(f"{x:.0f}" for x in r["firsts"])
        print(f"| {m} | {r['call']:.1f} | {firsts} | {r['cpu']:.2f} | {r['peak']:.0f} | {r['above']:.0f} | {r['frames']:.0f} |")
    one, four, single, player = rows["cameras:1"], rows["cameras:4"], rows["single"], rows["player"]
    print()
    print(f"- four cameras / one camera, CPU: {four['cpu'] / one['cpu']:.2f} (goal at most 4.2)")
    print(f"- four cameras / one camera, peak memory: {four['peak'] / one['peak']:.2f} "
          f"(above start: {four['above'] / max(one['above'], 1e-9):.2f}) (goal at most 4)")
    print(f"- slowest camera's first picture / single stream's: {four['first'] / single['first']:.2f} (goal at most 1.5)")
    print(f"- single-stream engine minus player class, first picture: {single['first'] - player['first']:.0f} ms, "
          f"opening call: {single['call'] - player['call']:.1f} ms (goal at most 20 ms)")
    pairs = [s["open"][0] - p["open"][0] for s, p in zip(results["single"], results["player"])]
    print(f"- per round, single minus player first picture (ms): {', '.join(f'{d:.0f}' for d in pairs)}")


if __name__ == "__main__":
    sys.exit(main())
