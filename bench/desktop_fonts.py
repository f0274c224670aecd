"""A desktop's font set for the benchmarks, without installing it.

KDE and GNOME desktops bring Debian's Noto fonts, a couple of thousand faces. The bench
fetches those packages with apt-get (a download, nothing installed), unpacks them under
build/bench/desktop-fonts/ and writes a fontconfig configuration that is the system's own
plus their directory, with its caches built there. Given as FONTCONFIG_FILE to the program
and the bare window alone, it is the desktop's font set for them, and nothing else on the
machine sees it.
"""
import glob
import os
import subprocess

PACKAGES = ("fonts-noto-core", "fonts-noto-extra", "fonts-noto-cjk")


def _fetch(packages, into):
    """Downloads the packages' files into the folder, updating the package lists once when
    they do not know them yet."""
    for attempt in range(2):
        out = subprocess.run(["apt-get", "download", *packages], cwd=into, capture_output=True, text=True)
        if out.returncode == 0:
            return
        if attempt == 0:
            subprocess.run(["apt-get", "update"], capture_output=True, text=True)
    raise RuntimeError(f"apt-get download {' '.join(packages)}: {out.stderr.strip()[-500:]}")


def count(env):
    """How many fonts fontconfig lists with this environment (fc-list | wc -l)."""
    out = subprocess.run(["fc-list"], env=env, capture_output=True, text=True, check=True)
    return len(out.stdout.splitlines())


def prepare(build):
    """The configuration file of the desktop's font set, made the first time."""
    home = os.path.abspath(os.path.join(build, "bench", "desktop-fonts"))
    conf = os.path.join(home, "fonts.conf")
    if os.path.exists(conf):
        return conf
    downloads, root = os.path.join(home, "packages"), os.path.join(home, "root")
    os.makedirs(downloads, exist_ok=True)
    missing = [p for p in PACKAGES if not glob.glob(os.path.join(downloads, f"{p}_*.deb"))]
    if missing:
        _fetch(missing, downloads)
    for deb in sorted(glob.glob(os.path.join(downloads, "*.deb"))):
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    # The packages' own rules, as their links in conf.d would bring them in.
    rules = "".join(f"  <include ignore_missing=\"yes\">{path}</include>\n"
                    for path in sorted(glob.glob(os.path.join(root, "usr/share/fontconfig/conf.avail/*.conf"))))
    partial = conf + ".partial"
    with open(partial, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n'
                # First, so that the caches of these fonts are written here, not in the system's.
                f"  <cachedir>{home}/fontconfig-cache</cachedir>\n"
                "  <include>/etc/fonts/fonts.conf</include>\n"
                f"  <dir>{root}/usr/share/fonts</dir>\n{rules}</fontconfig>\n")
    # A desktop has its caches built; the first program to start would otherwise build them.
    subprocess.run(["fc-cache"], env={**os.environ, "FONTCONFIG_FILE": partial}, check=True,
                   capture_output=True)
    os.replace(partial, conf)
    return conf
