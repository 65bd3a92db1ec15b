#!/usr/bin/env python3
"""The media engine against VLC, ffplay and the decode floor, on the same
local file (1280x720 30 fps H.264 + AAC, 30 s, made with the ffmpeg program),
each peer on the same work, in interleaved rounds.

    bench/engine/run_bench.py [--build BUILD_DIR] [--work DIR] [--rounds 5] [--user NAME]

Each round runs, in an order turned by one place from round to round:
- the floor: `ffmpeg -threads 1 -i FILE -f null -` (decoding on one thread,
  as fast as it goes);
- the engine with no picture sink (engine_bench --mode nosink: decodes and
  keeps time) and VLC with dummy video and audio outputs (vlc_bench: libvlc
  with `--vout=dummy --aout=dummy`, as `cvlc` runs, under an unprivileged
  user);
- the engine drawing into the player's view at full screen (1334 x 750
  pixels) and at half screen (750 x 422), the frames drawn by the program's
  window in its headless form, and ffplay in a window of the same size on
  SDL's dummy video and audio drivers (it decodes, converts, scales and
  draws into the window's software renderer without a display); the
  engine's figure adds, for every frame it drew, the window's upload
  measured on its own (below);
- first picture: the engine at full screen, VLC (its "vmem" output, whose
  callback tells when a picture is shown) and ffplay, each stopped at its
  first picture;
- the window's upload on its own (engine_bench --upload: the program's
  window drawing the player's view with SDL's software renderer on the dummy
  driver, less the same frames drawn headless, a picture at a time).

Every play is checked: the engine's and VLC's own counts (pictures decoded,
shown, dropped late, the engine's start-up skip named and counted), the
engine's pictures handed to the view and drawn (each by its date), ffplay's
pictures through its filter graph and dropped; a play that loses a picture
fails and is left out of the figures. ffplay and VLC drop their first
pictures at start by default (shown late while their audio clock starts):
they run with late-dropping off (ffplay -noframedrop; VLC
--no-drop-late-frames --no-skip-frames --no-avcodec-hurry-up) so that they
show every picture, as the engine does.

CPU time is user + system of the whole process (all its threads, from the
kernel's accounting at its exit), peak memory its largest resident set.
Programs run at nice -15 when the script runs as root, all alike. Prints
Markdown; the raw figures go to WORK/results.json.
"""

import argparse
import json
import os
import pwd
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FULL = (1334, 750)
HALF = (750, 422)


def make_media(work):
    path = os.path.join(work, "bench720p30.mp4")
    if not os.path.exists(path):
        subprocess.run(
            ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
             "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30",
             "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
             "-t", "30", "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "high",
             "-b:v", "4M", "-g", "60", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-shortest", "-movflags", "+faststart", path],
            check=True)
    os.chmod(path, 0o644)
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                          "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return path, int(out.strip().split(",")[0])


NICE = ["nice", "-n", "-15"] if os.geteuid() == 0 else []


def as_user_prefix(user):
    """Runs a program as `user` (VLC refuses root, and is run as a user)."""
    if os.geteuid() != 0:
        return []
    pw = pwd.getpwnam(user)
    if shutil.which("setpriv"):
        return ["setpriv", f"--reuid={pw.pw_uid}", f"--regid={pw.pw_gid}", "--clear-groups", "--"]
    return ["runuser", "-u", user, "--"]


def run(cmd, env, stop_at=None, timeout=180):
    """Runs one program; returns a dict with cpu, rss (MB), the lines it
    printed, launch time and, with `stop_at` (a function of a line), the
    time that line came (the program is then killed)."""
    load = os.getloadavg()[0]
    t0 = time.monotonic()
    p = subprocess.Popen(NICE + cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL, text=True, errors="replace", bufsize=1)
    lines = []
    seen = None
    deadline = t0 + timeout
    for line in p.stdout:  # universal newlines: ffplay's status lines end in \r
        lines.append(line.rstrip("\n"))
        if stop_at and seen is None and stop_at(line):
            seen = time.monotonic()
            if cmd[0] == "ffplay":
                p.kill()
        if time.monotonic() > deadline:
            p.kill()
            lines.append("KILLED: time-out")
            break
    _, status, ru = os.wait4(p.pid, 0)
    return {"cpu": ru.ru_utime + ru.ru_stime, "rss": ru.ru_maxrss / 1024.0, "lines": lines,
            "launch": t0, "seen": seen, "status": status, "load": load}


