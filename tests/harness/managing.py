"""When a window manager manages windows. A window manager names itself on the root window
(_NET_SUPPORTING_WM_CHECK) before it handles the first map request: a window mapped in between
may stay unmapped for good (openbox drops the request while it is still starting, and is slower
at that with a font cache to build). So a window manager counts as ready only on a proof that it
manages windows now:

    openbox_argv(mark)   openbox with --startup: it runs the command that makes the file mark
                         once it manages windows, right before it handles its first request
    wait_until_managing  any window manager: probe windows are mapped until one is managed
                         (WM_STATE Normal set on it), then destroyed and seen gone from the
                         window manager's list
"""
import os
import shlex
import time

from Xlib import X, Xatom

from . import waiting

# How long an unmanaged probe waits before the next one is mapped, in seconds: a map request
# the window manager dropped while it started is never answered, a later one is.
PROBE_AGAIN = 0.5


def openbox_argv(mark):
    """openbox with its packaged session settings off, making the file mark (which must not
    exist yet) once it manages windows. openbox splits the command as a shell would."""
    return ["openbox", "--sm-disable", "--startup", f"touch {shlex.quote(mark)}"]


def wait_for_mark(what, mark):
    waiting.wait_for(what, lambda: os.path.exists(mark))


def wait_until_managing(x, what="the window manager to manage windows"):
    """Returns once the window manager of x (an XDisplay) has managed a window mapped now."""
    probes = []
    made = [0.0]

    def managed():
        if not probes or time.monotonic() - made[0] > PROBE_AGAIN:
            probes.append(_map_probe(x))
            made[0] = time.monotonic()
        return any(x.wm_state(probe) == "Normal" for probe in probes)

    try:
        waiting.wait_for(what, managed)
    finally:
        for probe in probes:
            x.window(probe).destroy()
        x.sync()
    # A task bar or pager that lists it meanwhile drops it with the window manager's list.
    waiting.wait_for("the window manager to let go of its probe window",
                     lambda: not set(probes) & set(x.client_list()))


def _map_probe(x):
    """A small normal top-level window that asks to be left out of task bars and pagers, mapped."""
    window = x.screen.root.create_window(0, 0, 16, 16, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
                                         background_pixel=x.screen.black_pixel)
    window.set_wm_name("window manager probe")
    window.change_property(x.atom("_NET_WM_STATE"), Xatom.ATOM, 32,
                           [x.atom("_NET_WM_STATE_SKIP_TASKBAR"), x.atom("_NET_WM_STATE_SKIP_PAGER")])
    window.map()
    x.sync()
    return window.id
