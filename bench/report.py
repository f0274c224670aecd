"""The figures of a benchmark run, the targets they are held against, and the table."""
import os
import shlex
import statistics

COMMANDS = []


def note_command(command, env):
    shown = {k: env[k] for k in ("DISPLAY", "QT_QPA_PLATFORM", "VANTREL_ZOOM", "FONTCONFIG_FILE") if k in env}
    line = " ".join(f"{k}={v}" for k, v in shown.items()) + " " + shlex.join(command)
    if line not in COMMANDS:
        COMMANDS.append(line)


def machine():
    return {"cpus": os.cpu_count(), "load_before": list(os.getloadavg()), "uname": " ".join(os.uname())}


def med(values):
    values = [v for v in values if v is not None and v >= 0]
    return statistics.median(values) if values else None


def spread(values):
    values = [v for v in values if v is not None and v >= 0]
    return (min(values), max(values)) if values else (None, None)


def fmt(value, unit="", digits=2):
    if value is None:
        return "n/a"
    return f"{value:.{digits}f}{unit}"


def summarize_startup(column):
    out = {}
    for name, runs in column["startup"].items():
        out[name] = {
            "runs": len(runs),
            "mapped_ms_median": med([r["mapped_ms"] for r in runs]),
            "mapped_ms_range": spread([r["mapped_ms"] for r in runs]),
            "painted_ms_median": med([r["painted_ms"] for r in runs]),
            "painted_ms_range": spread([r["painted_ms"] for r in runs]),
            "vmhwm_kb_median": med([r["vmhwm_kb"] for r in runs]),
            "rss_anon_kb_median": med([r["rss_anon_kb"] for r in runs]),
            "rss_file_kb_median": med([r["rss_file_kb"] for r in runs]),
            "rss_shmem_kb_median": med([r["rss_shmem_kb"] for r in runs]),
        }
    return out


# Before the paced yields slept (load 0.08, Xvfb): what each pause figure was.
BEFORE_CPU = {"quiet": "8-10 %", "events arriving": "12-13 %, max 16.9 % (X, pointer moving)"}
BEFORE_DELAY = "p99 2.05, max 10.5 ms"
CPU_TARGET = {"quiet": 2.0, "events arriving": 4.0}
DELAY_P99, DELAY_MAX = 0.5, 2.0


