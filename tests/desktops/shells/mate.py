"""MATE: its window manager marco and its panel with the default layout (the notification area at
the top, the window list at the bottom), beside the settings daemon, without which marco does not
start. The notification area, an applet in a process of its own, hosts StatusNotifierItems (and
X icons) and shows an item's exported menu on a right click. The settings daemon publishes its own
Xft.dpi, so the calculator comes up at the size that screen resolution gives."""
import os

from harness import sni
from harness.desktop import Skip
from harness.waiting import wait_for

from .base import Shell, shown_objects
from .popups import choose_from_host_menu

APPLET = "notification-area-applet"


class Mate(Shell):
    name = "mate"
    product, package = "MATE", "mate-panel"
    tools = ("marco", "mate-panel")
    # Where the release keeps the settings daemon, older releases first.
    settings_daemons = ("/usr/bin/mate-settings-daemon", "/usr/libexec/mate-settings-daemon")

    def require(self):
        super().require()
        self.settings_daemon = next((path for path in self.settings_daemons if os.access(path, os.X_OK)), None)
        if self.settings_daemon is None:
            raise Skip("mate-settings-daemon is not installed")

    def start(self):
        desktop = self.desktop
        desktop.env.update(XDG_CURRENT_DESKTOP="MATE", XDG_SESSION_DESKTOP="mate", DESKTOP_SESSION="mate")
        self.settings = desktop.start("mate-settings-daemon", [self.settings_daemon])
        # It publishes the screen's resolution as its start ends; a program started before then
        # would keep the size of another.
        wait_for("the settings daemon's screen resolution", 
                 lambda: "Xft.dpi:" in (self.x.text(self.x.root, "RESOURCE_MANAGER") or ""))
        self.wm = desktop.start("marco", ["marco", "--sm-disable"])
        self.wait_for_window_manager("Metacity (Marco)", "marco")
        self.panel = desktop.start("mate-panel", ["mate-panel", "--sm-disable"])
        wait_for("the panel", lambda: self.x.windows_of(self.panel.pid, shown_only=True))
        wait_for("the panel on the accessibility bus", lambda: self.a11y.application(self.panel.pid))
        self.wait_for_panel_space()

    def stop(self):
        self.stop_parts("panel", "wm", "settings")

    def task_bar_titles(self, calculator):
        # The window list: a toggle button for each window, named after its title, in brackets
        # while the window is minimized.
        names = [a.name for a, _ in shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_TOGGLE_BUTTON)]
        return [name[1:-1] if name.startswith("[") and name.endswith("]") else name for name in names]

    def tray_icon(self, calculator):
        # The applet shows in the panel through a window of its own, as wide as its icons: with
        # the calculator's the only item, the window is the icon.
        if len(sni.items(self.desktop.bus)) != 1:
            return None
        for w in self.x.walk():
            if self.x.name(w) == APPLET and self.x.is_viewable(w) and self.x.parent(w) != self.x.root:
                facts = self.x.facts(w)
                if facts and facts.height >= 16 and facts.width >= 16:
                    return facts.x, facts.y, facts.width, facts.height
        return None

    def choose_from_tray_menu(self, calculator, icon, label):
        choose_from_host_menu(calculator, icon, label)
