"""Xfce: its window manager xfwm4 and its panel, whose notification area hosts both kinds of tray
icon (StatusNotifierItem over D-Bus, and XEmbed), as a default Xfce session starts them."""
from harness import sni
from harness.waiting import wait_for

from .base import Shell, shown_objects
from .popups import choose_from_host_menu
from .processes import child_processes, command_line


class Xfce(Shell):
    name = "xfce"
    product, package = "Xfce", "xfce4-panel"
    tools = ("xfwm4", "xfce4-panel")

    def start(self):
        desktop = self.desktop
        desktop.env.update(XDG_CURRENT_DESKTOP="XFCE", XDG_SESSION_DESKTOP="xfce")
        desktop.start("xfwm4", ["xfwm4", "--sm-client-disable"])
        self.wait_for_window_manager("Xfwm4", "xfwm4")
        self.panel = desktop.start("xfce4-panel", ["xfce4-panel", "--sm-client-disable"])
        wait_for("the panel", lambda: self.x.windows_of(self.panel.pid, shown_only=True))
        # Its task list is read from its accessibility tree.
        wait_for("the panel on the accessibility bus", lambda: self.a11y.application(self.panel.pid))

    def stop(self):
        self.stop_parts("panel")

    def _tray_process(self):
        """The notification area is a plug-in that runs in a process of its own."""
        for pid in child_processes(self.panel.pid):
            if any("libsystray" in part for part in command_line(pid)):
                return pid
        return None

    def tray_icon(self, calculator):
        # The plug-in shows inside the panel through a window of its own and draws each item as
        # a square button from the window's right end: the calculator's, the only item there, is
        # the square at the right.
        if len(sni.items(self.desktop.bus)) != 1:
            return None
        tray = self._tray_process()
        if tray is None:
            return None
        for w in self.x.windows_of(tray, shown_only=True):
            facts = self.x.facts(w)
            # Its other windows are too small to hold an icon.
            if facts and facts.width >= facts.height >= 16:
                return facts.x + facts.width - facts.height, facts.y, facts.height, facts.height
        return None

    def task_bar_titles(self, calculator):
        # The panel's task list: a toggle button for each window, named after its title.
        return [a.name for a, _ in shown_objects(self.a11y, self.panel.pid, self.a11y.pyatspi.ROLE_TOGGLE_BUTTON)]

    def choose_from_tray_menu(self, calculator, icon, label):
        choose_from_host_menu(calculator, icon, label)
