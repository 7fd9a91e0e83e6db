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


def _takes_clients(display, xauthority):
    from Xlib import display as xdisplay, error
    if xauthority:
        os.environ["XAUTHORITY"] = xauthority  # python-xlib reads it from here
    try:
        xdisplay.Display(display).close()
    except (error.DisplayError, OSError):
        return False
    return True


def xwayland_of(pid):
    """The display and authority file of the Xwayland a compositor (process pid) started, once it
    takes clients; None before."""
    for child in child_processes(pid):
        arguments = command_line(child)
        if not arguments or os.path.basename(arguments[0]) != "Xwayland":
            continue
        display = next((a for a in arguments if a.startswith(":")), None)
        xauthority = arguments[arguments.index("-auth") + 1] if "-auth" in arguments else None
        if display and _takes_clients(display, xauthority):
            return display, xauthority
    return None
