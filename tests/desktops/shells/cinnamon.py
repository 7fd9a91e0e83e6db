"""Cinnamon: its whole session (cinnamon-session starts the settings daemons, the shell with its
window manager muffin and its panel, and xapp-sn-watcher from the session's autostart). The panel
hosts StatusNotifierItems through xapp-sn-watcher, which registers as the host at the watcher, and
draws an item's exported menu on a right click. The settings daemon publishes its own Xft.dpi.

The shell draws its panel itself: the task buttons and the tray's icons are found in its
accessibility tree."""
import os

from harness.desktop import Skip
from harness.waiting import wait_for

from .base import Shell, showing_extents, walk
from .popups import choose_from_host_menu

# The panel is a strip lower than this, in pixels; a tray icon is a square of such a size.
PANEL_HEIGHT_AT_MOST = 100
ICON_SIZES = (16, 48)


class Cinnamon(Shell):
    name = "cinnamon"
    product, package = "Cinnamon", "cinnamon"
    tools = ("cinnamon-session", "cinnamon", "gsettings")
    # Where the release keeps the tray host, older releases first.
    tray_hosts = ("/usr/libexec/xapps/sn-watcher/xapp-sn-watcher", "/usr/lib/x86_64-linux-gnu/xapps/xapp-sn-watcher")
    window_manager = "Mutter (Muffin)"

    def require(self):
        super().require()
        if not any(os.access(path, os.X_OK) for path in self.tray_hosts):
            raise Skip("xapp-sn-watcher is not installed")

    def start(self):
        desktop = self.desktop
        # The session asks the system bus (a second private bus stands in for it).
        self.start_system_bus()
        desktop.env.update(XDG_CURRENT_DESKTOP="X-Cinnamon", XDG_SESSION_DESKTOP="cinnamon",
                           DESKTOP_SESSION="cinnamon", XDG_SESSION_TYPE="x11")
        self.pass_environment_to_bus("DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                     "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE")
        # Its accessibility settings daemon switches the accessibility bus off unless the
        # session's settings ask for it, as they do for a user with a screen reader.
        self.set_settings([("org.cinnamon.desktop.interface", "toolkit-accessibility", "true")])
        self.session = desktop.start("cinnamon-session", ["cinnamon-session", "--session", "cinnamon"])
        self.wait_for_window_manager(self.window_manager, "muffin")
        wait_for("the panel on the accessibility bus", self.shell_application)
        self.wait_for_settled_panel_space()
        self.before_calculator = set(self.panel_objects())

    def stop(self):
        self.stop_parts("session")

    def shell_pid(self):
        for w in self.x.walk():
            if self.x.name(w) == "cinnamon" and self.x.pid(w):
                return self.x.pid(w)
        return None

    def shell_application(self):
        pid = self.shell_pid()
        return pid and self.a11y.application(pid)

    def failure_pictures(self, folder):
        # What the shell tells a screen reader: where the scenario looks for its buttons.
        application = self.shell_application()
        if application:
            with open(os.path.join(folder, "cinnamon-accessibility.txt"), "w") as f:
                f.write("\n".join(f"{a.getRoleName()}\t{a.name}\t{a.description}\t{showing_extents(self.a11y, a)}"
                                  for a in self.a11y.walk(application)) + "\n")

    def panel_objects(self):
        """The objects shown in the panel (the strip across the screen's width) as
        {path: extents}; those with something shown inside them are left out."""
        application = self.shell_application()
        if application is None:
            return {}
        width = self.x.screen.width_in_pixels
        shown = {}
        for accessible in walk(self.a11y, application):
            box = showing_extents(self.a11y, accessible)
            if box and box[2] == width and box[3] < PANEL_HEIGHT_AT_MOST:
                shown = {path: inner for path, inner in self.shown_leaves(accessible)}
                break
        return shown

    def shown_leaves(self, accessible):
        children = [(child, showing_extents(self.a11y, child)) for child in walk(self.a11y, accessible)
                    if child is not accessible]
        children = [(child, box) for child, box in children if box]
        for child, box in children:
            try:
                inner = [c for c in child if c is not None and showing_extents(self.a11y, c)]
            except Exception:
                continue
            if not inner:
                yield child.path, box

    def tray_icon(self, calculator):
        # The shell tells no name for the icons it draws: the calculator's is the one square
        # icon at the panel's right end (where the tray applet is) that was not there before it.
        new = [box for path, box in self.panel_objects().items() if path not in self.before_calculator
               and ICON_SIZES[0] <= box[2] <= ICON_SIZES[1] and abs(box[2] - box[3]) <= 1
               and box[0] >= self.x.screen.width_in_pixels // 2]
        return new[0] if len(new) == 1 else None

    def choose_from_tray_menu(self, calculator, icon, label):
        choose_from_host_menu(calculator, icon, label)