def pause_rows(platform, figures, rows, targets):
    for condition in ("pauses_quiet", "pauses_with_events"):
        block = figures.get(condition)
        if not block:
            continue
        label = "quiet" if condition == "pauses_quiet" else "events arriving"
        for key, nominal in (("pause_10000", 100.0), ("pause_19000_frm6", 190.0), ("pause_19000_frm8", 190.0)):
            length, cpu = block[key]["length_ms"], block[key]["cpu_percent"]
            ok = abs(length["median"] - nominal) <= 0.05 * nominal
            rows.append((f"{platform}: {key} ({label}), n={length['n']}",
                         f"median {fmt(length['median'], ' ms', 1)} [{fmt(length['min'], '', 1)}..{fmt(length['max'], '', 1)}]",
                         f"{nominal:.0f} ms ±5 % (median)", ok))
            targets.append({"name": f"{platform} {key} {label} length", "median_ms": length["median"],
                            "min_ms": length["min"], "max_ms": length["max"], "nominal_ms": nominal,
                            "met": ok})
            ui = block[key]["ui_thread_cpu_percent"]
            wakeups = block[key].get("ui_thread_wakeups_per_s")
            limit = CPU_TARGET[label]
            met = cpu["median"] <= limit
            rows.append((f"{platform}: CPU during {key} ({label})",
                         f"median {fmt(cpu['median'], ' %', 1)}, max {fmt(cpu['max'], ' %', 1)}"
                         f" (UI thread {fmt(ui['median'], ' %', 1)}"
                         + (f", woken {fmt(wakeups['median'], '/s', 0)}" if wakeups else "") + ")",
                         f"<= {limit:.0f} % of a core (median)", met, BEFORE_CPU[label]))
            targets.append({"name": f"{platform} {key} {label} cpu", "median_percent": cpu["median"],
                            "max_percent": cpu["max"], "limit_percent": limit, "met": met})
        lateness = block.get("sleep_lateness_ms")
        if lateness:
            rows.append((f"{platform}: the machine, a 0.1 ms sleep wakes late by, n={lateness['n']:.0f}",
                         f"median {fmt(lateness['median'], ' ms', 3)}, p99 {fmt(lateness['p99'], '', 3)}, "
                         f"max {fmt(lateness['max'], '', 2)}", "", None))
        idle_cpu = block.get("cpu_idle_percent")
        if idle_cpu:
            woken = idle_cpu.get("ui_thread_wakeups_per_s")
            rows.append((f"{platform}: CPU of the idle program ({label})",
                         f"{fmt(idle_cpu['process'], ' %', 1)} (UI thread {fmt(idle_cpu['ui_thread'], ' %', 1)}"
                         + (f", woken {fmt(woken, '/s', 0)}" if woken is not None else "") + ")", "", None))
        for key in ("posted_event_delay_ms", "x_pointer_motion_delay_ms"):
            if key not in block:
                continue
            d = block[key] if "median" in block[key] else block[key]["delays"]
            extra = f", lost {block[key]['lost']:.0f}" if "lost" in block[key] else ""
            met = (d["p99"] is not None and d["p99"] < DELAY_P99 and d["max"] < DELAY_MAX
                   and (not extra or block[key]["lost"] == 0))
            rows.append((f"{platform}: {key.replace('_ms', '')} during pauses, n={d['n']:.0f}",
                         f"median {fmt(d['median'], ' ms', 3)}, p99 {fmt(d['p99'], '', 3)}, max {fmt(d['max'], '', 2)}{extra}",
                         f"p99 < {DELAY_P99} ms, max < {DELAY_MAX:.0f} ms", met, BEFORE_DELAY))
            targets.append({"name": f"{platform} {key}", "median_ms": d["median"], "p99_ms": d["p99"],
                            "max_ms": d["max"], "met": met})
            floor = block.get(key.replace("_ms", "_idle_ms"))
            if floor:
                rows.append((f"{platform}: {key.replace('_ms', '')}, program idle (the floor), n={floor['n']:.0f}",
                             f"median {fmt(floor['median'], ' ms', 3)}, p99 {fmt(floor['p99'], '', 3)}, max {fmt(floor['max'], '', 2)}",
                             "", None))


MOVE_LIMIT = 0.5
PAGE_CHANGE_LIMIT = 16
ZOOM_MEMORY_LIMIT = 1.5


def page_change_worst(pc):
    return max(pc["event_loop"]["max"], pc["grab_forced"]["max"], pc["cold_first_pass"]["max"])


def page_change_floor(pc):
    floor = pc.get("floor_plain_window")
    return {"floor_median_ms": floor["median"], "floor_max_ms": floor["max"]} if floor else {}


