"""LXQt: its panel, with its notification area for StatusNotifierItems, beside openbox, the window
manager LXQt sessions start by default."""
from harness.waiting import wait_for

from .base import Shell, shown_objects
from .popups import choose_from_host_menu


class Lxqt(Shell):
    name = "lxqt"
    product, package = "LXQt", "lxqt-panel"
    tools = ("openbox", "lxqt-panel")

    def start(self):
        desktop = self.desktop
        # Without LXQt's own folders among the configuration folders the panel starts empty.
        desktop.env.update(XDG_CURRENT_DESKTOP="LXQt", XDG_SESSION_DESKTOP="lxqt",
                           XDG_CONFIG_DIRS="/etc:/etc/xdg:/usr/share")
        desktop.start_openbox("openbox", "openbox.log")
        self.panel = desktop.start("lxqt-panel", ["lxqt-panel"], env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        wait_for("the panel", lambda: self.x.windows_of(self.panel.pid, shown_only=True))
        wait_for("the panel on the accessibility bus", lambda: self.a11y.application(self.panel.pid))

    def stop(self):
        # The panel may not end on SIGTERM once its X server is gone: it goes first.
        self.stop_parts("panel")

    def tray_icon(self, calculator):
        # The notification area shows each item as a button whose tool tip (its description) is
        # the item's title; it places them anew as items come and go.
        title = calculator.item.property("Title")
        found = shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_PUSH_BUTTON, description=title)
        return found[0][1] if len(found) == 1 else None

    def task_bar_titles(self, calculator):
        # The task bar's buttons are check boxes to assistive programs, named after the windows.
        return [" ".join(a.name.split()) for a, _ in
                shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_CHECK_BOX)]

    def choose_from_tray_menu(self, calculator, icon, label):
        choose_from_host_menu(calculator, icon, label)
