"""KDE Plasma on X11: KWin, the Plasma shell with its default panel (task manager and system tray),
and kded, whose StatusNotifierWatcher the tray hosts its items through, as a Plasma session starts
them; kded and KDE_SESSION_VERSION are those of the installed Plasma. Plasma shows no X (XEmbed)
tray icons without its proxy: the calculator goes there as a StatusNotifierItem. An application's
item shows in the panel's tray row by default, not among the hidden items behind the tray's arrow.

Where the tray and the task manager show their buttons is read from the shell's accessibility
tree; both name their buttons by the title, and are told apart by the applet they belong to."""
import os
import signal

from harness.calculator import TITLE
from harness.desktop import Skip
from harness import bus as dbus_bus, sni
from harness.waiting import fail, wait_for

from . import versions
from .base import Shell, centre, shown_objects
from .popups import choose_from_host_menu
from .processes import child_processes, running
from scenario import Step


class Plasma(Shell):
    name = "plasma"
    product, package, session = "KDE Plasma", "plasma-workspace", "X11"
    tools = ("kwin_x11", "plasmashell", "dbus-update-activation-environment")
    # Plasma 6 has the menu of its applications under a prefix of its own: the task manager, which
    # finds a window's application there, stays empty unless the session names it.
    menu_prefix = ("plasma-", "/etc/xdg/menus/plasma-applications.menu")
    # The parts it starts, in the order they end.
    parts = ("plasma", "kwin", "daemon")

    def __init__(self, desktop):
        super().__init__(desktop)
        # The daemon of the installed generation: kded5 beside Plasma 5, kded6 beside Plasma 6.
        self.generation = versions.generation(self.package)
        self.kded = f"kded{self.generation}" if self.generation else None
        # The tray icon's last places: it counts once it stays put.
        self.tray_seen = []

    def require(self):
        if self.kded is None:
            raise Skip(f"{self.package} is not installed")
        self.tools = (*self.tools, self.kded)
        super().require()

    def own_steps(self):
        return [(Step("shell-gone", "when the shell ends while it waits in the tray, it comes back minimized, "
                      "within reach of the restarted shell's task manager", self.shell_gone), "tray-quit")]

    # --- Start and end -------------------------------------------------------------------------

    def start(self):
        desktop = self.desktop
        desktop.env.update(XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_DESKTOP="KDE", KDE_FULL_SESSION="true",
                           KDE_SESSION_VERSION=str(self.generation))
        prefix, menu = self.menu_prefix
        if os.path.exists(menu):
            desktop.env["XDG_MENU_PREFIX"] = prefix
        # The parts run with the system's own PATH, as after a login: on a first start kded waits
        # for the settings updates of a fresh home, and a slow python found first on another PATH
        # would hold the tray back for half a minute.
        self.path = os.confstr("CS_PATH")
        self.start_compositor()
        # What the bus starts on demand (the global shortcuts, the activity manager) learns the
        # session from the bus; without it the tray host comes up much later.
        names = ["DISPLAY", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                 "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE",
                 "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "PATH", "XDG_MENU_PREFIX", "WAYLAND_DISPLAY",
                 "QT_QPA_PLATFORM"]
        update = desktop.start("dbus-update-activation-environment",
                               ["dbus-update-activation-environment", *(n for n in names if n in desktop.env)],
                               log="plasma-environment.log", env={"PATH": self.path}, watched=False)
        if update.wait_for_exit() != 0:
            fail("could not pass the session's environment to the bus" + update.tail())
        self.daemon = desktop.start(self.kded, [self.kded], env={"PATH": self.path})
        self.start_window_manager()
        self.start_plasmashell()
        self.wait_for_work_area()

    def start_compositor(self):
        """What the session's programs draw through, before anything else starts: on X11 the X
        server itself."""

    def start_window_manager(self):
        self.kwin = self.desktop.start("kwin", ["kwin_x11"], env={"PATH": self.path})
        self.wait_for_window_manager("KWin")

    def wait_for_work_area(self):
        # The panel may ask for its place in steps (Plasma 6's floating panel first for less).
        self.wait_for_settled_panel_space()

    def start_plasmashell(self):
        self.plasma = self.desktop.start("plasmashell", ["plasmashell"],
                                         env={"PATH": self.path, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        wait_for("the panel", self.panel)
        # Asked right after its start, the shell's accessibility tree may lack the panel's buttons.
        wait_for("the panel's buttons on the accessibility bus", lambda: self.panel_buttons(False))

    def stop(self):
        """The shell's parts, then what the bus started for them (the global shortcuts, the
        activity manager, the accessibility bus), while the X server they draw on is still there."""
        bus = self.desktop.bus.pid_of("org.freedesktop.DBus") if self.desktop.bus else None
        self.stop_parts(*self.parts)
        if bus is None:
            return
        helpers = child_processes(bus)
        for pid in helpers:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        wait_for("what the bus started to end", lambda: not any(running(pid) for pid in helpers))

    # --- The panel -------------------------------------------------------------------------------

    def panel(self):
        """The shell's dock window."""
        for w in self.x.windows_of(self.plasma.pid, shown_only=True):
            if "_NET_WM_WINDOW_TYPE_DOCK" in self.x.atoms(w, "_NET_WM_WINDOW_TYPE"):
                return w
        return None

    def tray_entries(self):
        """(title, tool tip) of every registered item. The tray's button for an item is named by its
        title and described by its tool tip; the task manager names its buttons by the windows'
        titles, but describes them otherwise."""
        entries = set()
        for service, path in sni.items(self.desktop.bus):
            item = sni.Item(self.desktop.bus, service, path)
            try:
                entries.add((item.property("Title"), item.property("ToolTip")[3]))
            except (dbus_bus.Error, IndexError, TypeError):
                continue
        return entries

    def panel_buttons(self, in_tray):
        """The panel's shown buttons, those of the tray or the others (the task manager's entries
        and its launchers), as (name, place)."""
        tray = self.tray_entries()
        return [(a.name, box) for a, box in shown_objects(self.a11y, self.plasma.pid, self.a11y.pyatspi.ROLE_PUSH_BUTTON)
                if ((a.name, a.description) in tray) == in_tray]

    def settled_button(self, in_tray, name, seen):
        """The one button of that name there, once it has stayed in its place for two looks in a
        row (a panel just started still lays out its launchers and icons)."""
        places = [box for button, box in self.panel_buttons(in_tray) if button == name]
        seen.append(places[0] if len(places) == 1 else None)
        return seen[-1] if len(seen) > 1 and seen[-1] == seen[-2] else None

    def park_pointer(self, calculator):
        # The usual place, the bottom left corner, is the panel's launcher here, whose tool tip
        # would hide part of the screen: the top right of the free area is empty.
        x, y, width, height = self.x.work_area()
        calculator.hand.move(x + width - 20, y + 20)

    # --- The tray --------------------------------------------------------------------------------

    def tray_icon(self, calculator):
        # Found in the panel, the icon is in the tray's row, not in the popup of hidden items.
        return self.settled_button(True, calculator.item.property("Title"), self.tray_seen)

    def choose_from_tray_menu(self, calculator, icon, label):
        # A right click opens the shell's own menu, made from the menu the item exports (its
        # items are not on the accessibility bus).
        choose_from_host_menu(calculator, icon, label)

    # --- The task manager ------------------------------------------------------------------------

    def task_bar_titles(self, calculator):
        return [name for name, _ in self.panel_buttons(False)]

    def restore_from_task_bar(self, calculator):
        """A click on the calculator's entry in the task manager."""
        seen = []
        place = wait_for("the calculator's entry in the task manager", lambda: self.settled_button(False, TITLE, seen))
        calculator.hand.click_at(*centre(place))

    # --- Plasma's own step -----------------------------------------------------------------------

    def shell_gone(self, run):
        """Before Beenden: the shell ends while the calculator waits in its tray. Plasma's watcher,
        which stays, keeps the gone tray on its list: the calculator must see for itself that the
        tray went, and come back minimized; the shell, started anew, shows it in its task manager,
        whose entry brings it back."""
        c = run.calculator
        c.menu_command("t")
        wait_for("Send to Tray to hide the calculator", c.is_unmapped)
        run.wait_for_tray_icon()
        self.plasma.stop()
        wait_for("the calculator back, minimized, once the shell has gone", lambda: self.x.wm_state(c.window) == "Iconic")
        if not self.x.in_task_bar(c.window):
            fail("with the shell gone the minimized calculator is not in the window list")
        self.start_plasmashell()
        self.restore_from_task_bar(c)
        wait_for("the calculator back from the task manager", run.shown_normal)
        run.park_pointer()
        run.expect_at_origin("the task manager")
        wait_for("the keyboard focus on the calculator", c.has_focus)
        c.expect_display("15", "after the shell went and came back")
