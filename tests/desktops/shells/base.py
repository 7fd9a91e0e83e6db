"""What every desktop shell offers the scenario, with the defaults most shells share. A shell's
class overrides only what it does differently; the scenario (scenario.py) asks nothing of a shell
but what is declared here.

A shell runs on the test's own X server (Xvfb, unless it brings its own), session bus, home and
runtime folder, with accessibility switched on as for a user with a screen reader: the calculator
and the shells' panels describe what they show on the accessibility bus, which is where the
scenario finds their buttons."""
import importlib.util
import os
import time

from harness import managing, sni
from harness.desktop import Skip, require
from harness.waiting import fail, wait_for

from . import versions
from .screens import XScreen


# How long the free area stays the same once a panel has taken its place, in seconds.
WORK_AREA_SETTLES = 2.0


class Shell:
    # What make test-desktops calls it (the file's name).
    name = None
    # Its title names the product, the release installed (of package, to version_parts parts of
    # its version) and the session: "Xfce 4.20", "GNOME Shell 48 (Wayland with Xwayland, ...)".
    product = None
    package = None
    version_parts = 2
    session = None
    # The programs it needs; a missing one skips the shell. Python modules and files likewise.
    tools = ()
    modules = ("pyatspi",)
    files = ()
    # Whether it shows a notification area the calculator's icon goes into.
    has_tray = True
    # Whether it brings its own X server (the Xwayland of a Wayland session) instead of Xvfb.
    own_x_server = False
    # Whether its window manager minimizes windows; where it does not, the scenario checks what a
    # refused minimize leaves (minimize-refused).
    minimizes = True
    # Steps of the scenario that cannot apply here: {step: why}.
    skipped_steps = {}
    # Checks of the scenario that fail here through the shell, not the calculator, and how:
    # {check: why}. The scenario reports them, with what it saw, and goes on.
    known_lacks = {}

    def __init__(self, desktop):
        self.desktop = desktop
        self.x = None
        self.a11y = None

    @property
    def title(self):
        version = versions.release(self.package, self.version_parts) if self.package else None
        return " ".join(part for part in (self.product, version, self.session and f"({self.session})") if part)

    # --- Before and after ------------------------------------------------------------------

    @classmethod
    def not_in_this_release(cls):
        """Why this shell is no session of the release installed here (a session a later
        generation of the shell brought), or None. make test-desktops leaves it out then, while a
        shell that is only not installed counts as not run."""
        return None

    @classmethod
    def not_here(cls):
        """Why this shell cannot run here at all, or None: a session the release installed does
        not have (not_in_this_release), or a user the shell refuses. make test-desktops leaves
        it out then."""
        return cls.not_in_this_release()

    def require(self):
        """Raises Skip when a part of the shell, or what the scenario needs beside it, is not
        installed."""
        require("dbus-daemon", "xmessage", *(() if self.own_x_server else ("Xvfb",)), *self.tools)
        for module in self.modules:
            if importlib.util.find_spec(module) is None:
                raise Skip(f"the Python module {module} is not installed")
        for path in self.files:
            if not os.path.exists(path):
                raise Skip(f"{path} is not installed")

    def own_steps(self):
        """Steps of the shell's own, each with the step of the scenario it comes before:
        [(step, before)]."""
        return []

    def start(self):
        """Starts the shell on the test's X server and session bus; returns once its window
        manager and panel are up. A shell with its own X server connects the test to it
        (desktop.connect_x_server) before it returns."""
        raise NotImplementedError

    def wait_for_window_manager(self, name, what=None):
        """Returns once the window manager that names itself name manages windows: its name on
        the root window comes first, and a window mapped before it manages them may never be
        (harness.managing). A shell whose window manager is openbox starts it with
        desktop.start_openbox instead, which waits for openbox's own word."""
        what = what or name
        wait_for(what, lambda: self.x.window_manager_name() == name)
        managing.wait_until_managing(self.x, f"{what} to manage windows")

    def wait_for_tray_host(self):
        """Returns once the shell's tray host has registered at the StatusNotifierWatcher: the
        calculator's icon then goes there."""
        wait_for("the shell's tray host at the StatusNotifierWatcher", lambda: sni.host_registered(self.desktop.bus))

    def tray_item(self, calculator):
        """What stands for the calculator in the shell's tray while it is there, else None: its
        item at the StatusNotifierWatcher."""
        return calculator.sni_item()

    def wait_for_tray_item(self, calculator):
        """The calculator's tray item once it is there (calculator.item is the one at the watcher
        for a tray of that kind)."""
        return calculator.wait_for_sni_item()

    def wait_for_panel_space(self, what="the panel's place kept free of windows"):
        """Returns once the window manager keeps a panel's place free: a window centred before
        that would be centred on the whole screen, not on the free area."""
        screen = self.x.screen
        whole = screen.width_in_pixels * screen.height_in_pixels
        wait_for(what, lambda: (lambda area: area and area[2] * area[3] < whole)(self.x.work_area()))

    def start_system_bus(self):
        """A second private bus stands in for the system bus the shell asks."""
        reader, writer = os.pipe()
        self.desktop.start("the system bus", ["dbus-daemon", "--session", "--nofork", f"--print-address={writer}"],
                           log="system-bus.log", pass_fds=[writer])
        os.close(writer)
        with os.fdopen(reader) as f:
            address = f.readline().strip()
        if not address:
            fail("the system bus did not start")
        self.desktop.env["DBUS_SYSTEM_BUS_ADDRESS"] = address

    def pass_environment_to_bus(self, *names):
        """Tells the session bus the session's variables, as a login does: what the bus starts on
        demand learns the session from there."""
        update = self.desktop.start("dbus-update-activation-environment",
                                    ["dbus-update-activation-environment", *(n for n in names if n in self.desktop.env)],
                                    log="bus-environment.log", watched=False)
        if update.wait_for_exit() != 0:
            fail("could not pass the session's environment to the bus" + update.tail())

    def set_settings(self, values):
        """Sets [(schema, key, value)] in the session's dconf, inside the test's own home."""
        for schema, key, value in values:
            process = self.desktop.start("gsettings", ["gsettings", "set", schema, key, value], watched=False)
            if process.wait_for_exit() != 0:
                fail(f"could not set {schema} {key}" + process.tail())

    def wait_for_settled_panel_space(self):
        """As wait_for_panel_space, for panels that take their place in steps: the area counts
        once it has stayed the same for a while."""
        screen = self.x.screen
        whole = screen.width_in_pixels * screen.height_in_pixels
        since = {}

        def settled():
            area = self.x.work_area()
            if not area or area[2] * area[3] >= whole:
                since.clear()
                return None
            if since.get("area") != area:
                since.update(area=area, at=time.monotonic())
            return area if time.monotonic() - since["at"] >= WORK_AREA_SETTLES else None

        wait_for("the panel's place kept free of windows", settled)

    def stop(self):
        """Ends the shell's parts while their X server is still there (the test's processes
        that are left end after it, newest first)."""

    def stop_parts(self, *names):
        """Ends those of the parts (attributes of the shell) that were started, in that order."""
        for name in names:
            part = getattr(self, name, None)
            if part is not None:
                part.stop()

    # --- How the scenario reaches the screen ---------------------------------------------------

    def hand(self, calculator):
        """The hand the scenario's keys and clicks go through (calculator.hand is set to it)."""
        return self.desktop.hand

    def screen(self):
        """Pictures of what the user sees."""
        return XScreen(self.desktop.x)

    def park_pointer(self, calculator):
        """The pointer out of the way of every window, so that no tool tip comes up under it."""
        calculator.park_pointer()

    def failure_pictures(self, folder):
        """More of what the user saw at a failure, kept into folder (the X server's own picture
        is always kept)."""

    # --- The window manager ----------------------------------------------------------------------

    def work_area(self):
        """(x, y, width, height) of the screen's free area beside the panels, as the window
        manager publishes it (_NET_WORKAREA); None where it publishes none."""
        return self.x.work_area()

    def window_seen_at(self, x, y):
        """The window the user sees at x, y: the top-level client whose frame holds the point,
        the highest in the window manager's stacking order."""
        found = None
        for w in self.x.windows(self.x.root, "_NET_CLIENT_LIST_STACKING"):
            facts = self.x.facts(w)
            if facts and facts.viewable and facts.x <= x < facts.x + facts.width and facts.y <= y < facts.y + facts.height:
                found = w
        return found

    def keeps_on_top(self, calculator):
        """Whether the window manager keeps the calculator in the layer above normal windows."""
        return "_NET_WM_STATE_ABOVE" in self.x.atoms(calculator.window, "_NET_WM_STATE")

    # --- The tray ------------------------------------------------------------------------------

    def tray_icon(self, calculator):
        """(x, y, width, height) of the calculator's icon in the shell's tray, found anew each
        time; None while it is not there."""
        raise NotImplementedError

    def restore_from_tray(self, calculator, icon):
        """Brings the calculator back from its icon (at icon, as tray_icon gave it) as the shell
        offers: by default a left click, which asks the item to activate."""
        calculator.hand.click_at(*centre(icon))

    def choose_from_tray_menu(self, calculator, icon, label):
        """Opens the icon's menu as a user does and chooses label; returns once the menu has
        closed."""
        raise NotImplementedError

    # --- The task bar --------------------------------------------------------------------------

    def task_bar_titles(self, calculator):
        """The titles of the task bar's entries. Without a better way to ask the shell: the
        windows the window manager lists, less those that ask to be left out and those transient
        for another window (a dialog goes with its owner)."""
        return [self.x.name(w) for w in self.x.task_bar_windows()]

    def restore_from_task_bar(self, calculator):
        """Brings the minimized calculator back from the task bar: a click on its button asks
        the window manager to activate the window, which this asks without looking for it."""
        self.x.activate(calculator.window)


