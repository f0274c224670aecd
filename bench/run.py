#!/usr/bin/env python3
"""Runs every benchmark and writes build/bench/results.json and a table.

Start-up and memory are watched from outside the program on an Xvfb server of our
own; the in-process harness runs on the offscreen platform and under Xvfb.

    bench/run.py [--build build] [--startup-runs 15] [--walks 3] [--quick]

The figures before the zoom are taken at the stored sizes (VANTREL_ZOOM=1) on a
1024x768 screen; the zoom part runs the program at the zoom that fits 1920x1080 and
3840x2160 at a device pixel ratio of 2.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_fonts  # noqa: E402
import report  # noqa: E402

SPLASH = "Vantrel"  # the program's one top-level window, which shows the splash first
RUNTIME_DIR = None  # set in main()
BARE = "Bench Bare Window"


class Xvfb:
    """An X server on a free display, chosen by the server itself."""

    def __init__(self, size=(1024, 768)):
        self.size = size
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size[0]}x{size[1]}x24", "-dpi", "96",
             "-nolisten", "tcp", "-br", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not report its display")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def qt_env(display=None, platform="xcb", zoom="1", ratio=None, fonts=None):
    """The windows at their stored sizes unless a zoom is given ("fit", as the program
    starts); a device pixel ratio when given; a fontconfig configuration when given."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "DISPLAY", "VANTREL_ZOOM")}
    env["QT_QPA_PLATFORM"] = platform
    env["XDG_RUNTIME_DIR"] = RUNTIME_DIR
    env["VANTREL_ZOOM"] = zoom
    if ratio:
        env["QT_SCALE_FACTOR"] = str(ratio)
    if display:
        env["DISPLAY"] = display
    if fonts:
        env["FONTCONFIG_FILE"] = fonts
    return env


def run_json(command, env, timeout):
    report.note_command(command, env)
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        raise RuntimeError(f"{command[0]} gave no figures: {out.stdout[-500:]} {out.stderr[-1500:]}")


