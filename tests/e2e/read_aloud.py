"""Reading aloud through the real speech-dispatcher: the program started with it off, F9,
then the chapter walked by keyboard; every check is on what the service was handed to
speak, from its own log. espeak-ng's sound goes to ALSA's null device, so each text is
spoken (and its end reported) at once."""

import os

import atspi
import speech_service
from geometry import page_title
from harness import check, check_clean, check_on_top
from xsession import Failure, Program, wait_until


def squash(text):
    """The text without its spaces: sentences read one by one join up to the page's text
    wherever a space lay (or none, where fragments were joined without one)."""
    return "".join(text.split())


class Heard:
    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.record = []  # (what the test did, [texts handed to speech])

    def mark(self):
        return len(speech_service.queued(self.log_dir))

    def since(self, mark):
        return speech_service.queued(self.log_dir)[mark:]

    def wait(self, mark, *texts, timeout=30, what=""):
        """Waits until the service was handed each text, whole and in this order, since the
        mark; returns all it was handed since."""
        def heard():
            said, at = self.since(mark), 0
            for text in texts:
                while at < len(said) and said[at] != text:
                    at += 1
                if at == len(said):
                    return None
                at += 1
            return said
        try:
            said = wait_until(heard, timeout, "speech to be handed %s" % (texts,), interval=0.1)
        except Failure:
            raise Failure("the speech service was not handed %s (%s); it was handed %s"
                          % (texts, what, self.since(mark)))
        self.record.append((what, said))
        return said


def _page_text(run, n):
    [node] = [node for node in atspi.window_nodes(run.screen.tree, page_title(n)) if node.name == "Page text"]
    return node.text()


def _front(run, title):
    window = run.screen.wait_window(title, timeout=30)
    check_on_top(run.screen, window)
    return window


def read_aloud_walk(run, program_path, dpi, workdir, desktop):
    screen = run.screen
    home = os.path.join(workdir, "speech-home")
    config = os.path.join(home, ".config")
    log_dir = os.path.join(workdir, "speech-dispatcher-log")
    speech_service.configure(config, log_dir)
    program = Program(program_path, screen, dpi, workdir, desktop=desktop,
                      extra_env={"HOME": home, "XDG_CONFIG_HOME": config})
    runtime = program.runtime
    heard = Heard(log_dir)

    def press(keys, *texts, what=None):
        mark = heard.mark()
        for key in keys.split():
            screen.key(key)
        return heard.wait(mark, *texts, what=what or keys)

    try:
        with run.step("off: the welcome window comes and no speech service is started"):
            screen.wait_window("Vantrel Demo", timeout=30)
            screen.key("Return")
            _front(run, "Welcome to Vantrel")
            check(not os.path.exists(os.path.join(runtime, "speech-dispatcher")),
                  "the speech service was started while reading aloud was off")
        with run.step("F9: it says it is on and reads the welcome window"):
            press("F9", "Read aloud on.", "Welcome to Vantrel")
        with run.step("the menu and the title window read themselves as they come"):
            press("Return", "Vantrel Demo Menu", "Two previews of the full edition, the Mouse Program and the way out, each a button.")
            _front(run, "Vantrel Demo Menu")
            said = press("shift+Tab Tab Tab Tab", what="Tab to the Mouse Program")
            check(any(s.startswith("Mouse Program") for s in said), "the button's words were not said: %s" % said)
            press("space", "15. Mouse")
            _front(run, "15. Mouse")
        for n in range(1, 9):
            with run.step("page %d: its title, then its text sentence by sentence" % n):
                mark = heard.mark()
                screen.key("Return" if n == 1 else "alt+Right")
                _front(run, page_title(n))
                text = squash(_page_text(run, n))

                def whole():
                    said = heard.since(mark)
                    if page_title(n) not in said:
                        return None
                    read = said[said.index(page_title(n)) + 1:]
                    return read if squash("".join(read)).startswith(text) else None
                try:
                    read = wait_until(whole, 30, "page %d's text to be read" % n, interval=0.1)
                except Failure:
                    raise Failure("page %d was not read whole; the service was handed %s" % (n, heard.since(mark)))
                several = "." in text.rstrip(".")
                check(len(read) >= 2 or not several, "page %d's text should be read a sentence at a time: %s" % (n, read))
                heard.record.append(("page %d" % n, heard.since(mark)))
        with run.step("page 8: the desk's words by Tab, then what its simulation does"):
            said = press("Tab", what="Tab to the desk")
            check(any(s.startswith("Desk") for s in said), "the desk's words were not said: %s" % said)
            press("Right", "Signal on the cable.", what="Right on the desk")
        with run.step("page 8: the pointer resting on a picture says its words"):
            pictures = [node for node in atspi.window_nodes(screen.tree, page_title(8))
                        if node.role == "image" and node.name]
            picture = pictures[0]
            x, y, w, h = picture.extents()
            mark = heard.mark()
            screen.move(x + w // 2, y + h // 2)
            heard.wait(mark, "%s. %s" % (picture.name, picture.description) if picture.description else picture.name,
                       what="the pointer on %s" % picture.name)
        with run.step("page 8: F9 says it is off; while off, a change is not said"):
            mark = heard.mark()
            press("F9", "Read aloud off.")
            screen.key("Tab")
            screen.key("shift+Tab")
            screen.key("Left")

            def noticed():
                return any(node.role == "notification" and "Data on the system bus" in node.name
                           for node in atspi.window_nodes(screen.tree, page_title(8)))
            wait_until(noticed, 30, "the page to tell screen readers of the data on the bus")
            said = press("F9", "Read aloud on.")
            said = heard.since(mark)
            between = said[said.index("Read aloud off.") + 1:said.index("Read aloud on.")]
            check(not between, "said while off: %s" % between)
        with run.step("page 8: Escape's question is read with its button; Return ends the program"):
            press("Escape", "Exit Mouse program? Yes")
            screen.key("Return")
            check(program.wait_exit(20) == 0, "the program should end with status 0")
    finally:
        path = os.path.join(workdir, "read-aloud-spoken.txt")
        with open(path, "w") as f:
            for what, said in heard.record:
                f.write("%s\n" % what)
                for text in said:
                    f.write("    %s\n" % text)
        print("     what the speech service was handed: %s" % path)
        speech_service.stop(runtime)
        program.stop()
    check_clean(program.output())
