#!/usr/bin/env python3
"""Whole-program figures from the real window under Xvfb: CPU per screen, frame pacing, memory, start-up.

Usage: measure.py BUILD_DIR [--seconds N] [--rounds N] [--cpu-only]
       measure.py BUILD_DIR --sound [--seconds N] [--rounds N]
Measures each screen of the game (title box, play at 640 x 480 and 1280 x 960, pause, game over)
beside its floor, a bare program doing the same waiting or presenting, both in one X server over
the same seconds, and prints the medians of the CPU shares and of their ratios over the rounds;
then start-up and frame pacing. Every process it starts it ends. With --sound it compares the CPU of
play with sound on, with sound switched off by M, and with no audio device at all, in
alternating rounds, clicking a pie twice a second so that placements sound too.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xdriver import Game, Xvfb  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def run_seconds(pid, thread_prefix=""):
    """Seconds on a processor of the process's threads (of those whose name starts with
    thread_prefix), in nanoseconds from /proc/PID/task/TID/schedstat: finer than the 10 ms ticks
    of /proc/PID/stat, which a floor of 1 % of a core over 10 s would only fill ten times."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            if thread_prefix:
                with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                    if not f.read().startswith(thread_prefix):
                        continue
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            continue
    return total / 1e9


def on_title(p):
    return p.pixel(120, 90) == 0x0000FF and p.pixel(123, 93) == 0


PIES = [(320, 130), (220, 190), (420, 190), (220, 310), (420, 310), (320, 370)]

# Sound on and off through SDL's disk driver writing to /dev/null (a real device's thread and
# callback, without a sound card), and no audio at all.
SOUND_SETUPS = [
    ("sound on", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}, False),
    ("sound off (M)", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}, True),
    ("no audio device", {"SDL_AUDIODRIVER": "none"}, False),
]


def audio_thread_seconds(pid):
    """User + system seconds of SDL's audio threads ("SDLAudio..."), 0 when there are none."""
    total = 0.0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                data = f.read()
        except FileNotFoundError:
            continue
        if data[data.index("(") + 1:data.rindex(")")].startswith("SDLAudio"):
            fields = data.rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / TICKS
    return total


def playing_with_clicks(game, seconds):
    """CPU shares of the whole game and of its audio thread while a pie is clicked every half
    second."""
    pid = game.proc.pid
    c0, a0, t0 = cpu_seconds(pid), audio_thread_seconds(pid), time.time()
    i = 0
    while time.time() - t0 < seconds:
        game.click(*PIES[i % len(PIES)])
        i += 1
        time.sleep(0.5)
    wall = time.time() - t0
    return 100 * (cpu_seconds(pid) - c0) / wall, 100 * (audio_thread_seconds(pid) - a0) / wall


def measure_sound(game_binary, seconds, rounds):
    results = {name: [] for name, _, _ in SOUND_SETUPS}
    audio = {name: [] for name, _, _ in SOUND_SETUPS}
    xvfb = Xvfb()
    try:
        for _ in range(rounds):
            for name, env, mute in SOUND_SETUPS:
                game = Game(game_binary, xvfb, "/tmp", "measure-sound", env=env)
                try:
                    game.find_window()
                    game.wait_for(on_title, "the title")
                    if mute:
                        game.key("m")
                    game.key("space")
                    time.sleep(0.5)
                    whole, thread = playing_with_clicks(game, seconds)
                    results[name].append(whole)
                    audio[name].append(thread)
                finally:
                    game.stop()
    finally:
        xvfb.stop()
    width = max(len(name) for name in results)
    for name, shares in results.items():
        print(name.ljust(width), "  %.2f %% of a core (median of %d; runs: %s); audio thread %.2f %%" %
              (statistics.median(shares), len(shares), ", ".join("%.2f" % s for s in shares),
               statistics.median(audio[name])))


# Each screen of the game and the floor it is measured against: the least a program doing the
# same waiting or presenting costs. Targets are the ratios the game keeps to.
SCREENS = [
    # name, floor command (after the build directory), target ratio
    ("title box", ["bench/wedgora_sleep_loop", "{s}", "1"], "bare loop of 1 ms sleeps", 1.1),
    ("playing, 640 x 480", ["bench/wedgora_bare_present", "640", "480", "{s}", "1320", "0"],
     "bare present 640 x 480", 1.25),
    ("paused", ["bench/wedgora_sleep_loop", "{s}", "10"], "bare loop of 10 ms sleeps", 1.5),
    ("game over", ["bench/wedgora_sleep_loop", "{s}", "10"], "bare loop of 10 ms sleeps", 1.5),
    ("playing, 1280 x 960", ["bench/wedgora_bare_present", "1280", "960", "{s}", "1320", "0"],
     "bare present 1280 x 960", 1.25),
]


