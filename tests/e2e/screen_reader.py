"""Orca, the screen reader blind Linux users run, listening to the program.

The Debian orca package with speech-dispatcher and espeak-ng, whose sound goes to ALSA's
null device, in the test's own D-Bus session and X display. What Orca hands to speech is
read from its debug log: the `SPEECH OUTPUT: '...'` lines, one an utterance.
"""

import os
import re
import subprocess

import speech_service
from xsession import Failure, _die_with_parent, runtime_dir, stop_process, wait_until

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\{")
BAD = "bad content sent to speak()"


class Orca:
    def __init__(self, display, workdir):
        self.workdir = workdir
        self.home = os.path.join(workdir, "orca-home")
        self.runtime = runtime_dir("orca")
        self.log_path = os.path.join(workdir, "orca-debug.log")
        self.transcript = []  # (what the test did, [what Orca said]), for the record
        self.config_home = os.path.join(self.home, ".config")
        speech_service.configure(self.config_home)
        self.env = dict(os.environ, DISPLAY=display, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=self.config_home)
        self.proc = None

    def start(self, timeout=60):
        def alone():
            return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode != 0
        try:
            wait_until(alone, 10, "another Orca of this user to end")
        except Failure:
            raise Failure("another Orca runs as this user; Orca refuses to start beside it")
        wrapper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_live_log.py")
        self.output = open(os.path.join(self.workdir, "orca-output.log"), "w")
        # Debian's Python, where Orca's modules and the accessibility bindings are.
        self.proc = subprocess.Popen(["/usr/bin/python3", wrapper, "--debug-file=" + self.log_path],
                                     env=self.env, stdout=self.output, stderr=subprocess.STDOUT,
                                     preexec_fn=_die_with_parent)
        wait_until(lambda: self._alive() and "Screen reader on." in self.spoken(), timeout, "Orca to say it is on")

    def _alive(self):
        if self.proc.poll() is not None:
            raise Failure("Orca exited with status %s" % self.proc.returncode)
        return True

    def _lines(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def spoken(self):
        """Every utterance so far, in order."""
        return [m.group(1) for m in map(SPOKEN.search, self._lines()) if m]

    def bad_content(self):
        return [line for line in self._lines() if BAD in line]

    def mark(self):
        return len(self.spoken())

    def said_since(self, mark):
        return self.spoken()[mark:]

    def hear(self, mark, *phrases, timeout=30, what=None):
        """Waits until Orca has said each phrase, in this order, since the mark (parts of
        one utterance or of several); returns what it said."""
        def heard():
            said = self.said_since(mark)
            joined, at = "\n".join(said), 0
            for phrase in phrases:
                at = joined.find(phrase, at)
                if at < 0:
                    return None
                at += len(phrase)
            return said
        try:
            return wait_until(heard, timeout, "Orca to say %s" % (phrases,), interval=0.1)
        except Failure:
            raise Failure("Orca did not say %s%s; it said %s"
                          % (phrases, " (%s)" % what if what else "", self.said_since(mark)))

    def record(self, what, mark):
        """Keeps what Orca said since the mark under what the test did."""
        self.transcript.append((what, self.said_since(mark)))

    def write_transcript(self):
        path = os.path.join(self.workdir, "orca-transcript.txt")
        with open(path, "w") as f:
            for what, said in self.transcript:
                f.write("%s\n" % what)
                for line in said:
                    f.write("    %s\n" % line)
        return path

    def stop(self):
        stop_process(self.proc)
        if self.proc is not None:
            self.output.close()
        # Orca's speech client started speech-dispatcher, which outlives it.
        speech_service.stop(self.runtime)