def fields(line):
    return dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)


def stamp(lines, word):
    for line in lines:
        if line.startswith(word + " "):
            return float(line.split()[1])
    return None


def check_tool(r, frames):
    """The engine's and VLC's result line."""
    res = [line for line in r["lines"] if line.startswith("result ")]
    if not res:
        tail = " | ".join(r["lines"][-3:])
        return False, f"no result (exit {r['status']}): {tail}", {}
    f = fields(res[-1])
    why = res[-1].split("why=", 1)[1] if "why=" in res[-1] else "-"
    missed = [line for line in r["lines"] if line.startswith("missed picture")]
    if missed:
        why += f" (the first: {missed[0]})"
    return f.get("ok") == "1", why, f


def check_ffplay(r, frames):
    numbers = [int(m.group(1)) for line in r["lines"] for m in [re.search(r"\] frame:(\d+)\s", line)] if m]
    drops = [int(m.group(1)) for line in r["lines"] for m in [re.search(r"fd=\s*(\d+)", line)] if m]
    through = (max(numbers) + 1) if numbers else 0
    dropped = drops[-1] if drops else 0
    f = {"delivered": str(through), "late": str(dropped), "drawn": str(through - dropped)}
    if through != frames:
        return False, f"{through} of {frames} pictures through the filters", f
    if dropped:
        return False, f"{dropped} pictures dropped", f
    return True, "-", f


def check_floor(r, frames):
    counts = [int(m.group(1)) for line in r["lines"] for m in [re.search(r"frame=\s*(\d+)", line)] if m]
    n = counts[-1] if counts else 0
    return n == frames, "-" if n == frames else f"decoded {n} of {frames}", {"decoded": str(n)}