def harness_rows(platform, figures, rows, targets):
    pc = figures.get("page_change_ms")
    if pc:
        worst = page_change_worst(pc)
        rows.append((f"{platform}: page change, click to first paint (event loop), n={pc['event_loop']['n']:.0f}",
                     f"median {fmt(pc['event_loop']['median'], ' ms')}, max {fmt(pc['event_loop']['max'], ' ms')}", "", None))
        rows.append((f"{platform}: page change, click + grab(), n={pc['grab_forced']['n']:.0f}",
                     f"median {fmt(pc['grab_forced']['median'], ' ms')}, max {fmt(pc['grab_forced']['max'], ' ms')}", "", None))
        rows.append((f"{platform}: page change, first pass (pictures rendered)",
                     f"median {fmt(pc['cold_first_pass']['median'], ' ms')}, max {fmt(pc['cold_first_pass']['max'], ' ms')}", "", None))
        rows.append((f"{platform}: page change, worst of all", fmt(worst, " ms"), f"< {PAGE_CHANGE_LIMIT} ms",
                     worst < PAGE_CHANGE_LIMIT))
        targets.append({"name": f"{platform} page change worst", "max_ms": worst, "met": worst < PAGE_CHANGE_LIMIT,
                        "unpainted": pc["unpainted"], **page_change_floor(pc)})
        if "floor_plain_window" in pc:
            floor = pc["floor_plain_window"]
            rows.append((f"{platform}: the floor, a plain window of the page's size shown instead, n={floor['n']:.0f}",
                         f"median {fmt(floor['median'], ' ms')}, max {fmt(floor['max'], ' ms')}", "", None))
    paint = figures.get("page_paint_grab_ms")
    if paint:
        rows.append((f"{platform}: paint of a page, grab(), n={paint['all']['n']:.0f}",
                     f"median {fmt(paint['all']['median'], ' ms')}, max {fmt(paint['all']['max'], ' ms')}", "", None))
    for page, m in figures.get("move_ms", {}).items():
        h = m["handler"]
        met = h["median"] < MOVE_LIMIT and h["p99"] < MOVE_LIMIT
        before = "0.72 / 1.05 ms" if (platform, page) == ("xcb", "Frm8") else ""
        rows.append((f"{platform}: move on {page} desk, pauses skipped, n={h['n']:.0f}",
                     f"median {fmt(h['median'], ' ms', 3)}, p99 {fmt(h['p99'], '', 3)}, max {fmt(h['max'], '', 2)}",
                     f"< {MOVE_LIMIT} ms (median; p99)", met, before))
        if "floor" in m:
            rows.append((f"{platform}: the floor, {m['yields_per_move']:.0f} yields that each repaint one pixel",
                         f"median {fmt(m['floor']['median'], ' ms', 3)}, p99 {fmt(m['floor']['p99'], '', 3)}", "", None))
        if "floor_same_area" in m:
            rows.append((f"{platform}: the floor, the same yields repainting the move's pixels in one colour",
                         f"median {fmt(m['floor_same_area']['median'], ' ms', 3)}, "
                         f"p99 {fmt(m['floor_same_area']['p99'], '', 3)}", "", None))
        rows.append((f"{platform}: move on {page}, widget event then repaint",
                     f"median {fmt(m['move_and_repaint']['median'], ' ms', 3)}, p99 {fmt(m['move_and_repaint']['p99'], '', 3)}",
                     "", None))
        targets.append({"name": f"{platform} move {page}", "median_ms": h["median"], "p99_ms": h["p99"],
                        "max_ms": h["max"], "met": met,
                        **({"floor_median_ms": m["floor"]["median"], "floor_p99_ms": m["floor"]["p99"]} if "floor" in m else {})})
    pause_rows(platform, figures, rows, targets)


def evaluate(results):
    rows, targets = [], []
    s = summarize_startup(results) if "startup" in results else {}
    if s:
        startup_rows(s, results, rows, targets, "", MAPPED_LIMIT)
    desktop = results.get("desktop_fonts")
    if desktop and "startup" in desktop:
        s["desktop_fonts"] = summarize_startup(desktop)
        startup_rows(s["desktop_fonts"], desktop, rows, targets,
                     f"desktop's {desktop['fonts_listed']} fonts: ", DESKTOP_MAPPED_LIMIT)
    for platform in ("offscreen", "xcb"):
        if platform in results:
            harness_rows(platform, results[platform], rows, targets)
    zoom_rows(results.get("zoom", {}), rows, targets)
    return {"startup": s, "rows": rows}, targets