def startup(build, display, runs, fonts=None):
    """Fork to window mapped and to first frame on screen, program and bare window
    alternately; then the program alone with the font set it remembers removed before each
    start ("afresh": the first start after fonts or their configuration changed)."""
    watch = os.path.join(build, "bench", "bench_xwatch")
    targets = {"program": (SPLASH, os.path.join(build, "vantrel")),
               "bare": (BARE, os.path.join(build, "bench", "bench_bare_window"))}
    samples = {name: [] for name in targets}
    env = qt_env(display, fonts=fonts)
    cache = env["XDG_CACHE_HOME"] = os.path.abspath(os.path.join(build, "bench", "cache"))
    shutil.rmtree(cache, ignore_errors=True)

    def start(name):
        title, program = targets[name]
        # The splash's area at 96 pixels per inch, where both show their picture.
        result = run_json([watch, "--title", title, "--region", "496x396", "--hold", "0.8", "--", program],
                          env, 60)
        if "error" in result:
            raise RuntimeError(f"start-up of {name}: {result['error']}")
        return result

    for i in range(runs + 1):
        order = list(targets) if i % 2 == 0 else list(reversed(list(targets)))
        for name in order:
            result = start(name)
            if i > 0:  # the first pair warms the file cache
                samples[name].append(result)
    samples["afresh"] = []
    for _ in range(max(3, runs // 3)):
        shutil.rmtree(cache, ignore_errors=True)
        samples["afresh"].append(start("program"))
    return samples


def xdotool(*args, display, timeout=20):
    out = subprocess.run(["xdotool", *args], env=qt_env(display), capture_output=True, text=True, timeout=timeout)
    if out.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {out.stderr.strip()}")
    return out.stdout


class Screen:
    """Where the walk's windows are on an X screen: each centred, shown at `scale` X pixels
    to a pixel of its layout (the zoom times the device pixel ratio)."""

    def __init__(self, display, size, scale=1):
        self.display, self.size, self.scale = display, size, scale
        self.origin = (0, 0)

    def centred(self, size, after=0.6):
        """Takes the window of this layout size in the middle of the screen as the one to
        point at, once the program has had time to show it (its windows are not X windows)."""
        time.sleep(after)
        self.origin = tuple((whole - round(part * self.scale)) // 2 for whole, part in zip(self.size, size))

    def move(self, x, y):
        xdotool("mousemove", "--sync", str(self.origin[0] + round(x * self.scale)),
                str(self.origin[1] + round(y * self.scale)), display=self.display)

    def click(self, x, y):
        # Come from the window's corner: a move to where the pointer already is never ends
        # with --sync, and a click on the spot of the last one, in a new window, within the
        # double-click time, reaches the program as a double click and is lost.
        self.move(5 / self.scale, 5 / self.scale)
        self.move(x, y)
        xdotool("click", "1", display=self.display)

    def sweep(self, points):
        for x, y in points:
            self.move(x, y)
            time.sleep(0.05)
        time.sleep(0.6)  # the last move's pauses run out


def memory_kb(pid):
    """Peak resident memory and what is resident now, by kind."""
    figures = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "RssAnon", "RssFile", "RssShmem"):
                figures[key] = int(value.split()[0])
    return figures


def mapping_kind(path):
    """What a mapping holds, in the words of the memory account."""
    name = os.path.basename(path)
    if path in ("", "[heap]") or path.startswith("[anon"):
        return "heap and anonymous"
    if path.startswith("["):
        return "stack and kernel"
    if path.startswith("/SYSV") or "memfd:" in path or path.startswith("/dev/shm"):
        return "shared with the X server"
    if "fontconfig" in path:
        return "fontconfig caches"
    if name.lower().endswith((".ttf", ".otf", ".pfb", ".pfa", ".afm", ".pcf", ".pcf.gz", ".ttc")):
        return "font files"
    if name in ("vantrel", "bench_bare_window"):
        return "the executable"
    return name.split(".so")[0]


def resident_by_mapping(pid):
    """Resident kB by what is mapped: each library, font files, caches, anonymous memory."""
    kinds = {}
    path = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5 and ":" in fields[3]:  # a mapping's header
                path = " ".join(fields[5:]) if len(fields) > 5 else ""
            elif fields[0] == "Rss:":
                kinds[mapping_kind(path)] = kinds.get(mapping_kind(path), 0) + int(fields[1])
    return kinds


def bare_memory(build, env):
    """The bare window's peak memory, and what is resident by mapping, once it has shown
    its picture."""
    proc = subprocess.Popen([os.path.join(build, "bench", "bench_bare_window")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        xdotool("search", "--sync", "--onlyvisible", "--name", f"^{BARE}$", display=env["DISPLAY"])
        time.sleep(0.8)
        figures = memory_kb(proc.pid)
        figures["by_mapping"] = resident_by_mapping(proc.pid)
        return figures
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def walk(build, screen, env=None, wrapper=()):
    """Splash, welcome, menu, title, all eight pages; peak memory at the end. A wrapper
    (a profiler) runs the program when given; the memory is then the wrapper's."""
    env = env or qt_env(screen.display)
    report.note_command([*wrapper, os.path.join(build, "vantrel"), "# driven by xdotool"], env)
    proc = subprocess.Popen([*wrapper, os.path.join(build, "vantrel")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        xdotool("search", "--sync", "--onlyvisible", "--name", "^Vantrel$", display=screen.display)
        # Layout sizes at 96 pixels per inch: splash, welcome and menu, title and pages.
        screen.centred((496, 396), after=1.0)
        screen.click(200, 200)
        screen.centred((584, 438))
        screen.click(507 + 18, 369 + 18)
        screen.centred((584, 438))
        screen.click(135 + 16, 168 + 16)
        screen.centred((608, 402))
        screen.click(544 + 19, 327 + 19)
        for page in range(1, 9):
            screen.centred((608, 402))
            if page == 6:
                screen.sweep([(280, 80), (300, 120), (330, 150), (360, 190)])
            if page == 8:
                screen.sweep([(60, 90), (90, 110), (120, 130), (150, 150)])
            if page < 8:
                screen.click(544 + 19, 327 + 19)
        time.sleep(0.3)
        figures = memory_kb(proc.pid)
        if not wrapper:
            figures["by_mapping"] = resident_by_mapping(proc.pid)
        return figures
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def harness(build, env, quick, sections=None):
    command = [os.path.join(build, "bench", "bench_harness")]
    if sections:
        command += ["--sections", sections]
    if quick:
        command += ["--rounds", "7", "--reps", "5", "--events", "300", "--runs", "4"]
    return run_json(command, env, 900)


# The screens the zoom is measured on: X pixels and the device pixel ratio.
ZOOM_SCREENS = (((1920, 1080), 1), ((3840, 2160), 2))


def zoomed(build, walks, quick):
    """On each screen at the zoom that fits it: page changes and moves, the walk's peak
    memory, and the bare window's, full screen on the same screen."""
    figures = {}
    for size, ratio in ZOOM_SCREENS:
        name = f"{size[0]}x{size[1]} ratio {ratio}"
        print(f"bench: zoom that fits {name}", file=sys.stderr)
        xvfb = Xvfb(size)
        try:
            env = qt_env(xvfb.display, zoom="fit", ratio=ratio)
            measured = harness(build, env, quick, sections="pages,moves")
            screen = Screen(xvfb.display, size, measured["zoom"] * measured["device_pixel_ratio"])
            measured["walk_memory_kb"] = []
            for _ in range(walks):
                try:
                    measured["walk_memory_kb"].append(walk(build, screen, env))
                except (RuntimeError, subprocess.TimeoutExpired) as error:
                    print(f"bench: a walk-through failed: {error}", file=sys.stderr)
            measured["bare_memory_kb"] = bare_memory(build, env)
            figures[name] = measured
        finally:
            xvfb.stop()
    return figures


def fonts_column(args, xvfb, parts, fonts):
    """Start-up, and the walk's memory, with the machine's fonts or the configuration given."""
    env = qt_env(xvfb.display, fonts=fonts)
    figures = {"fonts_listed": desktop_fonts.count(env)}
    print(f"bench: Xvfb on {xvfb.display}, {figures['fonts_listed']} fonts; start-up x{args.startup_runs}",
          file=sys.stderr)
    figures["startup"] = startup(args.build, xvfb.display, args.startup_runs, fonts)
    if "memory" in parts:
        print(f"bench: walk-through x{args.walks}", file=sys.stderr)
        walks = []
        for _ in range(args.walks):
            try:
                walks.append(walk(args.build, Screen(xvfb.display, xvfb.size), env))
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                print(f"bench: a walk-through failed: {error}", file=sys.stderr)
        figures["walk_memory_kb"] = walks
        figures["bare_by_mapping_kb"] = bare_memory(args.build, env)["by_mapping"]
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--startup-runs", type=int, default=15)
    parser.add_argument("--walks", type=int, default=3)
    parser.add_argument("--quick", action="store_true", help="fewer repetitions, for a try")
    parser.add_argument("--parts", default="startup,memory,offscreen,xcb,zoom",
                        help="which of startup, memory, offscreen, xcb, zoom to run")
    args = parser.parse_args()
    parts = args.parts.split(",")
    if args.quick:
        args.startup_runs, args.walks = min(args.startup_runs, 4), 1
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"bench: {tool} is missing (scripts/bootstrap installs it)")

    global RUNTIME_DIR
    RUNTIME_DIR = tempfile.mkdtemp(prefix="vantrel-bench-")
    os.chmod(RUNTIME_DIR, 0o700)
    results = {"machine": report.machine()}
    try:
        xvfb = Xvfb()
        try:
            if "startup" in parts or "memory" in parts:
                # Once with the fonts the machine has, once with a desktop's.
                results.update(fonts_column(args, xvfb, parts, None))
                print("bench: the desktop's font set", file=sys.stderr)
                results["desktop_fonts"] = fonts_column(args, xvfb, parts, desktop_fonts.prepare(args.build))
            if "offscreen" in parts:
                print("bench: in-process harness, offscreen", file=sys.stderr)
                results["offscreen"] = harness(args.build, qt_env(platform="offscreen"), args.quick)
            if "xcb" in parts:
                print("bench: in-process harness, xcb on Xvfb", file=sys.stderr)
                results["xcb"] = harness(args.build, qt_env(xvfb.display), args.quick)
        finally:
            xvfb.stop()
        if "zoom" in parts:
            results["zoom"] = zoomed(args.build, args.walks, args.quick)
    finally:
        shutil.rmtree(RUNTIME_DIR, ignore_errors=True)
    results["machine"]["load_after"] = list(os.getloadavg())
    results["commands"] = report.COMMANDS
    results["summary"], results["targets"] = report.evaluate(results)
    out = os.path.join(args.build, "bench", "results.json")
    with open(out, "w") as f:
        json.dump(results, f, indent=1)
    report.print_table(results)
    print(f"\nFigures: {out}")


if __name__ == "__main__":
    main()
