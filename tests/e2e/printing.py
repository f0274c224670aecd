"""Printing through a print system of the test's own: CUPS with a queue that writes PDF files
(cups-pdf), driven through the program's print dialog with real keys. Pages 2 and 8 go to the
queue and to files; a queue that refuses jobs and a print system stopped while the dialog is
open are said in a message box, after which the page goes on."""

import os
import re
import shutil
import subprocess
import sys

import atspi
import frontend
import pages
from harness import check, check_clean, check_on_top, settled
from walk import start_past_splash
from xsession import SCREEN, Failure, stop_process, wait_until

MM_PER_INCH = 25.4
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"  # the queue's driver
TITLE = "Vantrel \u2013 15. Mouse \u2013 %s (page %d of 8)"
PAGE_8 = "Mouse and Motherboard Simulation"


class Cups:
    """A cupsd of the test's own, its configuration, spool and socket in the test's folder, with
    one cups-pdf queue that writes there; stopped and cleared away at the end. Never the
    system's service."""

    def __init__(self, workdir):
        self.root = os.path.join(workdir, "cups")
        self.queue = "VantrelPDF%d" % os.getpid()
        self.out = os.path.join(self.root, "out")
        self.socket = os.path.join(self.root, "cups.sock")
        self.env = dict(os.environ, CUPS_SERVER=self.socket)
        # cups-pdf reads the settings of a queue named in its device address from /etc/cups.
        self.pdf_settings = "/etc/cups/cups-pdf-%s.conf" % self.queue
        self.proc = None

    def __enter__(self):
        shutil.rmtree(self.root, ignore_errors=True)
        for folder in ("etc/ppd", "spool", "cache", "state", "tmp", "log", "out"):
            os.makedirs(os.path.join(self.root, folder))
        # The filters run as lp: they must reach the spool; cups-pdf writes as the job's user.
        for folder, mode in (("", 0o755), ("etc", 0o755), ("tmp", 0o1777), ("out", 0o1777)):
            os.chmod(os.path.join(self.root, folder), mode)
        self._write("cups-files.conf", "".join("%s %s\n" % (k, os.path.join(self.root, v)) for k, v in (
            ("ServerRoot", "etc"), ("RequestRoot", "spool"), ("CacheDir", "cache"), ("StateDir", "state"),
            ("TempDir", "tmp"), ("ErrorLog", "log/error_log"), ("AccessLog", "log/access_log"),
            ("PageLog", "log/page_log"))) + "FatalErrors none\n")
        self._write("cupsd.conf", "Listen %s\nLogLevel debug\nWebInterface No\nBrowsing Off\nDirtyCleanInterval 0\n"
                    "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                    "</Policy>\n" % self.socket)
        with open(self.pdf_settings, "w") as f:
            f.write("Out %s\n" % self.out)
        try:
            self.start()
            self.run("lpadmin", "-p", self.queue, "-E", "-v", "cups-pdf:/" + self.queue, "-P", PPD)
            self.run("lpadmin", "-d", self.queue)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        for path in (self.pdf_settings, "/var/log/cups/cups-pdf-%s_log" % self.queue):
            if os.path.exists(path):
                os.remove(path)

    def _write(self, name, text):
        with open(os.path.join(self.root, name), "w") as f:
            f.write(text)

    def start(self):
        log = open(os.path.join(self.root, "log", "cupsd-output"), "a")
        self.proc = subprocess.Popen(["cupsd", "-f", "-c", os.path.join(self.root, "cupsd.conf"),
                                      "-s", os.path.join(self.root, "cups-files.conf")],
                                     stdout=log, stderr=subprocess.STDOUT)
        log.close()
        wait_until(lambda: "is running" in subprocess.run(["lpstat", "-r"], env=self.env, capture_output=True,
                                                          text=True).stdout,
                   20, "the print system to answer on %s" % self.socket)

    def stop(self):
        if self.proc is not None:
            stop_process(self.proc)
            self.proc = None

    def run(self, *args):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def wait_pdf(self, before, timeout=60):
        """The PDF the queue writes for the next job: once no job is left and the file is whole."""
        def done():
            if self.run("lpstat", "-o").strip():
                return None
            new = [f for f in os.listdir(self.out) if f.endswith(".pdf") and f not in before]
            return os.path.join(self.out, new[0]) if new else None
        return wait_until(done, timeout, "the queue to write a PDF file")

    def job_names(self):
        """The names of the jobs the print system took, from its job files: a name is stored
        as "job-name", its length in two bytes and its UTF-8."""
        names = []
        spool = os.path.join(self.root, "spool")
        for control in sorted(f for f in os.listdir(spool) if f.startswith("c")):
            with open(os.path.join(spool, control), "rb") as f:
                data = f.read()
            at = data.find(b"job-name") + len(b"job-name")
            length = int.from_bytes(data[at:at + 2], "big")
            names.append(data[at + 2:at + 2 + length].decode("utf-8"))
        return names


def image_of(pdf):
    """The one image of a one-page PDF: its encoding and its size in millimetres as placed."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    check(re.search(r"Pages:\s+1\n", info), "%s has not one page: %s" % (pdf, info))
    rows = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True).stdout.splitlines()[2:]
    check(len(rows) == 1, "%s holds %d images, not one" % (pdf, len(rows)))
    cols = rows[0].split()
    width, height, encoding, ppi_x, ppi_y = int(cols[3]), int(cols[4]), cols[8], int(cols[12]), int(cols[13])
    return info, encoding, (ppi_x, ppi_y), (width / ppi_x * MM_PER_INCH, height / ppi_y * MM_PER_INCH)


def whole_pdf(path):
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        return f.read().rstrip().endswith(b"%%EOF")


def file_printable_mm(pdf):
    """The printable area the program was given for a PDF's sheet: the sheet less the
    margins of 10 points Qt keeps (on the queue's sheet too, whose driver has none)."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    width, height = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups())
    return (width - 20) / 72 * MM_PER_INCH, (height - 20) / 72 * MM_PER_INCH


def check_print(pdf, printable, title=None):
    info, encoding, ppi, size = image_of(pdf)
    check(encoding != "jpeg", "the page is stored as JPEG in %s" % pdf)
    check(min(ppi) >= 300, "the page has %s dots per inch in %s" % (ppi, pdf))
    check(size[0] <= printable[0] + 1 and size[1] <= printable[1] + 1
          and min(printable[0] - size[0], printable[1] - size[1]) <= 1,
          "the page is %.1f x %.1f mm on a printable area of %.1f x %.1f mm" % (size + printable))
    if title:
        check(re.search(r"Title:\s+%s\n" % re.escape(title), info), "%s is not titled %r: %s" % (pdf, title, info))
    print("     %s: %.1f x %.1f mm, %d x %d dpi, %s" % (os.path.basename(pdf), size[0], size[1], ppi[0], ppi[1], encoding))


def message_text(tree):
    """The words of the message box in front."""
    stage = tree.stage()
    inside = [stage.getChildAtIndex(i) for i in range(stage.childCount)] if stage is not None else []
    for window in tree.tops() + inside:
        if window is not None and window.name == "Vantrel" and window.getRole() in atspi.DIALOG_ROLES:
            return " ".join(atspi.Node(acc).name or "" for acc in atspi.descendants(window, 4))
    return ""


def printing(run, program_path, dpi, workdir, desktop):
    if os.geteuid() != 0:
        print("skipped: a print system of the test's own needs root")
        sys.exit(77)
    home = os.path.join(workdir, "home")
    documents = os.path.join(home, "Documents")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(documents)
    with Cups(workdir) as cups:
        env = {"CUPS_SERVER": cups.socket, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        program, layout, welcome = start_past_splash(run, program_path, dpi, workdir, env, desktop)
        try:
            _print_pages(run, layout, cups, documents, welcome, program)
        finally:
            program.stop()
    check_clean(program.output())


def _print_pages(run, layout, cups, documents, welcome, program):
    screen = run.screen
    menu = frontend.open_menu(run, layout, welcome)
    title = frontend.open_title(run, layout, menu)
    page = pages.arrive(run, layout, 1, layout.centre(title, layout.title_start), title)
    page = pages.arrive(run, layout, 2, layout.centre(page, layout.page_buttons["ImgFor"]), page)

    def dialog_then(*keys):
        dialog = screen.wait_dialog("Print", timeout=30)
        screen.key(*keys)
        screen.wait_gone(dialog, timeout=60)

    with run.step("page 2: Ctrl+P, Print: the queue writes the page, filling the sheet"):
        screen.key("ctrl+p")
        dialog_then("Return")
        pdf = cups.wait_pdf(set())
        # Job files are written as the job is taken (DirtyCleanInterval 0).
        names = cups.job_names()
        check(names == [TITLE % ("Mouse Switches", 2)], "the jobs are named %r" % names)
        check_print(pdf, file_printable_mm(pdf))
        shutil.copy(pdf, os.path.join(run.artifacts, "queue-page-2.pdf"))
        check_on_top(screen, page)

    # Print to File is the last of the dialog's printers; Alt+N is its printer list's key and
    # Alt+P its Print button's (Return in the list does not reach the button).
    with run.step("page 2: the print button, Print to File: the documents folder, the page's name"):
        screen.click(*layout.centre(page, layout.page_buttons["ImgPrint"]))
        dialog_then("alt+n", "End", "alt+p")
        name = os.path.join(documents, TITLE % ("Mouse Switches", 2) + ".pdf")
        wait_until(lambda: whole_pdf(name), 60, "the file %s" % name)
        check_print(name, file_printable_mm(name), TITLE % ("Mouse Switches", 2))
        check_on_top(screen, page)

    for n in range(3, 9):
        page = pages.arrive(run, layout, n, lambda: screen.key("alt+Right"), page)

    with run.step("page 8: Ctrl+P, Print: to a file again, named after page 8"):
        screen.key("ctrl+p")
        dialog_then("Return")
        name = os.path.join(documents, TITLE % (PAGE_8, 8) + ".pdf")
        wait_until(lambda: whole_pdf(name), 60, "the file %s: %s" % (name, os.listdir(documents)))
        check_print(name, file_printable_mm(name), TITLE % (PAGE_8, 8))

    def queue_takes_page_8():
        cups.run("cupsaccept", cups.queue)
        before = set(os.listdir(cups.out))
        screen.key("ctrl+p")
        dialog_then("Return")  # the queue, chosen last time
        pdf = cups.wait_pdf(before)
        check(cups.job_names()[-1] == TITLE % (PAGE_8, 8), "the jobs are named %r" % cups.job_names())
        check_print(pdf, file_printable_mm(pdf))
        shutil.copy(pdf, os.path.join(run.artifacts, "queue-page-8.pdf"))

    for label, refuse, words in (
            ("a queue that refuses jobs", lambda: cups.run("cupsreject", cups.queue), "not accepting jobs"),
            ("the print system stopped while the dialog is open", cups.stop, "could not be reached")):
        with run.step("page 8: %s: the message says so, the page goes on" % label) as step:
            before = set(os.listdir(cups.out))
            if label.startswith("a queue"):
                refuse()
                screen.key("ctrl+p")
                dialog_then("alt+n", "Home", "alt+p")
            else:
                screen.key("ctrl+p")
                dialog = screen.wait_dialog("Print", timeout=30)
                refuse()
                screen.key("Return")
                screen.wait_gone(dialog, timeout=60)
            box = screen.wait_dialog("Vantrel", timeout=30)
            text = wait_until(lambda: message_text(screen.tree) or None, 10, "the message's words")
            check("could not be printed" in text and cups.queue in text and words in text,
                  "the message says: %r" % text)
            print("     the message: %r" % text)
            step.image = settled(screen, (0, 0) + SCREEN)
            screen.key("Return")
            screen.wait_gone(box)
            check_on_top(screen, page)
            check(set(os.listdir(cups.out)) == before, "the refused job was written all the same")
        if label.startswith("a queue"):
            with run.step("page 8: the queue takes jobs again: Ctrl+P prints to it"):
                queue_takes_page_8()
    pages.accept_exit(run, layout, 8, page, program, how="Escape")