def zoom_rows(screens, rows, targets):
    """At the zoom that fits each screen: page change, moves, and the walk's peak memory
    against the bare window full screen on the same screen."""
    for name, m in screens.items():
        where = f"xcb, zoom {m['zoom']:g} that fits {name}"
        pc = m["page_change_ms"]
        worst = page_change_worst(pc)
        met = worst < PAGE_CHANGE_LIMIT
        floor = pc["floor_plain_window"]
        rows.append((f"{where}: page change, worst of all",
                     f"{fmt(worst, ' ms')} (first pass median {fmt(pc['cold_first_pass']['median'], ' ms')}, "
                     f"event loop median {fmt(pc['event_loop']['median'], ' ms')}; floor max {fmt(floor['max'], ' ms')}, "
                     f"median {fmt(floor['median'], ' ms')})",
                     f"< {PAGE_CHANGE_LIMIT} ms", met))
        targets.append({"name": f"{where} page change worst", "max_ms": worst, "met": met,
                        "unpainted": pc["unpainted"], **page_change_floor(pc)})
        for page, move in m["move_ms"].items():
            h, floor = move["handler"], move["floor_same_area"]
            met = h["median"] < MOVE_LIMIT
            rows.append((f"{where}: move on {page} desk, n={h['n']:.0f}",
                         f"median {fmt(h['median'], ' ms', 3)}, p99 {fmt(h['p99'], '', 3)} (floor, its "
                         f"{move['repainted_pixels_per_move'] / 1000:.0f}k pixels in one colour: median "
                         f"{fmt(floor['median'], ' ms', 3)})", f"< {MOVE_LIMIT} ms (median)", met))
            targets.append({"name": f"{where} move {page}", "median_ms": h["median"], "p99_ms": h["p99"],
                            "floor_same_area_median_ms": floor["median"], "met": met})
        walks = [w["VmHWM"] for w in m["walk_memory_kb"] if w.get("VmHWM", -1) > 0]
        bare = m["bare_memory_kb"]["VmHWM"]
        if walks:
            ratio = med(walks) / bare
            met = ratio <= ZOOM_MEMORY_LIMIT
            rows.append((f"{where}: peak memory, walk (median of {len(walks)}) vs bare window full screen",
                         f"{med(walks) / 1024:.1f} MiB vs {bare / 1024:.1f} MiB: x{ratio:.2f}",
                         f"<= {ZOOM_MEMORY_LIMIT}x bare", met))
            targets.append({"name": f"{where} peak memory ratio (walk)", "program_kb": med(walks),
                            "bare_kb": bare, "ratio": ratio, "met": met})


# Start-up to mapped against the bare window, with the machine's fonts and with a desktop's.
MAPPED_LIMIT, DESKTOP_MAPPED_LIMIT = 1.5, 1.3


def startup_rows(s, column, rows, targets, label, mapped_limit):
    """Start-up and the walk's memory of one font set (`column`), each row named after it."""
    prog, bare = s["program"], s["bare"]
    ratio_map = prog["mapped_ms_median"] / bare["mapped_ms_median"]
    ratio_paint = prog["painted_ms_median"] / bare["painted_ms_median"]
    fonts = f" ({column['fonts_listed']} fonts)" if "fonts_listed" in column and not label else ""
    rows.append((f"{label}start-up to splash mapped (Xvfb){fonts}, median of {prog['runs']}",
                 f"{fmt(prog['mapped_ms_median'], ' ms', 1)} vs bare {fmt(bare['mapped_ms_median'], ' ms', 1)}: x{ratio_map:.2f}",
                 f"<= {mapped_limit}x bare", ratio_map <= mapped_limit))
    rows.append((f"{label}start-up to first frame on screen",
                 f"{fmt(prog['painted_ms_median'], ' ms', 1)} vs bare {fmt(bare['painted_ms_median'], ' ms', 1)}: x{ratio_paint:.2f}",
                 "<= 1.3x bare", ratio_paint <= 1.3, "" if label else "x1.78"))
    targets.append({"name": f"{label}start-up to first frame ratio", "program_ms": prog["painted_ms_median"],
                    "bare_ms": bare["painted_ms_median"], "ratio": ratio_paint, "met": ratio_paint <= 1.3})
    targets.append({"name": f"{label}start-up to mapped ratio", "program_ms": prog["mapped_ms_median"],
                    "bare_ms": bare["mapped_ms_median"], "ratio": ratio_map, "met": ratio_map <= mapped_limit})
    if "afresh" in s:
        fresh = s["afresh"]
        rows.append((f"{label}  the font set found afresh (nothing remembered), median of {fresh['runs']}",
                     f"mapped {fmt(fresh['mapped_ms_median'], ' ms', 1)}: x{fresh['mapped_ms_median'] / bare['mapped_ms_median']:.2f}, "
                     f"first frame {fmt(fresh['painted_ms_median'], ' ms', 1)}: x{fresh['painted_ms_median'] / bare['painted_ms_median']:.2f}",
                     "", None))
    idle_ratio = prog["vmhwm_kb_median"] / bare["vmhwm_kb_median"]
    rows.append((f"{label}peak memory, start-up + 0.8 s idle (VmHWM)",
                 f"{prog['vmhwm_kb_median'] / 1024:.1f} MiB vs bare {bare['vmhwm_kb_median'] / 1024:.1f} MiB: x{idle_ratio:.2f}",
                 "", None))
    walks = [w["VmHWM"] for w in column.get("walk_memory_kb", []) if w.get("VmHWM", -1) > 0]
    if walks:
        walk_ratio = med(walks) / bare["vmhwm_kb_median"]
        rows.append((f"{label}peak memory, walk through all windows (median of {len(walks)})",
                     f"{med(walks) / 1024:.1f} MiB vs bare {bare['vmhwm_kb_median'] / 1024:.1f} MiB: x{walk_ratio:.2f}",
                     "<= 1.3x bare", walk_ratio <= 1.3, "" if label else "x1.42"))
        targets.append({"name": f"{label}peak memory ratio (walk)", "program_kb": med(walks),
                        "bare_kb": bare["vmhwm_kb_median"], "ratio": walk_ratio, "met": walk_ratio <= 1.3})
        last = column["walk_memory_kb"]
        kinds = lambda anon, file, shm: f"{anon / 1024:.1f} / {file / 1024:.1f} / {shm / 1024:.1f}"
        rows.append((f"{label}resident at the end, anon / file / shmem MiB: walk vs bare",
                     kinds(med([w["RssAnon"] for w in last]), med([w["RssFile"] for w in last]),
                           med([w["RssShmem"] for w in last]))
                     + " vs " + kinds(bare["rss_anon_kb_median"], bare["rss_file_kb_median"], bare["rss_shmem_kb_median"]),
                     "", None))
        account_rows(last, column.get("bare_by_mapping_kb"), rows, label)


