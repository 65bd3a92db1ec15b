#!/usr/bin/env python3
"""Two builds of engine_bench on the same file, side by side, in interleaved
rounds (A B, B A, A B, ...): the CPU time of each play (user + system of the
whole process, from the kernel at its exit), its peak memory and the
benchmark's own figures, then the medians and the ratio B / A of each round.

    bench/engine/side_by_side.py A_ENGINE_BENCH B_ENGINE_BENCH [--seconds 12]
        [--mode half] [--rounds 9] [--work /tmp/kq-engine-side]

The file is made with the ffmpeg program as run_bench.py makes its own
(1280x720, 30 fps, H.264 High at 4 Mbit/s with AAC stereo), `--seconds`
long. Audio and video go to SDL's dummy drivers, as in run_bench.py. A play
that loses a picture (the benchmark's ok=0) is reported and left out of the
first medians; the figures of every play follow them.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time


def make_media(work, seconds):
    path = os.path.join(work, f"bench720p30-{seconds}s.mp4")
    if not os.path.exists(path):
        os.makedirs(work, exist_ok=True)
        subprocess.run(
            ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
             "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30",
             "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
             "-t", str(seconds), "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "high",
             "-b:v", "4M", "-g", "60", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-shortest", "-movflags", "+faststart", path],
            check=True)
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                          "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return path, int(out.strip().split(",")[0])


def play(binary, media, mode, frames, env):
    start = time.monotonic()
    proc = subprocess.Popen([binary, media, "--mode", mode, "--frames", str(frames)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    result = next((l for l in out.splitlines() if l.startswith("result ")), "")
    fields = dict(re.findall(r"(\w+)=(\S+)", result))
    return {
        "cpu": usage.ru_utime + usage.ru_stime,
        "peak_mb": usage.ru_maxrss / 1024,
        "wall": time.monotonic() - start,
        "ok": fields.get("ok") == "1",
        "main_cpu": float(fields.get("main_cpu", "nan")),
        "view_cpu": float(fields.get("view_cpu", "nan")),
        "line": result,
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("a", help="engine_bench of the build compared against")
    ap.add_argument("b", help="engine_bench of the build measured")
    ap.add_argument("--seconds", type=int, default=12)
    ap.add_argument("--mode", default="half", choices=["nosink", "full", "half"])
    ap.add_argument("--rounds", type=int, default=9)
    ap.add_argument("--work", default="/tmp/kq-engine-side")
    args = ap.parse_args()

    media, frames = make_media(args.work, args.seconds)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    plays = {"a": [], "b": []}
    ratios = []
    all_ratios = []  # every round, good plays or not (a loaded machine loses pictures)
    for r in range(args.rounds):
        order = ("a", "b") if r % 2 == 0 else ("b", "a")
        got = {}
        for which in order:
            got[which] = play(getattr(args, which), media, args.mode, frames, env)
            plays[which].append(got[which])
        line = " ".join(f"{w}: {got[w]['cpu']:.2f} s (main {got[w]['main_cpu']:.3f}, view {got[w]['view_cpu']:.3f})"
                        f"{'' if got[w]['ok'] else ' lost pictures'}" for w in "ab")
        all_ratios.append(got["b"]["cpu"] / got["a"]["cpu"])
        line += f"  b/a {all_ratios[-1]:.3f}"
        if got["a"]["ok"] and got["b"]["ok"]:
            ratios.append(all_ratios[-1])
        print(f"round {r + 1}: {line}", flush=True)

    def med(which, key, every=False):
        values = [p[key] for p in plays[which] if p["ok"] or every]
        return statistics.median(values) if values else float("nan")

    print()
    print(f"{args.seconds} s of 720p30, mode {args.mode}, {args.rounds} rounds; medians of the good plays")
    print()
    print("| build | CPU | main thread | of it drawing the view | peak memory | good plays |")
    print("| --- | --- | --- | --- | --- | --- |")
    for which in "ab":
        good = sum(p["ok"] for p in plays[which])
        print(f"| {which}: {getattr(args, which)} | {med(which, 'cpu'):.3f} s | {med(which, 'main_cpu'):.3f} s | "
              f"{med(which, 'view_cpu'):.3f} s | {med(which, 'peak_mb'):.1f} MB | {good} of {args.rounds} |")
    print()
    print("All plays (those that lost pictures too):")
    print()
    print("| build | CPU | main thread | of it drawing the view |")
    print("| --- | --- | --- | --- |")
    for which in "ab":
        print(f"| {which} | {med(which, 'cpu', True):.3f} s | {med(which, 'main_cpu', True):.3f} s | "
              f"{med(which, 'view_cpu', True):.3f} s |")
    print()
    print(f"b / a, every round: median {statistics.median(all_ratios):.3f} "
          f"(rounds: {' '.join(f'{x:.3f}' for x in all_ratios)})")
    if ratios:
        print()
        print(f"b / a, median of the rounds: {statistics.median(ratios):.3f} "
              f"(rounds: {' '.join(f'{x:.3f}' for x in ratios)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
