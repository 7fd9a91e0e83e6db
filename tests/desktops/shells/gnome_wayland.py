"""GNOME Shell as its default session: a Wayland compositor (headless, on a virtual monitor), with
the AppIndicator extension. The calculator is an X client there: it goes through the Xwayland
server that mutter starts, as it chooses by itself in a session that offers both.

Xwayland's windows take keys through XTEST as on any X server, but a click sent that way stays
inside Xwayland: the compositor, which gives the focus and raises windows, never sees it, and its
own top bar and menus are no X windows at all. So this shell's hand clicks through mutter's
RemoteDesktop D-Bus API, and its pictures of the screen come from the shell's Screenshot API;
the X server still tells about the windows."""
import os
import tempfile

from Xlib import XK

from harness.waiting import fail, wait_for
from harness.xinput import Hand

from .gnome import Gnome
from .screens import Picture
from .processes import xwayland_of

# The Linux input codes of the pointer's buttons, as evdev names them.
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREENSHOT = "org.gnome.Shell.Screenshot"
X_SOCKETS = "/tmp/.X11-unix"


class Compositor:
    """The compositor's pointer and pictures, over the session bus: one remote-desktop session for
    the whole run (the shell shows an indicator in its top bar while a session lasts, and one that
    came and went would move the icons)."""

    def __init__(self, bus, folder):
        self.bus, self.folder = bus, folder
        self.path = bus.call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP, "CreateSession")
        self.session("Start")
        self.at = None

    def session(self, method, *args, signature=None):
        self.bus.call(REMOTE_DESKTOP, self.path, REMOTE_DESKTOP + ".Session", method, *args, signature=signature)

    def stop(self):
        self.session("Stop")

    def move(self, x, y):
        # Without a screen-cast stream there is no absolute motion. The first move goes against
        # the top-left corner, which stops the pointer at 0 0, and on from there; later ones go
        # from where the pointer was left (only this moves it, and a virtual device's motion is
        # not accelerated). A trip to the corner each time would sweep across the top bar, where
        # an open menu of the shell may take the pointer's passing for a wish to close.
        if self.at is None:
            self.session("NotifyPointerMotionRelative", -100000.0, -100000.0, signature="dd")
            self.at = (0, 0)
        self.session("NotifyPointerMotionRelative", float(x - self.at[0]), float(y - self.at[1]), signature="dd")
        self.at = (x, y)

    def click(self, button, repeat):
        # The shell finds what is under the pointer from the frame it painted last: a press that
        # came before the next frame would go where the pointer was. A screenshot returns once
        # that frame is painted.
        self.screenshot(os.path.join(self.folder, "frame.png"))
        for _ in range(repeat):
            for pressed in (True, False):
                self.session("NotifyPointerButton", BUTTONS[button], pressed, signature="ib")

    def key(self, keysym):
        for pressed in (True, False):
            self.session("NotifyKeyboardKeysym", keysym, pressed, signature="ub")

    def screenshot(self, path, area=None):
        """The screen, or area of it, as a PNG file. The shell answers only its screenshot tool:
        this takes that tool's bus name for the moment it asks."""
        connection = self.bus.connection
        connection.request_name("org.gnome.Screenshot")
        try:
            if area:
                ok, _ = self.bus.call(SCREENSHOT, "/org/gnome/Shell/Screenshot", SCREENSHOT, "ScreenshotArea",
                                      *area, False, path, signature="iiiibs")
            else:
                ok, _ = self.bus.call(SCREENSHOT, "/org/gnome/Shell/Screenshot", SCREENSHOT, "Screenshot",
                                      False, False, path, signature="bbs")
        finally:
            connection.release_name("org.gnome.Screenshot")
        if not ok:
            fail(f"the shell could not save a picture of the screen as {path}")


