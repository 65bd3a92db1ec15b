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
    args = ap.parse_args()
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

    runs = {key: [] for key, *_ in players}
    first_runs = {key: [] for key, *_ in firsts}
    uploads = {"full": [], "half": []}
    loads = []
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    for rnd in range(args.rounds):
        k = rnd % len(players)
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
        for key, cmd, env, marker in firsts:
            r = run(cmd, env, stop_at=marker, timeout=60)
            seen = stamp(r["lines"], "first_picture")
            play = stamp(r["lines"], "play")
            launch = (seen - r["launch"]) if seen else ((r["seen"] - r["launch"]) if r["seen"] else None)
            from_play = (seen - play) if seen and play else None
            first_runs[key].append({"round": rnd, "launch": launch, "play": from_play})
        for mode in ("full", "half"):
            r = run([engine, "--upload", mode], sdl, timeout=120)
            line = next((x for x in r["lines"] if x.startswith("upload ")), None)
            if line:
                uploads[mode].append({k2: float(v) for k2, v in fields(line).items() if k2 != "mode"})

    # ------------------------------------------------------------- figures
    up = {mode: {k2: median([u[k2] for u in v]) for k2 in ("window_ms", "headless_ms", "upload_ms")} if v else {}
          for mode, v in uploads.items()}
    # The engine's plays draw the window's frames headless; each frame's
    # upload to the window (median of the rounds) is added to the play.
    rows = list(players)
    for key, mode in (("engine_full", "full"), ("engine_half", "half")):
        if not up.get(mode):
            continue
        per = up[mode]["upload_ms"] / 1000.0
        runs[key + "_win"] = [dict(e, cpu=e["cpu"] + int(e["counts"].get("draws", 0)) * per) for e in runs[key]]
        label = next(lab for k, lab, *_ in players if k == key)
        at = next(i for i, p in enumerate(rows) if p[0] == key)
        rows.insert(at + 1, (key + "_win", label.replace("engine drawing", "engine drawing with the window's upload"),
                             None, None, None))
    summary = {}
    for key, label, *_ in rows:
        good = [e for e in runs[key] if e["ok"]]
        summary[key] = {
            "label": label,
            "cpu": median([e["cpu"] for e in good]),
            "rss": median([e["rss"] for e in good]),
            "ok": len(good),
            "runs": len(runs[key]),
            "failures": [f"round {e['round'] + 1}: {e['why']}" for e in runs[key] if not e["ok"]],
            "counts": good[-1]["counts"] if good else (runs[key][-1]["counts"] if runs[key] else {}),
        }
    fp = {key: {"launch": median([e["launch"] for e in v if e["launch"] is not None]),
                "play": median([e["play"] for e in v if e["play"] is not None])} for key, v in first_runs.items()}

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
    print(f"Started {started}, {args.rounds} rounds; file: 1280x720 30 fps H.264 High 4 Mbit/s + AAC stereo "
          f"48 kHz, {frames} pictures (30 s); {os.cpu_count()} CPUs; load average (1 min) {lo:.1f} to {hi:.1f}, "
          f"median {statistics.median(loads):.1f}. CPU and memory: medians of the rounds whose play lost nothing.\n")
    print("| run | CPU time (user + system) | peak memory | first picture (from launch / from the play call) "
          "| pictures | plays counted |")
    print("| --- | --- | --- | --- | --- | --- |")
    for key, label, *_ in rows:
        s = summary[key]
        f = fp.get(key, {})
        first = "-" if not f else f"{fmt(f.get('launch'), 's', 3)} / {fmt(f.get('play'), 's', 3)}"
        print(f"| {label} | {fmt(s['cpu'], 's')} | {fmt(s['rss'], 'MB', 1)} | {first} | {shown(key)} "
              f"| {s['ok']} of {s['runs']} |")
    for mode, size in (("full", FULL), ("half", HALF)):
        u = up.get(mode) or {}
        if u:
            print(f"| window upload, {mode} screen ({size[0]} x {size[1]}): the SDL software renderer's, added "
                  f"above | {u['upload_ms'] * frames / 1000:.2f} s for {frames} pictures "
                  f"({u['upload_ms']:.3f} ms a picture; window frame {u['window_ms']:.3f} ms, headless "
                  f"{u['headless_ms']:.3f} ms) | - | - | - | - |")
    print()

    if vlc:
        # The cheaper of VLC's two outputs is the peer (the stricter test).
        cheaper = min(("vlc", "vlc_dummy"), key=lambda k: summary[k]["cpu"] or float("inf"))
        summary["vlc_peer"] = dict(summary[cheaper], label=summary[cheaper]["label"])
        runs["vlc_peer"] = runs[cheaper]
        cheaper = min(("vlc", "vlc_dummy"), key=lambda k: summary[k]["rss"] or float("inf"))
        summary["vlc_peer_rss"] = summary[cheaper]

    def ratio(a, b):
        x, y = summary[a]["cpu"], summary[b]["cpu"]
        return x / y if x and y else None

    def per_round(a, b):
        ra = {e["round"]: e["cpu"] for e in runs[a] if e["ok"]}
        rb = {e["round"]: e["cpu"] for e in runs[b] if e["ok"]}
        v = sorted(ra[r] / rb[r] for r in ra if r in rb)
        return f"{v[0]:.2f} to {v[-1]:.2f}" if v else "-"

    goals = []
    if vlc:
        goals.append((f"CPU: engine with no sink / VLC ({summary['vlc_peer']['label'].split(',')[1].strip()})",
                      ratio("engine_nosink", "vlc_peer"), 0.85, per_round("engine_nosink", "vlc_peer")))
    goals += [
        ("CPU: engine at half screen / ffplay at half screen", ratio("engine_half_win", "ffplay_half"), 0.8,
         per_round("engine_half_win", "ffplay_half")),
        ("CPU: engine at half screen / the floor", ratio("engine_half_win", "floor"), 1.5,
         per_round("engine_half_win", "floor")),
        ("CPU: engine at full screen / ffplay at full screen", ratio("engine_full_win", "ffplay_full"), 0.9,
         per_round("engine_full_win", "ffplay_full")),
        ("CPU: engine at full screen / the floor", ratio("engine_full_win", "floor"), None,
         per_round("engine_full_win", "floor")),
    ]
    if vlc:
        for key in ("engine_nosink", "engine_half", "engine_full"):
            a, b = summary[key]["rss"], summary["vlc_peer_rss"]["rss"]
            goals.append((f"peak memory: {summary[key]['label']} / VLC", a / b if a and b else None,
                          0.8 if key == "engine_nosink" else None, "-"))
    e = fp.get("engine_full", {})
    peers = [fp[k]["launch"] for k in ("vlc", "ffplay_full") if k in fp and fp[k]["launch"]]
    if e.get("launch") and peers:
        goals.append(("first picture from launch: engine / the faster peer", e["launch"] / min(peers), 0.5, "-"))
    if e.get("play") and fp.get("vlc", {}).get("play"):
        goals.append(("first picture from the play call: engine / VLC", e["play"] / fp["vlc"]["play"], 0.5, "-"))
    print("| measure | ratio | goal | per round | |")
    print("| --- | --- | --- | --- | --- |")
    for name, r, goal, spread in goals:
        verdict = "" if goal is None or r is None else ("met" if r <= goal else "not met")
        print(f"| {name} | {fmt(r, 'x')} | {'-' if goal is None else f'at most {goal}'} | {spread} | {verdict} |")
    print()
    for key, *_ in players:
        if summary[key]["failures"]:
            print(f"- {summary[key]['label']}: failed plays (not counted): " + "; ".join(summary[key]["failures"]))
    print("- CPU time of each play, by round: " + "; ".join(
        f"{key} " + ", ".join(f"{e['cpu']:.2f}{'' if e['ok'] else '*'}" for e in runs[key]) for key, *_ in rows)
          + " (* failed)")
    for key in ("engine_full", "engine_half"):
        good = [x for x in runs[key] if x["ok"]]
        if good:
            v = median([float(x["counts"].get("view_cpu", 0)) for x in good])
            m = median([float(x["counts"].get("main_cpu", 0)) for x in good])
            print(f"- {summary[key]['label']}: main thread {m:.2f} s, of which drawing the view tree {v:.2f} s "
                  "(medians)")
    with open(os.path.join(args.work, "results.json"), "w") as f:
        json.dump({"started": started, "frames": frames, "runs": runs, "first": first_runs, "uploads": uploads,
                   "loads": loads}, f, indent=1)


if __name__ == "__main__":
    main()