def side_by_side(build, game, screen, seconds):
    """CPU shares of the game, its audio thread and the screen's floor over the same seconds."""
    _, command, _, _ = SCREENS[screen]
    argv = [os.path.join(build, command[0])] + [a.format(s=int(seconds) + 3) for a in command[1:]]
    floor = subprocess.Popen(argv, env=game.xvfb.env, stdout=subprocess.DEVNULL)
    try:
        time.sleep(1.0)  # the floor's window is up and both have settled
        pid = game.proc.pid
        sample = lambda: (run_seconds(pid), run_seconds(pid, "SDLAudio"), run_seconds(floor.pid),
                          time.time())
        g0, a0, f0, t0 = sample()
        time.sleep(seconds)
        g1, a1, f1, t1 = sample()
    finally:
        floor.kill()
        floor.wait()
    wall = t1 - t0
    return 100 * (g1 - g0) / wall, 100 * (a1 - a0) / wall, 100 * (f1 - f0) / wall


def measure_side_by_side(build, seconds, rounds):
    """Every screen beside its floor in one X server, round after round; prints the medians."""
    game_binary = os.path.join(build, "wedgora")
    samples = {i: [] for i in range(len(SCREENS))}
    extras = []
    # Wide enough for the game's window at 1280 x 960 and the floor's beside it.
    xvfb = Xvfb(size="2640x1000")
    try:
        for _ in range(rounds):
            game = Game(game_binary, xvfb, "/tmp", "measure")
            try:
                game.find_window()
                game.wait_for(on_title, "the title")
                time.sleep(0.5)
                samples[0].append(side_by_side(build, game, 0, seconds))
                game.key("space")
                time.sleep(0.5)
                samples[1].append(side_by_side(build, game, 1, seconds))
                game.key("p")
                time.sleep(0.5)
                samples[2].append(side_by_side(build, game, 2, seconds))
                game.key("a")
                time.sleep(0.2)
                game.key("q")
                time.sleep(0.5)
                samples[3].append(side_by_side(build, game, 3, seconds))
                game.key("space")
                time.sleep(0.3)
                game.xdotool("windowmove", game.window, "0", "0")
                game.xdotool("windowsize", game.window, "1280", "960")
                time.sleep(0.3)
                game.key("space")
                time.sleep(0.5)
                samples[4].append(side_by_side(build, game, 4, seconds))
                extras.append(peak_rss_mb(game.proc.pid))
            finally:
                game.stop()
    finally:
        xvfb.stop()
    print("%d rounds of %.0f s, each screen beside its floor in one X server; %% of a core, medians"
          % (rounds, seconds))
    print("%-20s %7s %7s %-26s %7s %7s %7s  %s" % ("screen", "game", "audio", "floor", "floor %",
                                                   "ratio", "target", "ratios per round"))
    for i, (name, _, floor_name, target) in enumerate(SCREENS):
        ratios = [g / f if f > 0 else float("inf") for g, _, f in samples[i]]
        ratio = statistics.median(ratios)
        print("%-20s %7.2f %7.2f %-26s %7.2f %7.2f %7.2f  %s %s" % (
            name, statistics.median(g for g, _, _ in samples[i]),
            statistics.median(a for _, a, _ in samples[i]), floor_name,
            statistics.median(f for _, _, f in samples[i]), ratio, target,
            " ".join("%.2f" % r for r in ratios), "ok" if ratio <= target else "OVER"))
    print("peak resident memory %.1f MB" % statistics.median(extras))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--sound", action="store_true")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--cpu-only", action="store_true",
                        help="only the screens beside their floors, no start-up or pacing figures")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game_binary = os.path.join(build, "wedgora")
    if args.sound:
        measure_sound(game_binary, args.seconds, args.rounds)
        return 0
    with open("/proc/loadavg") as f:
        print("load average before: " + " ".join(f.read().split()[:3]))
    measure_side_by_side(build, args.seconds, args.rounds)
    if args.cpu_only:
        return 0
    rows = []
    xvfb = Xvfb()
    try:
        # Time from launch to the first frame on screen, five launches.
        starts = []
        for i in range(5):
            game = Game(game_binary, xvfb, "/tmp", "measure-start")
            try:
                game.find_window()
                game.wait_for(on_title, "the title", timeout=10)
                starts.append(time.time() - game.started)
            finally:
                game.stop()
        rows.append(("launch to first frame (median of 5)", "%.0f ms" % (1000 * statistics.median(starts))))

        # Frame pacing over one whole game with no input (30 s).
        timing = subprocess.run([os.path.join(build, "bench", "wedgora_frame_timing")],
                                env=xvfb.env, capture_output=True, text=True, timeout=120)
        for line in timing.stdout.splitlines():
            rows.append(("frame pacing", line))
    finally:
        xvfb.stop()
    width = max(len(r[0]) for r in rows)
    for name, value in rows:
        print(name.ljust(width), " ", value)
    with open("/proc/loadavg") as f:
        print("load average after: " + " ".join(f.read().split()[:3]))


if __name__ == "__main__":
    sys.exit(main())
