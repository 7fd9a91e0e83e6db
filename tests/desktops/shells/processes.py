"""What /proc tells about a shell's processes: the parts it starts by itself (a panel's plug-ins,
a compositor's X server, what the bus starts on demand)."""
import os


def _stat(pid):
    """The fields after the command's name in /proc/PID/stat, or None when it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None


def child_processes(pid):
    """The processes whose parent is pid."""
    children = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = _stat(entry)
            if stat and int(stat[1]) == pid:
                children.append(int(entry))
    return children


def running(pid):
    """Neither gone nor a zombie waiting for its parent."""
    stat = _stat(pid)
    return stat is not None and stat[0] != "Z"


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().decode(errors="replace").split("\0")
    except OSError:
        return []
