"""The whole chapter by keyboard alone, as a blind learner hears it through Orca.

The program starts before the screen reader, as it does when a learner switches Orca on
later; every check is on what Orca hands to speech.
"""

import re
import time

import atspi
import speech_service
from geometry import page_title
from harness import check, check_clean, check_on_top
from screen_reader import Orca
from xsession import Program, wait_until


def _front(run, title, timeout=30):
    window = run.screen.wait_window(title, timeout=timeout)
    check_on_top(run.screen, window)
    return window


def _first_sentence(text):
    text = " ".join(text.split())
    found = re.search(r"\.(?=\s|[A-Z])", text)
    return text[:found.start() + 1] if found else text


class Walk:
    def __init__(self, run, orca):
        self.run, self.orca = run, orca

    def press(self, keys, *heard, timeout=30):
        """Presses keys (xdotool names, one after another) and waits until Orca says each
        phrase of heard, in order."""
        mark = self.orca.mark()
        for key in keys.split():
            self.run.screen.key(key)
            time.sleep(0.15)
        said = self.orca.hear(mark, *heard, timeout=timeout, what="after %s" % keys) if heard else []
        self.orca.record(keys, mark)
        return said

    def settle(self):
        """Lets Orca finish with the last key, so that the next mark starts clean (what
        it says then is waited for, never timed)."""
        time.sleep(1.0)


