#!/usr/bin/env python3
"""Side-by-side benchmark of the media engine, ffplay, VLC (through libvlc)
and the decode floor (ffmpeg decoding on one thread to a null output), on the
same local file made with the ffmpeg program.

    bench/engine/run_bench.py [--build BUILD_DIR] [--work DIR] [--runs N] [--seconds S]

Measures, per player: time from the play call to the first picture on
screen (median of N runs; ffplay, a program without a play call, from its
launch), CPU time (user + system) for S seconds of 720p30
playback with the picture drawn, and peak resident memory. The engine plays
into the player's view, drawn by the platform's renderer on the main thread
as the window draws it (the screen redrawn for every new picture), once in
a full-screen view (the screen turned to landscape, 1334 x 750 pixels) and
once in the half-screen player's view (375 x 211 points, 750 x 422 pixels);
VLC converts every picture to 32-bit RGB in memory at its own size; ffplay
draws into an X server (Xvfb when there is no display), whose CPU time is
added to ffplay's. Audio goes to each player's dummy output. Prints a
Markdown table.

Every measured program (and the Xvfb server) runs at nice -15 when the
script runs as root, so that other work on a shared machine disturbs the
comparison less; all players get the same treatment.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def make_media(work):
    path = os.path.join(work, "bench720p30.mp4")
    if not os.path.exists(path):
        subprocess.run(
            ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
             "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30",
             "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
             "-t", "35", "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "high",
             "-b:v", "4M", "-g", "60", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-shortest", "-movflags", "+faststart", path],
            check=True)
    return path


def proc_cpu(pid):
    """CPU seconds (user + system) of a running process, from /proc."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks
    except OSError:
        return 0.0


NICE = ["nice", "-n", "-15"] if os.geteuid() == 0 else []


