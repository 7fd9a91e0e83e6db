"""Budgie: its window manager budgie-wm, its daemon and its panel with the default layout, beside
GNOME's settings daemon for the screen's settings. Its whole session does not start without
logind: its parts are started as the session would. Budgie 10.7's tray docks X (XEmbed) icons
only; from 10.9 on it hosts StatusNotifierItems and draws an item's exported menu.

Where the panel's task list shows its buttons is read from the panel's accessibility tree."""
import os

from harness.waiting import wait_for

from . import versions
from .base import Shell, showing_extents, shown_objects
from .popups import choose_from_host_menu
from .xembed import XEmbedTray


class Budgie(Shell):
    name = "budgie"
    product, package = "Budgie", "budgie-core"
    tools = ("budgie-wm", "budgie-daemon", "budgie-panel")
    files = ("/usr/libexec/gsd-xsettings",)
    # The window manager's name for itself.
    window_manager = "Mutter(Budgie)"

    def __new__(cls, desktop):
        # The generation installed decides the kind of tray.
        version = versions.installed_version(cls.package) or ""
        if cls is Budgie and tuple(int(p) for p in version.split(".")[:2] if p.isdigit()) < (10, 9):
            cls = BudgieXEmbed
        return super().__new__(cls)

    def start(self):
        desktop = self.desktop
        # The panel's applets ask the system bus (a second private bus stands in for it).
        self.start_system_bus()
        desktop.env.update(XDG_CURRENT_DESKTOP="Budgie:GNOME", XDG_SESSION_DESKTOP="budgie-desktop",
                           DESKTOP_SESSION="budgie-desktop")
        self.settings = desktop.start("gsd-xsettings", ["/usr/libexec/gsd-xsettings"])
        self.wm = desktop.start("budgie-wm", ["budgie-wm", "--replace"])
        self.wait_for_window_manager(self.window_manager, "budgie-wm")
        self.daemon = desktop.start("budgie-daemon", ["budgie-daemon"])
        self.panel = desktop.start("budgie-panel", ["budgie-panel", "--replace"])
        wait_for("the panel", lambda: self.x.windows_of(self.panel.pid, shown_only=True))
        wait_for("the panel on the accessibility bus", lambda: self.a11y.application(self.panel.pid))
        self.wait_for_settled_panel_space()

    def stop(self):
        self.stop_parts("panel", "daemon", "wm", "settings")

    def failure_pictures(self, folder):
        # What the panel tells a screen reader: where the scenario looks for its buttons.
        application = self.a11y.application(self.panel.pid) if getattr(self, "panel", None) else None
        if application:
            with open(os.path.join(folder, "panel-accessibility.txt"), "w") as f:
                f.write("\n".join(f"{a.getRoleName()}\t{a.name}\t{a.description}\t{showing_extents(self.a11y, a)}"
                                  for a in self.a11y.walk(application)) + "\n")

    def task_bar_titles(self, calculator):
        # The icon task list: a toggle button for each window, its tool tip (the description)
        # the window's title; the applications menu's toggle button has none.
        descriptions = [description_of(a) for a, _ in
                        shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_TOGGLE_BUTTON)]
        return [d for d in descriptions if d]

    def tray_icon(self, calculator):
        # The tray applet shows each item in a panel of its own, whose tool tip (the description)
        # is the item's title.
        title = calculator.item.property("Title")
        found = [box for _, box in shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_PANEL,
                                                 description=title)]
        return found[0] if len(found) == 1 else None

    def choose_from_tray_menu(self, calculator, icon, label):
        choose_from_host_menu(calculator, icon, label)


def description_of(accessible):
    """An object's description, None once it has gone (a task button goes with its window)."""
    try:
        return accessible.description
    except Exception:
        return None


class BudgieXEmbed(XEmbedTray, Budgie):
    """Budgie before 10.9, whose tray docks X icons only."""