def centre(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


def showing_extents(a11y, accessible):
    """Where an accessible object is on the screen, or None if it is not shown there (an item of
    a closed pop-up keeps a place, far off or of no size)."""
    pyatspi = a11y.pyatspi
    try:
        if not accessible.getState().contains(pyatspi.STATE_SHOWING):
            return None
        box = a11y.extents(accessible)
    except Exception:  # the object went while it was asked
        return None
    x, y, width, height = box
    return box if width > 0 and height > 0 and x > -10000 and y > -10000 else None


def walk(a11y, accessible, depth=0):
    """The object and all below it that are showing (the application itself shows nothing).
    Objects that go while they are asked are left out."""
    yield accessible
    if depth > 40:
        return
    try:
        children = [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:
        return
    for child in children:
        try:
            if child is None or not child.getState().contains(a11y.pyatspi.STATE_SHOWING):
                continue
        except Exception:
            continue
        yield from walk(a11y, child, depth + 1)


def shown_objects(a11y, pid, role, name=None, description=None):
    """The objects of process pid with that role (an AT-SPI enum), shown on the screen, as
    (accessible, extents) pairs; only those with that name and description if given."""
    application = a11y.application(pid)
    if application is None:
        return []
    found = []
    for accessible in walk(a11y, application):
        try:
            if accessible.getRole() != role or (name is not None and accessible.name != name) \
                    or (description is not None and accessible.description != description):
                continue
        except Exception:
            continue
        box = showing_extents(a11y, accessible)
        if box:
            found.append((accessible, box))
    return found