def median(v):
    return statistics.median(v) if v else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--work", default="/tmp/kq-bench-engine")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--user", default="nobody", help="unprivileged user VLC runs as (when run as root)")
    ap.add_argument("--report", help="print the figures of an earlier run's results.json")
    ap.add_argument("--firsts", action="store_true",
                    help="only the first pictures: the engine with the libraries opened by its first play, and "
                    "with them opened as its screen appears (play at once, and 0.3 s later), VLC and ffplay")
    ap.add_argument("--only", help="comma-separated runs to make (e.g. floor,engine_full,engine_half,"
                    "ffplay_full,ffplay_half); first pictures only with engine_full, the upload with engine_*")
    args = ap.parse_args()
    if args.report:
        with open(args.report) as f:
            report(json.load(f))
        return
    if args.rounds < 5:
        sys.exit("at least 5 rounds")
    os.makedirs(args.work, exist_ok=True)
    os.chmod(args.work, 0o755)
    media, frames = make_media(args.work)

    bench = os.path.join(args.build, "bench", "engine")
    engine = os.path.join(bench, "engine_bench")
    if not os.path.exists(engine):
        sys.exit(f"build {engine} first (cmake --build {args.build} --target engine_bench vlc_bench)")
    # The unprivileged user reads its program and the file from the work folder.
    vlc = None
    if os.path.exists(os.path.join(bench, "vlc_bench")):
        vlc = os.path.join(args.work, "vlc_bench")
        shutil.copy(os.path.join(bench, "vlc_bench"), vlc)
        os.chmod(vlc, 0o755)
    for tool in ("ffmpeg", "ffplay"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing (scripts/setup installs it)")

    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    base["SDL_AUDIODRIVER"] = "dummy"
    sdl = dict(base, SDL_VIDEODRIVER="dummy")
    vlc_env = dict(base)
    user = as_user_prefix(args.user)
    if user:
        home = os.path.join(args.work, "vlc-home")
        os.makedirs(home, exist_ok=True)
        pw = pwd.getpwnam(args.user)
        os.chown(home, pw.pw_uid, pw.pw_gid)
        vlc_env["HOME"] = home

    n = str(frames)
    ffplay_filters = "metadata=mode=add:key=kq:value=1,metadata=mode=print"

    def ffplay(size):
        return ["ffplay", "-hide_banner", "-autoexit", "-noframedrop", "-x", str(size[0]), "-y", str(size[1]),
                "-vf", ffplay_filters, media]

    players = [
        ("floor", "decode floor (ffmpeg -threads 1, null output)",
         ["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-stats", "-threads", "1", "-i", media,
          "-f", "null", "-"], base, check_floor),
        ("engine_nosink", "engine, no picture sink", [engine, media, "--mode", "nosink", "--frames", n], base,
         check_tool),
        ("engine_full", "engine drawing, full screen (1334 x 750)", [engine, media, "--mode", "full", "--frames", n],
         sdl, check_tool),
        ("engine_half", "engine drawing, half screen (750 x 422)", [engine, media, "--mode", "half", "--frames", n],
         sdl, check_tool),
        ("ffplay_full", "ffplay, 1334 x 750 window (SDL dummy drivers)", ffplay(FULL), sdl, check_ffplay),
        ("ffplay_half", "ffplay, 750 x 422 window (SDL dummy drivers)", ffplay(HALF), sdl, check_ffplay),
    ]
    if vlc:
        players.append(("vlc", "VLC, pictures to memory unconverted (every picture counted), dummy audio",
                        user + [vlc, media, "--frames", n], vlc_env, check_tool))
        players.append(("vlc_dummy", "VLC, dummy outputs (as `cvlc --vout=dummy --aout=dummy`)",
                        user + [vlc, media, "--dummy", "--frames", n], vlc_env, check_tool))
    firsts = [
        ("engine_full", [engine, media, "--mode", "full", "--first"], sdl,
         lambda line: line.startswith("first_picture ")),
        ("ffplay_full", ffplay(FULL), sdl, lambda line: "] frame:0 " in line),
    ]
    if vlc:
        firsts.append(("vlc", user + [vlc, media, "--first"], vlc_env, lambda line: line.startswith("first_picture ")))

    if args.firsts:
        # The player's screen opens the media libraries as it appears; its
        # play call comes at once, or when its presentation (0.3 s) ends.
        firsts[1:1] = [
            ("engine_full_appear", [engine, media, "--mode", "full", "--first", "--appear", "0"], sdl,
             lambda line: line.startswith("first_picture ")),
            ("engine_full_appear_late", [engine, media, "--mode", "full", "--first", "--appear", "0.3"], sdl,
             lambda line: line.startswith("first_picture ")),
            ("engine_full_rows", [engine, media, "--mode", "full", "--first", "--rows-shown", "1"], sdl,
             lambda line: line.startswith("first_picture ")),
        ]
        players = []
    if args.only:
        keep = set(args.only.split(","))
        players = [p for p in players if p[0] in keep]
        firsts = [f for f in firsts if f[0] in keep]
    runs = {key: [] for key, *_ in players}
    first_runs = {key: [] for key, *_ in firsts}
    uploads = {"full": [], "half": []}
    loads = []
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    for rnd in range(args.rounds):
        k = rnd % len(players) if players else 0
        order = players[k:] + players[:k]
        for key, _, cmd, env, check in order:
            r = run(cmd, env)
            ok, why, f = check(r, frames)
            entry = {"round": rnd, "cpu": r["cpu"], "rss": r["rss"], "ok": ok, "why": why, "counts": f,
                     "load": r["load"]}
            runs[key].append(entry)
            loads.append(r["load"])
            print(f"round {rnd + 1} {key}: cpu {r['cpu']:.2f} s, rss {r['rss']:.1f} MB, "
                  f"{'ok' if ok else 'FAILED: ' + why} (load {r['load']:.1f})", file=sys.stderr, flush=True)
        k = rnd % len(firsts)
        for key, cmd, env, marker in firsts[k:] + firsts[:k]:
            r = run(cmd, env, stop_at=marker, timeout=60)
            seen = stamp(r["lines"], "first_picture")
            play = stamp(r["lines"], "play")
            appear = stamp(r["lines"], "appear")
            launch = (seen - r["launch"]) if seen else ((r["seen"] - r["launch"]) if r["seen"] else None)
            from_play = (seen - play) if seen and play else None
            first_runs[key].append({"round": rnd, "launch": launch, "play": from_play,
                                    "appear": (seen - appear) if seen and appear else None, "load": r["load"]})
            loads.append(r["load"])
        for mode in ("full", "half"):
            if "engine_" + mode not in runs:
                continue
            r = run([engine, "--upload", mode], sdl, timeout=120)
            line = next((x for x in r["lines"] if x.startswith("upload ")), None)
            if line:
                uploads[mode].append({k2: float(v) for k2, v in fields(line).items() if k2 != "mode"})

    data = {"started": started, "rounds": args.rounds, "frames": frames, "runs": runs, "first": first_runs,
            "uploads": uploads, "loads": loads}
    with open(os.path.join(args.work, "results.json"), "w") as f:
        json.dump(data, f, indent=1)
    report(data)


LABELS = [
    ("floor", "decode floor (ffmpeg -threads 1, null output)"),
    ("engine_nosink", "engine, no picture sink"),
    ("engine_full", "engine drawing, full screen (1334 x 750)"),
    ("engine_full_win", "engine drawing with the window's upload, full screen (1334 x 750)"),
    ("engine_half", "engine drawing, half screen (750 x 422)"),
    ("engine_half_win", "engine drawing with the window's upload, half screen (750 x 422)"),
    ("ffplay_full", "ffplay, 1334 x 750 window (SDL dummy drivers)"),
    ("ffplay_half", "ffplay, 750 x 422 window (SDL dummy drivers)"),
    ("vlc", "VLC, pictures to memory unconverted (every picture counted), dummy audio"),
    ("vlc_dummy", "VLC, dummy outputs (as `cvlc --vout=dummy --aout=dummy`)"),
]


FIRST_LABELS = [
    ("engine_full", "engine at full screen, the media libraries opened by its first play"),
    ("engine_full_appear", "engine at full screen, the libraries opened as its screen appears, the play at once"),
    ("engine_full_appear_late", "engine at full screen, the libraries opened as its screen appears, the play 0.3 s "
     "later (at the end of its presentation)"),
    ("engine_full_rows", "engine at full screen, the libraries opened once the first rows were drawn, its screen "
     "appearing 1 s later (a tap on a row), the play at once"),
    ("vlc", "VLC, pictures to memory"),
    ("ffplay_full", "ffplay, 1334 x 750"),
]


def report_firsts(data):
    """Prints the first pictures of a --firsts run (Markdown)."""
    first, loads = data["first"], data["loads"]
    fp = {key: {w: median([e[w] for e in v if e.get(w) is not None]) for w in ("launch", "play", "appear")}
          for key, v in first.items()}

    def fmt(v):
        return "-" if v is None else f"{v:.3f} s"

    print(f"Started {data['started']}, {data.get('rounds', 5)} rounds, the runs' order turned each round; "
          f"{os.cpu_count()} CPUs; load average (1 min) {min(loads):.1f} to {max(loads):.1f}, median "
          f"{statistics.median(loads):.1f}. Medians.\n")
    print("| run | first picture from launch | from the play call | from the screen's appearance |")
    print("| --- | --- | --- | --- |")
    for key, label in FIRST_LABELS:
        if key in fp:
            f = fp[key]
            print(f"| {label} | {fmt(f['launch'])} | {fmt(f['play'])} | {fmt(f['appear'])} |")
    print()
    peers = {k: fp[k] for k in ("vlc", "ffplay_full") if k in fp}
    if not peers:
        return
    faster = min(peers, key=lambda k: peers[k]["launch"] or 1e9)
    print(f"| engine / the faster peer ({faster}) | from launch | from the play call (VLC's) | goal |")
    print("| --- | --- | --- | --- |")
    for key, label in FIRST_LABELS[:4]:
        if key not in fp:
            continue
        e = fp[key]
        a = e["launch"] / peers[faster]["launch"] if e["launch"] and peers[faster]["launch"] else None
        vp = fp.get("vlc", {}).get("play")
        b = e["play"] / vp if e["play"] and vp else None
        print(f"| {label} | {'-' if a is None else f'{a:.2f} x'} | {'-' if b is None else f'{b:.2f} x'} "
              f"| at most 0.5 |")


def report(data):
    """Prints the figures of a benchmark's results (Markdown)."""
    if not data["runs"]:
        report_firsts(data)
        return
    runs, frames, loads = data["runs"], data["frames"], data["loads"]
    up = {mode: {k: median([u[k] for u in v]) for k in ("window_ms", "headless_ms", "upload_ms")} if v else {}
          for mode, v in data["uploads"].items()}
    # The engine's plays draw the window's frames headless; each frame's
    # upload to the window (median of the rounds) is added to the play.
    for key, mode in (("engine_full", "full"), ("engine_half", "half")):
        if up.get(mode) and key in runs:
            per = up[mode]["upload_ms"] / 1000.0
            runs[key + "_win"] = [dict(e, cpu=e["cpu"] + int(e["counts"].get("draws", 0)) * per)
                                  for e in runs[key]]
    rows = [(k, label) for k, label in LABELS if k in runs]
    summary = {}
    for key, label in rows:
        good = [e for e in runs[key] if e["ok"]]
        summary[key] = {
            "label": label,
            "cpu": median([e["cpu"] for e in good]),
            "cpu_all": median([e["cpu"] for e in runs[key]]),
            "rss": median([e["rss"] for e in good] or [e["rss"] for e in runs[key]]),
            "ok": len(good),
            "runs": len(runs[key]),
            "failures": [f"round {e['round'] + 1}: {e['why']}" for e in runs[key] if not e["ok"]],
            "counts": good[-1]["counts"] if good else (runs[key][-1]["counts"] if runs[key] else {}),
        }
    fp = {key: {"launch": median([e["launch"] for e in v if e["launch"] is not None]),
                "play": median([e["play"] for e in v if e["play"] is not None])} for key, v in data["first"].items()}

    def fmt(v, unit, digits=2):
        return "-" if v is None else f"{v:.{digits}f} {unit}"

    def shown(key):
        c = summary[key]["counts"]
        if key == "floor":
            return f"{c.get('decoded', '?')} decoded"
        if key.startswith("ffplay"):
            return f"{c.get('delivered', '?')} / {c.get('drawn', '?')}"
        if key == "vlc":
            return f"{c.get('shown', '?')} shown, {c.get('late', '?')} late"
        if key == "vlc_dummy":
            return f"{c.get('late', '?')} late ({c.get('shown', '?')} shown by VLC's count, which misses the last queued)"
        if key.endswith("_win"):
            return f"{c.get('draws', '?')} frames uploaded"
        skip = c.get("skipped", "?")
        if key == "engine_nosink":
            return f"{c.get('shown', '?')} shown + {skip} start-up skip"
        return f"{c.get('delivered', '?')} / {c.get('drawn', '?')} + {skip} start-up skip"

    lo, hi = (min(loads), max(loads)) if loads else (0, 0)
    print(f"Started {data['started']}, {data.get('rounds', 5)} rounds; file: 1280x720 30 fps H.264 High 4 Mbit/s + AAC "
          f"stereo 48 kHz, {frames} pictures ({frames / 30:.0f} s); {os.cpu_count()} CPUs; load average (1 min) "
          f"{lo:.1f} to {hi:.1f}, median {statistics.median(loads):.1f}. Figures: medians of the plays that lost no "
          "picture; \"all plays\" also takes those that did (not counted for the goals).\n")
    print("| run | CPU time (user + system) | CPU, all plays | peak memory | first picture (from launch / from the "
          "play call) | pictures | plays counted |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    for key, label in rows:
        s = summary[key]
        f = fp.get(key, {})
        first = "-" if not f else f"{fmt(f.get('launch'), 's', 3)} / {fmt(f.get('play'), 's', 3)}"
        print(f"| {label} | {fmt(s['cpu'], 's')} | {fmt(s['cpu_all'], 's')} | {fmt(s['rss'], 'MB', 1)} | {first} "
              f"| {shown(key)} | {s['ok']} of {s['runs']} |")
    for mode, size in (("full", FULL), ("half", HALF)):
        u = up.get(mode) or {}
        if u:
            print(f"| window upload, {mode} screen ({size[0]} x {size[1]}): the SDL software renderer's, added "
                  f"above | {u['upload_ms'] * frames / 1000:.2f} s for {frames} pictures "
                  f"({u['upload_ms']:.3f} ms a picture; window frame {u['window_ms']:.3f} ms, headless "
                  f"{u['headless_ms']:.3f} ms) | - | - | - | - | - |")
    print()

    def paired(a, peers, all_plays=False):
        """Ratios of the engine's play to its peer's in the same round (the
        cheaper of several peers), over the rounds where both were good (or
        all rounds): (median, lowest, highest, rounds)."""
        ra = {e["round"]: e["cpu"] for e in runs.get(a, []) if e["ok"] or all_plays}
        v = []
        for r, cpu in ra.items():
            peer = [e["cpu"] for k in peers for e in runs.get(k, []) if (e["ok"] or all_plays) and e["round"] == r]
            if peer:
                v.append(cpu / min(peer))
        return (statistics.median(v), min(v), max(v), len(v)) if v else (None, None, None, 0)

    def spread(p):
        return "-" if p[0] is None else f"{p[1]:.2f} to {p[2]:.2f} ({p[3]} rounds)"

    goals = []
    cpu_goals = [("engine_half_win", ["ffplay_half"], 0.8, "engine at half screen / ffplay at half screen"),
                 ("engine_half_win", ["floor"], 1.3, "engine at half screen / the floor"),
                 ("engine_full_win", ["ffplay_full"], 0.9, "engine at full screen / ffplay at full screen"),
                 ("engine_full_win", ["floor"], 1.5, "engine at full screen / the floor")]
    if "vlc" in runs:
        cpu_goals.insert(0, ("engine_nosink", ["vlc", "vlc_dummy"], 0.85,
                             "engine with no sink / VLC (the cheaper of its two outputs in the round)"))
    for key, peer, goal, name in cpu_goals:
        if key in runs:
            p, q = paired(key, peer), paired(key, peer, True)
            goals.append((f"CPU: {name}", p[0], goal, spread(p), q[0]))
    vlc_rsses = [summary[k]["rss"] for k in ("vlc", "vlc_dummy") if k in summary and summary[k]["rss"]]
    if vlc_rsses:
        vlc_rss = min(vlc_rsses)
        for key in ("engine_nosink", "engine_half", "engine_full"):
            if key not in summary:
                continue
            a = summary[key]["rss"]
            goals.append((f"peak memory: {summary[key]['label']} / VLC (the smaller)", a / vlc_rss if a else None,
                          0.8 if key == "engine_nosink" else None, "-", None))
    e = fp.get("engine_full", {})
    peers = [fp[k]["launch"] for k in ("vlc", "ffplay_full") if k in fp and fp[k]["launch"]]
    if e.get("launch") and peers:
        goals.append(("first picture from launch: engine at full screen / the faster peer", e["launch"] / min(peers),
                      0.5, "-", None))
    if e.get("play") and fp.get("vlc", {}).get("play"):
        goals.append(("first picture from the play call: engine at full screen / VLC", e["play"] / fp["vlc"]["play"],
                      0.5, "-", None))
    print("| measure | ratio (median of the rounds) | goal | per round | | all plays |")
    print("| --- | --- | --- | --- | --- | --- |")
    for name, r, goal, spr, r_all in goals:
        verdict = "" if goal is None or r is None else ("met" if r <= goal else "not met")
        print(f"| {name} | {fmt(r, 'x')} | {'-' if goal is None else f'at most {goal}'} | {spr} | {verdict} "
              f"| {fmt(r_all, 'x')} |")
    print()
    for key, _ in rows:
        if summary[key]["failures"] and not key.endswith("_win"):
            print(f"- {summary[key]['label']}: failed plays (not counted): " + "; ".join(summary[key]["failures"]))
    print("- CPU time of each play, by round: " + "; ".join(
        f"{key} " + ", ".join(f"{e['cpu']:.2f}{'' if e['ok'] else '*'}" for e in runs[key]) for key, _ in rows)
          + " (* failed)")
    for key in ("engine_full", "engine_half"):
        plays = [x for x in runs.get(key, []) if x["counts"].get("main_cpu")]
        if plays:
            v = median([float(x["counts"].get("view_cpu", 0)) for x in plays])
            m = median([float(x["counts"].get("main_cpu", 0)) for x in plays])
            print(f"- {summary[key]['label']}: main thread {m:.2f} s, of which drawing the view tree {v:.2f} s "
                  "(medians of all plays)")


if __name__ == "__main__":
    main()