def orca_walk(run, program_path, dpi, workdir, desktop):
    screen = run.screen
    # The program switches its accessibility on by itself, as on a learner's desktop.
    orca = Orca(screen.display, workdir)
    # Read aloud's voice speaks through a service of the program's own, set as Orca's is.
    program = Program(program_path, screen, dpi, workdir, desktop=desktop, unset=("QT_LINUX_ACCESSIBILITY_ALWAYS_ON",),
                      extra_env={"XDG_CONFIG_HOME": orca.config_home})
    walk = Walk(run, orca)
    try:
        with run.step("the program first, then Orca"):
            screen.wait_window("Vantrel Demo", timeout=30)
            orca.start()
            _front(run, "Welcome to Vantrel")
        with run.step("welcome: KP_Enter is Orca's Where Am I: Start, and what the welcome holds"):
            walk.settle()
            walk.press("KP_Enter", "Start push button", "Technologies explained, 24 topics")
        # Had the program taken KP_Enter, Return would press the menu's first button now.
        with run.step("welcome: Return; the menu says itself and its first button"):
            walk.settle()
            walk.press("Return", "Vantrel Demo Menu", "Orvane Screen push button", "Two previews of the full edition")
            _front(run, "Vantrel Demo Menu")
        with run.step("menu: a preview says what it shows and that Escape closes it"):
            walk.press("space", "Orvane Screen frame", "Escape closes it.")
            walk.press("Escape", "Vantrel Demo Menu", "Orvane Screen push button")
        with run.step("menu: Tab to the order line, the link named with it"):
            walk.press("shift+Tab", "Order now from www.tellisande.example link")
        with run.step("menu: Mouse Program; the title says its note, Start has the focus"):
            walk.press("Tab Tab Tab", "Mouse Program push button")
            walk.press("space", "15. Mouse", "Start push button", "This is one of 27 programs you get")
            _front(run, "15. Mouse")
        with run.step("title: KP_Enter is Orca's Where Am I, and leaves the title as it was"):
            walk.settle()
            walk.press("KP_Enter", "Start push button")
            # Keys reach the program in order: the one before Start is still the title's.
            walk.press("shift+Tab", "Copyright notice image")
            walk.press("Tab", "Start push button")
        with run.step("title: Return opens page 1, which says its heading and first sentence"):
            _arrive(walk, "Return", 1)
        with run.step("page 1: the text has a caret that reads line by line"):
            text = _page_text(run, 1)
            walk.press("Tab", "Page text read only text")
            lines = [_line_read(walk, "Down", text) for _ in range(2)]
            check(lines[0] != lines[1], "Down should read the next line each time: %s" % lines)
            check(_line_read(walk, "Up", text) == lines[0], "Up should read the line before again")
        with run.step("page 1: the pictures, the counter and the buttons say their keys"):
            walk.press("Tab", "Mouse image", "A two-button mouse")
            walk.press("Tab", "Screen pointer image")
            walk.press("Tab", "Page 1 of 8")
            walk.press("Tab", "Exit push button Esc")
            walk.press("Tab", "Print this page push button Ctrl+P")
            walk.press("Tab", "Next page push button Alt+Right")
        with run.step("page 1: KP_Enter on Next is Orca's, and the page stays"):
            walk.press("KP_Enter", "Next page push button")
            walk.press("shift+Tab", "Print this page push button")
            _front(run, page_title(1))
        for n in range(2, 9):
            with run.step("page %d: Alt+Right, and it says its heading and first sentence" % n):
                walk.settle()
                _arrive(walk, "alt+Right", n)
            if n == 4:
                with run.step("page 4: the ball says what it does when Space turns it"):
                    walk.press("Tab Tab", "Shaft encoder image")
                    walk.press("Tab", "Mouse ball push button", "Press Space or Return")
                    walk.press("space", "The ball turns; a slot lets the light through to the sensor.",
                               "The ball has stopped.", timeout=60)
            if n == 5:
                with run.step("page 5: the two diagrams, by Tab, with their words"):
                    walk.press("Tab Tab", "Horizontal movement image", "the ball turns a roller")
                    walk.press("Tab", "Vertical movement image", "the other roller")
            if n == 6:
                with run.step("page 6: the desk says the cable's signal, where the mouse rests, and its edge"):
                    walk.press("Tab Tab", "Desk canvas", "Arrow keys move the mouse")
                    walk.press("Right", "Signal on the cable.", "At rest")
                    walk.settle()
                    walk.press("Right " * 24, "The mouse is at the right edge of the desk.", timeout=60)
            if n == 8:
                with run.step("page 8: the desk says the port and the bus"):
                    walk.press("Tab", "Desk canvas")
                    walk.press("Right", "Signal on the cable.", "Data at the mouse port.", "Data on the system bus.")
                    walk.press("Tab", "Page text read only text")
        with run.step("page 8: F9 with Orca running: Orca says read aloud reads only the text"):
            walk.settle()
            walk.press("F9", "Read aloud on. A screen reader is running, so read aloud reads only the pages' text.")
            walk.settle()
            walk.press("F9", "Read aloud off.")
        with run.step("page 8: Escape asks the exit question aloud, Return ends the program"):
            walk.settle()
            walk.press("Escape", "Exit Mouse program?")
            walk.press("Return")
            check(program.wait_exit(20) == 0, "the program should end with status 0")
        bad = orca.bad_content()
        check(not bad, "Orca was handed what it cannot speak: %s" % bad[:3])
    finally:
        path = orca.write_transcript()
        print("     what Orca said: %s" % path)
        orca.stop()
        program.stop()
        # Read aloud's voice started a speech service of the program's own.
        speech_service.stop(program.runtime)
    check_clean(program.output())


def _page_text(run, n):
    [node] = [node for node in atspi.window_nodes(run.screen.tree, page_title(n)) if node.name == "Page text"]
    return " ".join(node.text().split())


def _line_read(walk, key, text):
    """Presses a key in the text and returns the part of the text Orca then read."""
    mark = walk.orca.mark()
    walk.run.screen.key(key)

    def read():
        # Orca ends what it reads with a full stop of its own.
        lines = [u.strip().rstrip(".") for u in walk.orca.said_since(mark)]
        return next((line for line in lines if len(line) > 2 and line in text), None)
    line = wait_until(read, 20, "Orca to read a line of the text after %s: %s" % (key, walk.orca.said_since(mark)))
    walk.orca.record(key, mark)
    return line


def _arrive(walk, keys, n):
    """A page comes in front: Orca says its title, its heading and the text's first sentence;
    the sentence is read from the page once it is there."""
    title = page_title(n)
    heading = title.split("\u2013 ")[1].split(" (page")[0]
    mark = walk.orca.mark()
    for key in keys.split():
        walk.run.screen.key(key)
    _front(walk.run, title)
    sentence = _first_sentence(_page_text(walk.run, n))
    walk.orca.hear(mark, title, heading + " heading", sentence, what="arriving on page %d" % n)
    walk.orca.record(keys, mark)
