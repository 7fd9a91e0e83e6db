"""KDE Plasma's default session from Plasma 6 on: KWin as a Wayland compositor with Xwayland, the
Plasma shell and kded as its Wayland clients. The calculator is an X client there: it goes
through the Xwayland server KWin starts, as it chooses by itself in a session that offers both.

KWin shows its screen in a window on the test's X server (its X11 back end), as on a monitor: it
takes the keys and clicks that reach that window as from its own keyboard and pointer, and the
window shows what the user sees. So keys and clicks go through XTEST to that X server, and
pictures come from it; the windows of the session (the calculator's among them) are looked up in
Xwayland, whose screen KWin's window shows at the same size from its top-left corner."""
import os

from harness import pictures
from harness.desktop import Skip
from harness.waiting import fail, wait_for
from harness.xinput import Hand

from . import versions
from .base import centre
from .plasma import Plasma
from .processes import listened_x_displays, takes_clients, xwayland_of
from .screens import XScreen


# The side of the square in a window's middle that tells whether KWin's screen shows it.
SAMPLE = 32
# The height of the strip above a tray icon that the icon's menu covers while it is open.
MENU_SAMPLE = 16


class MonitorHand(Hand):
    """XTEST on the X server the compositor shows its screen on; a click inside one of the
    session's windows finds the window's place in Xwayland."""

    def __init__(self, host, session_x):
        super().__init__(host)
        self.session_x = session_x

    def click_in(self, window, x, y, button=1):
        # Xwayland shows a window before the compositor does: a click that comes before the user
        # can see the window is lost.
        wait_for("the window on the compositor's screen", lambda: self.on_screen(window))
        origin = self.session_x.origin(window)
        if origin is None:
            fail(f"window 0x{window:x} is gone: cannot click in it")
        self.click_at(origin[0] + x, origin[1] + y, button)

    def on_screen(self, window):
        """Whether the compositor's screen shows the middle of the window as Xwayland has it drawn."""
        facts = self.session_x.facts(window)
        if facts is None or not facts.viewable:
            return False
        size = min(SAMPLE, facts.width, facts.height)
        left, top = (facts.width - size) // 2, (facts.height - size) // 2
        drawn = pictures.grab_window(self.session_x, window, (left, top, size, size))
        shown = pictures.grab(self.x, (facts.x + left, facts.y + top, size, size))
        return drawn is not None and drawn == shown


class PlasmaWayland(Plasma):
    name = "plasma-wayland"
    session = "Wayland with Xwayland"
    tools = ("kwin_wayland", "plasmashell", "dbus-update-activation-environment", "Xwayland")
    wayland_name = "wayland-plasma"
    # The compositor ends last: the others are its clients.
    parts = ("plasma", "daemon", "kwin")
    # Plasma's Wayland session is its default from Plasma 6 on, and tested from there on.
    first_generation = 6

    def __init__(self, desktop):
        super().__init__(desktop)
        self.host_x = None

    @classmethod
    def not_in_this_release(cls):
        generation = versions.generation(cls.package)
        if generation is not None and generation < cls.first_generation:
            return (f"Plasma {generation}'s Wayland session is not among the tested ones "
                    f"(from Plasma {cls.first_generation} on)")
        return None

    def require(self):
        why = self.not_in_this_release()
        if why:
            raise Skip(why)
        super().require()

    def start_compositor(self):
        desktop = self.desktop
        self.host_x = desktop.x
        screen = self.host_x.screen
        width, height = screen.width_in_pixels, screen.height_in_pixels
        self.kwin = desktop.start("kwin", [
            "kwin_wayland", "--x11-display", desktop.env["DISPLAY"], "--width", str(width), "--height", str(height),
            "--socket", self.wayland_name, "--xwayland"], env={"PATH": self.path})
        wait_for("KWin's screen on the X server", self.monitor)
        # KWin holds Xwayland's display and starts Xwayland when the first X client comes: the
        # test's first look is that client.
        display = wait_for("KWin's X display", lambda: next(iter(listened_x_displays(self.kwin.pid)), None))
        wait_for("Xwayland", lambda: takes_clients(display))
        display, xauthority = wait_for("Xwayland", lambda: xwayland_of(self.kwin.pid))
        # From here on the session's programs find KWin and its Xwayland; as in a real session,
        # each picks its window system itself.
        desktop.env.update(XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY=self.wayland_name)
        desktop.env.pop("QT_QPA_PLATFORM", None)
        desktop.connect_x_server(display, xauthority)
        self.x = desktop.x
        self.wait_for_window_manager("KWin", "KWin as Xwayland's window manager")

    def monitor(self):
        """KWin's window on the test's X server, once it covers the screen: coordinates on the
        screen are then the same in the session and on the X server."""
        for w in self.host_x.windows_of(self.kwin.pid, shown_only=True):
            facts = self.host_x.facts(w)
            if facts and facts.width == self.host_x.screen.width_in_pixels \
                    and facts.height == self.host_x.screen.height_in_pixels:
                if (facts.x, facts.y) != (0, 0):
                    fail(f"KWin's screen is at {facts.x},{facts.y} on the X server, not at its top-left corner")
                return w
        return None

    def start_window_manager(self):
        """KWin is the window manager already."""

    def panel(self):
        # The shell's panel is a Wayland surface, no X window: it is there once the shell
        # describes its windows.
        return self.a11y.application(self.plasma.pid)

    def stop(self):
        super().stop()
        if self.host_x is not None:
            try:
                self.host_x.close()
            except Exception:
                pass  # the X server may have gone first
            self.host_x = None

    # --- The tray --------------------------------------------------------------------------------

    def choose_from_tray_menu(self, calculator, icon, label):
        """A right click opens the shell's menu for the item, as on X11; here it is a pop-up of
        the compositor's, no X window: it is seen on KWin's screen, above the icon in the panel
        at the bottom, and gone through with the keyboard to the item's place."""
        labels = [text for _, text in calculator.item.menu()]
        if label not in labels:
            fail(f"the exported menu has no item {label!r}, only {labels}")
        x, y, width, height = icon
        above = (x, y - MENU_SAMPLE, width, MENU_SAMPLE)
        screen = self.screen()
        before = screen.picture()
        calculator.hand.click_at(*centre(icon), 3)
        wait_for("the tray's menu above the icon", lambda: screen.picture().differs(before, above))
        # Beenden ends the calculator, maybe before the menu is seen closed: the caller looks at its
        # status.
        with calculator.process.may_end():
            calculator.key(*["Down"] * (labels.index(label) + 1), "Return")
            wait_for("the tray's menu to close", lambda: not screen.picture().differs(before, above))

    # --- How the scenario reaches the screen ---------------------------------------------------

    def hand(self, calculator):
        return MonitorHand(self.host_x, self.x)

    def screen(self):
        return XScreen(self.host_x)

    def failure_pictures(self, folder):
        # Xwayland's own picture shows its X windows only, on black.
        XScreen(self.host_x).save(os.path.join(folder, "screen-compositor.png"))