def account_rows(walks, bare, rows, label=""):
    """Where the walk's resident memory exceeds the bare window's, mapping by mapping."""
    walks = [w["by_mapping"] for w in walks if "by_mapping" in w]
    if not walks or not bare:
        return
    kinds = set(bare).union(*walks)
    program = {k: med([w.get(k, 0) for w in walks]) for k in kinds}
    diff = {k: program[k] - bare.get(k, 0) for k in kinds}
    shown = sorted((k for k in kinds if abs(diff[k]) >= 256), key=lambda k: -diff[k])
    for k in shown:
        rows.append((f"  {label}resident at the end, walk - bare: {k}",
                     f"{diff[k] / 1024:+.1f} MiB ({program[k] / 1024:.1f} vs {bare.get(k, 0) / 1024:.1f})", "", None))
    rest = sum(diff[k] for k in kinds if k not in shown)
    total = sum(diff.values())
    rows.append((f"  {label}resident at the end, walk - bare: the rest, each under 0.25 MiB",
                 f"{rest / 1024:+.1f} MiB; in all {total / 1024:+.1f} MiB", "", None))


def print_table(results):
    rows = [tuple(r) + ("",) * (5 - len(r)) for r in results["summary"]["rows"]]
    width = max(len(r[0]) for r in rows)
    vwidth = max(len(r[1]) for r in rows)
    twidth = max(len(r[2]) for r in rows)
    print(f"{'measure':<{width}}  {'value':<{vwidth}}  {'target':<{twidth}}  met  before")
    print("-" * (width + vwidth + twidth + 20))
    for name, value, target, met, before in rows:
        mark = "" if met is None else ("yes" if met else "NO")
        print(f"{name:<{width}}  {value:<{vwidth}}  {target:<{twidth}}  {mark:<3}  {before}")
    m = results["machine"]
    print(f"\nload average before {m['load_before'][0]:.2f}, after {m['load_after'][0]:.2f} on {m['cpus']} cpus")
    print("before: the figures measured before the paced yields slept (load 0.08 to 0.45)")