def run(cmd, env, first_marker, xserver_pid=None, timeout=120, stop_at_first=False):
    """Runs one player; returns (first picture seconds after launch or None,
    cpu seconds, peak rss MB)."""
    x_before = proc_cpu(xserver_pid) if xserver_pid else 0.0
    t0 = time.monotonic()
    p = subprocess.Popen(NICE + cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL, text=True, errors="replace", bufsize=1)
    first = None
    play = t0  # programs without a play call: from their launch
    deadline = t0 + timeout
    for line in p.stdout:
        if line.startswith("play "):
            play = float(line.split()[1])
        if first is None:
            if first_marker == "first_picture" and line.startswith("first_picture"):
                first = float(line.split()[1]) - play
            elif first_marker == "showinfo" and "Parsed_showinfo" in line and " n:" in line:
                first = time.monotonic() - t0
        if (first is not None and stop_at_first) or time.monotonic() > deadline:
            p.kill()
            break
    _, _, ru = os.wait4(p.pid, 0)
    cpu = ru.ru_utime + ru.ru_stime
    if xserver_pid:
        cpu += proc_cpu(xserver_pid) - x_before
    return first, cpu, ru.ru_maxrss / 1024.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--work", default="/tmp/kq-bench-engine")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=30.0)
    ap.add_argument("--cpu-runs", type=int, default=3,
                    help="playbacks per player for CPU and memory (median; players interleaved)")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    media = make_media(args.work)
    bench = os.path.join(args.build, "bench", "engine")
    engine = os.path.join(bench, "engine_bench")
    vlc = os.path.join(bench, "vlc_bench")
    if not os.path.exists(engine):
        sys.exit(f"build {engine} first (cmake --build {args.build} --target engine_bench vlc_bench)")

    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    xvfb = None
    if not env.get("DISPLAY"):
        xvfb = subprocess.Popen(NICE + ["Xvfb", ":93", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env["DISPLAY"] = ":93"
        time.sleep(1.0)

    secs = str(args.seconds)
    players = [
        ("engine, full-screen view", lambda s: [engine, media, s], "first_picture", None),
        ("engine, half-screen view", lambda s: [engine, media, s, "--view", "375x211"], "first_picture", None),
        ("ffplay", lambda s: ["ffplay", "-hide_banner", "-loglevel", "info", "-autoexit", "-sync", "video",
                              "-t", s, media], "showinfo", xvfb.pid if xvfb else None),
    ]
    if os.path.exists(vlc):
        players.append(("VLC (libvlc)", lambda s: [vlc, media, s], "first_picture", None))

    firsts = {name: [] for name, _, _, _ in players}
    for _ in range(args.runs):
        for name, make_cmd, marker, _ in players:
            cmd = make_cmd("0")
            if name == "ffplay":
                cmd = cmd[:-1] + ["-vf", "showinfo", media]
            first, _, _ = run(cmd, env, marker, timeout=30, stop_at_first=True)
            if first is not None:
                firsts[name].append(first)

    floor_name = "decode floor (ffmpeg, 1 thread)"
    cpus = {name: [] for name, _, _, _ in players}
    cpus[floor_name] = []
    rsss = {name: [] for name in cpus}
    for _ in range(args.cpu_runs):
        for name, make_cmd, marker, xpid in players:
            _, cpu, rss = run(make_cmd(secs), env, marker, xserver_pid=xpid, timeout=args.seconds + 60)
            cpus[name].append(cpu)
            rsss[name].append(rss)
        floor = subprocess.Popen(NICE + ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-threads", "1",
                                  "-i", media, "-t", secs, "-f", "null", "-"], stdin=subprocess.DEVNULL)
        _, _, ru = os.wait4(floor.pid, 0)
        cpus[floor_name].append(ru.ru_utime + ru.ru_stime)
        rsss[floor_name].append(ru.ru_maxrss / 1024.0)

    results = {}
    for name in cpus:
        f = firsts.get(name)
        results[name] = (statistics.median(f) if f else None, statistics.median(cpus[name]), max(rsss[name]))
    if xvfb:
        xvfb.terminate()
        xvfb.wait()

    def fmt(v, unit):
        return "-" if v is None else f"{v:.2f} {unit}" if unit == "s" else f"{v:.1f} {unit}"

    load = os.getloadavg()
    print(f"File: 1280x720 30 fps H.264 High 4 Mbit/s + AAC stereo 48 kHz, {args.seconds:.0f} s played; "
          f"{os.cpu_count()} CPUs, load average {load[0]:.1f} at the end. First picture: median of {args.runs}; "
          f"CPU time: median of {args.cpu_runs}; peak memory: the largest.\n")
    print("| player | first picture | CPU time | peak memory |")
    print("| --- | --- | --- | --- |")
    for name, (first, cpu, rss) in results.items():
        print(f"| {name} | {fmt(first, 's')} | {fmt(cpu, 's')} | {fmt(rss, 'MB')} |")

    print()
    f = results[floor_name]
    for name in ("engine, full-screen view", "engine, half-screen view"):
        e = results[name]
        peers = [r[0] for n, r in results.items() if n in ("ffplay", "VLC (libvlc)") and r[0]]
        print(f"{name}:")
        if peers and e[0]:
            print(f"- first picture: {e[0] / min(peers):.2f} x the faster peer (goal at most 0.8)")
        if "VLC (libvlc)" in results:
            v = results["VLC (libvlc)"]
            print(f"- CPU: {e[1] / v[1]:.2f} x VLC (goal at most 0.9)")
            print(f"- peak memory: {e[2] / v[2]:.2f} x VLC (goal at most 0.8)")
        print(f"- CPU: {e[1] / f[1]:.2f} x the decode floor (goal at most 1.5)")
    print()
    print("CPU time of each run, in order: " + "; ".join(
        f"{name} " + ", ".join(f"{c:.2f}" for c in cpus[name]) for name in cpus))


if __name__ == "__main__":
    main()
