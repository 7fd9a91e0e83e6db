"""Which release of a shell is installed, from Debian's package database: a shell's title names
it, and a shell of a newer generation may start other parts or run another session."""
import subprocess


def installed_version(package):
    """The upstream version of an installed package ("6.3.6" of "4:6.3.6-1+deb13u1"), or None."""
    try:
        version = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Abbrev} ${Version}", package],
                                 capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    fields = version.split()
    if len(fields) != 2 or fields[0] != "ii":
        return None
    version = fields[1]
    return version.split(":")[-1].split("-")[0].split("+")[0] or None


def release(package, parts=2):
    """The version's first parts ("4.20" of "4.20.4"; GNOME counts by one part: "48"), or None."""
    version = installed_version(package)
    return ".".join(version.split(".")[:parts]) if version else None


def generation(package):
    """The first part of the version as a number (6 for Plasma 6.3), or None."""
    version = installed_version(package)
    try:
        return int(version.split(".")[0]) if version else None
    except ValueError:
        return None
