"""What /proc tells about a shell's processes: the parts it starts by itself (a panel's plug-ins,
a compositor's X server, what the bus starts on demand)."""
import os
import re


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


def takes_clients(display, xauthority=None):
    """Whether the X server display (with the authority file xauthority) takes a client."""
    from Xlib import error
    from harness.xwindows import open_display
    if xauthority:
        os.environ["XAUTHORITY"] = xauthority  # python-xlib reads it from here
    try:
        open_display(display).close()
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
        if display and takes_clients(display, xauthority):
            return display, xauthority
    return None


def listened_x_displays(pid):
    """The X displays whose sockets process pid listens on: a compositor that starts its Xwayland
    when the first X client comes holds them itself until then."""
    try:
        links = [os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")]
    except OSError:
        return []
    inodes = {link[len("socket:["):-1] for link in links if link.startswith("socket:[")}
    displays = []
    try:
        with open(f"/proc/{pid}/net/unix") as f:
            next(f)
            for line in f:
                fields = line.split()
                # Num RefCount Protocol Flags Type St Inode Path; listening: St 01 (unconnected)
                if len(fields) < 8 or fields[6] not in inodes:
                    continue
                match = re.search(r"\.X11-unix/X(\d+)$", fields[7])
                if match and f":{match.group(1)}" not in displays:
                    displays.append(f":{match.group(1)}")
    except (OSError, StopIteration):
        return []
    return displays
