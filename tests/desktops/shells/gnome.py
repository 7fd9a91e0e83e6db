"""GNOME Shell as an X11 session on the test's X server, with the AppIndicator extension showing
StatusNotifierItems in its top bar; the same without the extension; and GNOME's default session,
a Wayland compositor with Xwayland (gnome_wayland.py holds its input and pictures).

What GNOME does differently:
- The shell draws its top bar and menus itself: there is no X window to find the icon or a menu
  item by. Their places come from the shell's accessibility tree.
- The extension opens the item's menu on a single left click and asks the item to activate only
  on a double click; it never asks for the menu (ContextMenu), and an item without an exported
  menu is not shown at all. So the calculator comes back from this tray by "Anzeigen" in the menu
  the single click opens. A double click works too, but not reliably at first: until the item has
  once been activated, the extension opens the menu at the first press, and the open menu may
  take the second press for its own.
- It needs a system bus (a second private bus stands in) and starts in the overview, which a
  user leaves with Escape once it has opened: the shell is ready then.
- It has no task bar: the overview and the window switcher show the windows the window manager
  lists, less those that ask to be left out, which is the default view of a task bar."""
import time

from harness import bus as dbus_bus
from harness import sni
from harness.waiting import fail, wait_for

from .base import Shell, centre, shown_objects

APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
# How long a user waits for the overview to close before pressing Escape again, in seconds.
ESCAPE_AGAIN = 0.5


class Gnome(Shell):
    name = "gnome"
    product, package, version_parts = "GNOME Shell", "gnome-shell", 1
    session = "X11, AppIndicator extension"
    tools = ("gnome-shell", "gsettings")
    files = (f"/usr/share/gnome-shell/extensions/{APPINDICATOR}",)
    extensions = [APPINDICATOR]

    def settings(self):
        """The settings a session keeps in dconf, here inside the test's own home."""
        values = [("org.gnome.shell", "enabled-extensions", repr(self.extensions)),
                  # The pointer parked in the top-left corner would open the overview.
                  ("org.gnome.desktop.interface", "enable-hot-corners", "false"),
                  # The session's own notices (no screen lock without GNOME's display manager)
                  # would slide in over the top of the screen at a moment of their choosing.
                  ("org.gnome.desktop.notifications", "show-banners", "false"),
                  ("org.gnome.desktop.interface", "toolkit-accessibility", "true")]
        self.set_settings(values)

    def start(self):
        self.start_system_bus()
        self.desktop.env["XDG_CURRENT_DESKTOP"] = "GNOME"
        self.settings()
        self.shell = self.desktop.start("gnome-shell", ["gnome-shell", "--x11", "--replace", "--sm-disable"])
        self.leave_overview()
        # Probed only now: a window mapped while the overview opens would be one of its own.
        self.wait_for_window_manager("GNOME Shell", "mutter as the window manager")
        self.wait_for_panel_space("the top bar's place kept free of windows")

    def stop(self):
        self.stop_parts("shell")

    def overview_active(self):
        try:
            return self.desktop.bus.property("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "OverviewActive")
        except dbus_bus.Error:
            return None

    def leave_overview(self):
        """The shell opens the overview as it starts; a user leaves it with Escape. The overview
        takes keys only once it has opened, and that is also when the shell has finished
        starting: until then its top bar takes no clicks, and the AppIndicator extension holds
        back every item that registers, its answer to the item's registration too. A key pressed
        earlier goes nowhere, and the user presses it again. (Closed over D-Bus as soon as it
        showed, the overview left the shell still starting while the scenario ran; once its
        start had not ended a minute later, and the calculator's icon never came into the top
        bar.)"""
        wait_for("the overview at the shell's start", lambda: self.overview_active() is True)
        pressed = None

        def closed():
            nonlocal pressed
            if self.overview_active() is False:
                return True
            if pressed is None or time.monotonic() - pressed > ESCAPE_AGAIN:
                self.press_escape()
                pressed = time.monotonic()
            return False

        wait_for("the overview to close at Escape", closed)

    def press_escape(self):
        self.desktop.hand.key("Escape")

    def shown(self, role, name):
        """Where the shell shows something of that role (an AT-SPI enum) and name."""
        return [box for _, box in shown_objects(self.a11y, self.shell.pid, role, name=name)]

    def tray_icon(self, calculator):
        # The item's button in the top bar, named after the item's title. An item registered
        # anew (each Send to Tray does) stands beside the one it replaces until the extension
        # drops that one, half a second after its owner has left the bus; until then the one
        # button found may be the old item's, which then goes.
        if sni.items(self.desktop.bus) != [(calculator.item.service, calculator.item.path)]:
            return None
        places = self.shown(self.a11y.pyatspi.ROLE_MENU, calculator.item.property("Title"))
        return places[0] if len(places) == 1 else None

    def choose_from_tray_menu(self, calculator, icon, label):
        # A left click opens the item's menu here; the shell shows it and a click chooses.
        calculator.hand.click_at(*centre(icon))
        seen = []

        def settled_item():
            # The menu slides in as it opens: the item's place once it has stayed put for two
            # looks in a row.
            places = self.shown(self.a11y.pyatspi.ROLE_LABEL, label)
            seen.append(places[0] if len(places) == 1 else None)
            return seen[-1] if len(seen) > 1 and seen[-1] == seen[-2] else None

        item = wait_for(f"the tray menu with {label!r}", settled_item)
        # Beenden ends the calculator, maybe before the menu is seen closed: the caller looks at its
        # status.
        with calculator.process.may_end():
            calculator.hand.click_at(*centre(item))
            # The pointer stays until the menu has closed: moved at once, the click may be lost.
            wait_for("the tray menu to close", lambda: not self.shown(self.a11y.pyatspi.ROLE_LABEL, label))

    def restore_from_tray(self, calculator, icon):
        self.choose_from_tray_menu(calculator, icon, "Anzeigen")


class GnomeNoTray(Gnome):
    """GNOME Shell as it comes: without the AppIndicator extension there is no notification area at
    all, and Send to Tray leaves the calculator minimized on the task bar (the overview's windows
    and the dash), within reach."""
    name = "gnome-no-tray"
    session = "X11, no AppIndicator extension"
    files = ()
    extensions = []
    has_tray = False
