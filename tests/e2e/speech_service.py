"""speech-dispatcher as the desktop's speech service in a test: its settings copied from
/etc with espeak-ng's sound going to ALSA's null device, in the test's own home and
runtime folders, so that it is a service of its own, started by its first client and
stopped by the test (it outlives its clients)."""

import os
import re
import shutil
import signal

from xsession import Failure, wait_until

QUEUED = re.compile(r"Queueing message \|(.*)\| with priority")


def configure(config_home, log_dir=None):
    """Writes the service's settings under config_home; with log_dir it logs there what
    each client hands it (its log level 5)."""
    folder = os.path.join(config_home, "speech-dispatcher")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree("/etc/speech-dispatcher", folder)
    path = os.path.join(folder, "speechd.conf")
    with open(path) as f:
        text = f.read()
    text = re.sub(r"(?m)^#?\s*AudioOutputMethod .*$", 'AudioOutputMethod "alsa"', text)
    text = re.sub(r"(?m)^#?\s*AudioALSADevice .*$", 'AudioALSADevice "null"', text)
    if log_dir:
        os.makedirs(log_dir, exist_ok=True)
        text = re.sub(r"(?m)^#?\s*LogLevel .*$", "LogLevel 5", text)
        text = re.sub(r"(?m)^#?\s*LogDir .*$", 'LogDir "%s"' % log_dir, text)
    with open(path, "w") as f:
        f.write(text)


def queued(log_dir):
    """Every text the service was handed to speak, in order, from its log."""
    try:
        with open(os.path.join(log_dir, "speech-dispatcher.log"), errors="replace") as f:
            return [m.group(1) for m in map(QUEUED.search, f) if m]
    except FileNotFoundError:
        return []


def _children(pid):
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as f:
                if int(f.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return found


def stop(runtime):
    """Ends the service that a client started with this runtime folder, if one did, and
    its output modules: it may wait for ever on a module that waits for a sound server."""
    pid_file = os.path.join(runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
    try:
        with open(pid_file) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return
    modules = _children(pid)
    try:
        os.kill(pid, signal.SIGTERM)
        wait_until(lambda: not os.path.exists("/proc/%d" % pid) or _zombie(pid), 5, "speech-dispatcher to end")
    except (OSError, Failure):
        pass
    for p in [pid] + modules:
        try:
            os.kill(p, signal.SIGKILL)
        except OSError:
            pass


def _zombie(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True
