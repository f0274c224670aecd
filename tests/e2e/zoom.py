"""The program at the zoom that fits a large screen, with the keys that change it: by the
keyboard alone, the windows read over the accessibility bus."""

import atspi
from geometry import Layout, page_title
from harness import check, check_clean, check_on_top
from xsession import SCREEN, Program, wait_until


def _front(run, title, timeout=30):
    window = run.screen.wait_window(title, timeout=timeout)
    check_on_top(run.screen, window)
    return window


def _sized(run, title, size, within):
    """Waits until the window has this size (to a pixel) and lies centred in within."""
    x, y, w, h = within

    def placed():
        found = run.screen.find(title)
        if not found:
            return None
        win = found[0]
        return win if (abs(win.w - size[0]) <= 1 and abs(win.h - size[1]) <= 1
                       and abs(win.x - (x + (w - win.w) / 2)) <= 1 and abs(win.y - (y + (h - win.h) / 2)) <= 1) else None
    return wait_until(placed, 15, "%r at %dx%d, centred in %s: %s" % (title, size[0], size[1], within,
                                                                       run.screen.find(title)))


STEPS = (1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4)


def _fit(layout, area):
    """The largest step at which the layout's widest and its highest window fit 85 % of the area."""
    largest = [max(size[i] for size in layout.sizes.values()) * layout.dpi / 1440 for i in (0, 1)]
    return max([s for s in STEPS if largest[0] * s <= area[0] * 0.85 and largest[1] * s <= area[1] * 0.85] or [1])


def _page_at(layout, zoom):
    """The page's size in pixels at this zoom (its twips at the layout's density)."""
    twips = layout.sizes[page_title(1)]
    return tuple(round(t * layout.dpi / 1440 * zoom + 1e-9) for t in twips)


def _keys_list(run):
    stage = run.screen.tree.stage()
    if stage is None:
        return None
    for i in range(stage.childCount):
        child = stage.getChildAtIndex(i)
        if child is not None and child.getRoleName() == "dialog" and child.name == "Keys":
            return child
    return None


def zoom_walk(run, program_path, dpi, workdir, desktop):
    screen, layout = run.screen, Layout(dpi)
    page = page_title(1)
    whole = (0, 0) + SCREEN
    fit = _fit(layout, SCREEN)
    fitted, smaller = _page_at(layout, fit), _page_at(layout, STEPS[STEPS.index(fit) - 1])
    # As a user starts it: no zoom given, so the largest that fits.
    program = Program(program_path, screen, dpi, workdir, desktop=desktop, unset=("VANTREL_ZOOM",))
    try:
        with run.step("to page 1 by keys"):
            _front(run, "Vantrel Demo", timeout=30)
            for keys, title in (("Return", "Welcome to Vantrel"), ("Return", "Vantrel Demo Menu")):
                screen.key(keys)
                _front(run, title)
            for _ in range(2):
                screen.key("Tab")
            screen.key("space")
            _front(run, "15. Mouse")
            screen.key("Return")
            _front(run, page)
        with run.step("fit on %dx%d: the page at zoom %g, %dx%d, centred" % (SCREEN + (fit,) + fitted)):
            check(fit > 1, "a screen of %dx%d should fit more than the stored sizes" % SCREEN)
            _sized(run, page, fitted, whole)
        with run.step("Ctrl+Minus: a step smaller; Ctrl+0: back"):
            screen.key("ctrl+minus")
            _sized(run, page, smaller, whole)
            screen.key("ctrl+0")
            _sized(run, page, fitted, whole)
        with run.step("F1 lists the keys over the page; Escape closes the list"):
            screen.key("F1")
            wait_until(lambda: _keys_list(run), 15, "a dialog named Keys")
            screen.key("Escape")
            wait_until(lambda: _keys_list(run) is None, 15, "the keys' list to close")
            _sized(run, page, fitted, whole)
        with run.step("F11: a window on the desktop, the page fitted to it; F11: full screen again"):
            screen.key("F11")

            def windowed():
                stage = screen.stage()
                return stage if stage and stage.w < SCREEN[0] and stage.h < SCREEN[1] else None
            stage = wait_until(windowed, 15, "the program in a window smaller than the screen")
            inside = (stage.x, stage.y, stage.w, stage.h)
            _sized(run, page, _page_at(layout, _fit(layout, (stage.w, stage.h))), inside)
            screen.key("F11")
            wait_until(lambda: screen.stage() and (screen.stage().w, screen.stage().h) == SCREEN, 15,
                       "the program full screen again: %s" % screen.stage())
            _sized(run, page, fitted, whole)
        with run.step("the page still has the keyboard: Escape asks, Return ends"):
            screen.key("Escape")
            screen.wait_dialog("Vantrel", timeout=30)
            screen.key("Return")
            check(program.wait_exit(20) == 0, "the program should end with status 0")
    finally:
        program.stop()
    check_clean(program.output())
