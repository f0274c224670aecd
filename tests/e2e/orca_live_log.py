"""Runs the Debian /usr/bin/orca unchanged, with its --debug-file written a line at a time.

Orca 43 opens its debug file with Python's default buffering, so what it spoke reaches the
file in blocks, seconds late or only at exit; a test reads it as it happens.
"""

import builtins
import runpy
import sys

debug_file = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--debug-file=")), None)
_open = builtins.open


def _line_buffered(file, mode="r", *args, **kwargs):
    if debug_file is not None and file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