class CompositorScreen:
    def __init__(self, compositor):
        self.compositor = compositor

    def picture(self):
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf
        with tempfile.TemporaryDirectory(dir=self.compositor.folder) as folder:
            path = os.path.join(folder, "screen.png")
            self.compositor.screenshot(path)
            picture = GdkPixbuf.Pixbuf.new_from_file(path)
        width, height = picture.get_width(), picture.get_height()
        pixels, stride, channels = picture.get_pixels(), picture.get_rowstride(), picture.get_n_channels()
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line = pixels[row * stride:row * stride + width * channels]
            for c in range(3):
                rgb[row * width * 3 + c:(row + 1) * width * 3:3] = line[c::channels]
        return Picture(width, height, bytes(rgb))

    def save(self, path, area=None):
        self.compositor.screenshot(os.path.abspath(path), area)


class CompositorHand(Hand):
    """Keys go to Xwayland through XTEST. A click that must reach the compositor (to give another
    window the focus, or the calculator back its own, or on the shell's top bar and menus) goes
    through the remote-desktop session. One inside the calculator while it has the focus (its
    title-bar icon, its face, its open menus) goes to Xwayland directly: a virtual pointer's press
    that comes right after a pop-up menu closed is lost on the way, while Xwayland takes the
    click as any X server does."""

    def __init__(self, x, compositor, calculator):
        super().__init__(x)
        self.compositor, self.calculator = compositor, calculator

    def move(self, x, y):
        self.compositor.move(x, y)

    def _inside_focused_calculator(self, x, y):
        calculator = self.calculator
        if calculator.window is None or not calculator.has_focus():
            return False
        for w in [calculator.window, *calculator.shown_menus()]:
            facts = self.x.facts(w)
            if facts and facts.x <= x < facts.x + facts.width and facts.y <= y < facts.y + facts.height:
                return True
        return False

    def click(self, button=1, repeat=1, gap=0.08):
        at = self.compositor.at
        if at is not None and self._inside_focused_calculator(*at):
            Hand.move(self, *at)
            Hand.click(self, button, repeat, gap)
        else:
            self.compositor.click(button, repeat)


class GnomeWayland(Gnome):
    name = "gnome-wayland"
    session = "Wayland with Xwayland, AppIndicator extension"
    tools = ("gnome-shell", "gsettings", "Xwayland")
    modules = ("pyatspi", "gi")
    # The X server is the Xwayland the shell starts.
    own_x_server = True
    wayland_name = "wayland-desktops"

    def start(self):
        desktop = self.desktop
        self.start_system_bus()
        desktop.env.update(XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY=self.wayland_name)
        # As in a real session: the calculator picks its window system itself.
        desktop.env.pop("QT_QPA_PLATFORM", None)
        self.settings()
        # mutter gives Xwayland its socket in the X servers' shared folder, which the system
        # makes at boot; without it the shell ends at its start. A machine that has never run an
        # X server may lack it.
        if not os.path.isdir(X_SOCKETS):
            os.makedirs(X_SOCKETS, exist_ok=True)
            os.chmod(X_SOCKETS, 0o1777)
        width, height = 1280, 1024
        self.shell = desktop.start("gnome-shell", ["gnome-shell", "--headless", "--virtual-monitor",
                                                   f"{width}x{height}", f"--wayland-display={self.wayland_name}"])
        display, xauthority = wait_for("Xwayland", lambda: xwayland_of(self.shell.pid))
        desktop.connect_x_server(display, xauthority)
        self.x = desktop.x
        self.compositor = Compositor(desktop.bus, desktop.folder)
        self.leave_overview()
        self.wait_for_window_manager("GNOME Shell", "mutter as the window manager")
        self.wait_for_panel_space("the top bar's place kept free of windows")

    def stop(self):
        try:
            self.stop_parts("compositor")
        except Exception:
            pass  # the session may have gone with a shell that failed
        super().stop()

    def press_escape(self):
        # A key through XTEST reaches Xwayland's clients only, never the shell.
        self.compositor.key(XK.XK_Escape)

    def hand(self, calculator):
        return CompositorHand(self.x, self.compositor, calculator)

    def screen(self):
        return CompositorScreen(self.compositor)

    def failure_pictures(self, folder):
        # The X server's own picture shows the X windows only, on black.
        self.compositor.screenshot(os.path.join(folder, "screen-compositor.png"))
