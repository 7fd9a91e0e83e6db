"""The parts of a private desktop a test runs the program in, each started on the test's own X
server, home and (where it needs one) session bus, each ready when its start returns and
watched from then on (a wait fails at once, naming it, when it ends):

    start_x_server        Xvfb, 1280x1024x24, its own display number (-displayfd), no reset
    start_session_bus     dbus-daemon --session
    start_window_manager  openbox with its packaged settings only, once it manages windows
    start_i3              i3 with its built-in settings, in place of openbox, once it manages windows
    start_xembed_tray     trayer, a notification area of the X kind
    start_sni_host        status-notifier-watcher and gtk-sni-tray-standalone --bottom
    start_weston          a headless Wayland compositor
    switch_on_accessibility   as a desktop does when a screen reader runs

The home: HOME, the XDG folders and the runtime folder are new, empty folders of the test's own,
so nothing a part keeps there reaches the user's home. fontconfig keeps its cache beside the home,
in the desktop's folder (fontconfig_file), unless the caller chose its configuration already."""
import os
import select
import shutil
import tempfile
from xml.sax.saxutils import escape

import pytest

from . import bus as dbus_bus
from . import managing, sni, waiting
from .clipboard import Clipboard
from .pictures import read_png, screenshot
from .processes import Processes
from .xinput import Hand
from .xwindows import XDisplay

SCREEN = "1280x1024x24"
# Variables of the caller's desktop that would lead the test's programs to it.
FOREIGN = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_PID",
           "XAUTHORITY", "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "AT_SPI_BUS_ADDRESS")


class Skip(pytest.skip.Exception):
    """A part the test needs is not installed: pytest reports the test as skipped."""


def require(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is not installed")


def fontconfig_file(folder):
    """A fontconfig configuration that is the system's with a cache folder of its own in front,
    under folder, outside the home: fontconfig writes its cache into the first cache folder it
    can. When the system's cache is older than a font folder (a package wrote into it after the
    cache was built), every program that uses fonts builds that folder's cache anew; without
    this that lands in the home, and would hide among what the program itself writes there."""
    os.makedirs(folder, mode=0o700, exist_ok=True)
    path = os.path.join(folder, "fonts.conf")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n'
                f"  <cachedir>{escape(os.path.join(folder, 'cache'))}</cachedir>\n"
                '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n</fontconfig>\n')
    return path


class Desktop:
    def __init__(self, folder):
        self.folder = folder
        self.logs = os.path.join(folder, "logs")
        self.home = os.path.join(folder, "home")
        self.runtime = os.path.join(folder, "runtime")
        for path in (self.logs, self.runtime, *(os.path.join(self.home, p) for p in
                                                (".config", ".cache", ".local/share", ".local/state"))):
            os.makedirs(path, mode=0o700, exist_ok=True)
        env = {k: v for k, v in os.environ.items() if k not in FOREIGN}
        env.update(HOME=self.home, XDG_CONFIG_HOME=f"{self.home}/.config", XDG_CACHE_HOME=f"{self.home}/.cache",
                   XDG_DATA_HOME=f"{self.home}/.local/share", XDG_STATE_HOME=f"{self.home}/.local/state",
                   XDG_RUNTIME_DIR=self.runtime, LC_ALL="C.UTF-8")
        if "FONTCONFIG_FILE" not in env:
            env["FONTCONFIG_FILE"] = fontconfig_file(os.path.join(folder, "fontconfig"))
        self.env = env
        self.processes = Processes(self.logs, env)
        self.x = self.hand = self.clipboard = self.bus = None
        self.x_server = self.session_bus = self.window_manager = None
        self.xembed_tray = self.sni_watcher = self.sni_host = self.weston = None
        self.wayland_name = None

    def start(self, name, argv, **kwargs):
        return self.processes.start(name, argv, **kwargs)

    def _start_reporting(self, name, argv_for, log):
        """Starts a part that writes one line to the descriptor it is given (its display number,
        its address) once it is ready: the process and that line."""
        reader, writer = os.pipe()
        try:
            process = self.start(name, argv_for(writer), log=log, pass_fds=[writer])
            os.close(writer)
            line = b""
            while not line.endswith(b"\n"):
                ready, _, _ = select.select([reader], [], [], waiting.TIMEOUT)
                chunk = os.read(reader, 256) if ready else b""
                if not chunk:
                    waiting.fail(f"{name} did not start" + process.tail())
                line += chunk
        finally:
            os.close(reader)
        return process, line.decode().strip()

    def close(self):
        """Ends every part, newest first, and closes the test's own connections."""
        self.close_bus()
        self.close_x()
        self.processes.end_all()

    def close_x(self):
        for connection in (self.clipboard, self.x):
            if connection is not None:
                try:
                    connection.close()
                except Exception:
                    pass  # the server may have gone first
        self.clipboard = self.x = None

    def close_bus(self):
        if self.bus is not None:
            try:
                self.bus.close()
            except Exception:
                pass
        self.bus = None

    # --- X server ------------------------------------------------------------------------------

    def start_x_server(self):
        require("Xvfb")
        self.x_server, number = self._start_reporting(
            "the X server", lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", SCREEN,
                                        "-nolisten", "tcp", "-noreset"], "xvfb.log")
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.connect_x_server(f":{int(number)}")
        return self.x_server

    def connect_x_server(self, name, xauthority=None):
        """Makes the X server name the test's (desktop.x, hand, clipboard): the Xvfb above, or
        one another part started, such as the Xwayland of a Wayland session."""
        self.env["DISPLAY"] = name
        if xauthority:
            self.env["XAUTHORITY"] = xauthority
            os.environ["XAUTHORITY"] = xauthority  # python-xlib reads it from here
        self.x = XDisplay(name)
        # A key held down longer than the repeat delay on a busy machine must not type twice.
        from Xlib import X
        self.x.connection.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.x.sync()
        self.hand = Hand(self.x)
        self.clipboard = Clipboard(name)

    def failure_report(self, folder):
        """The screen's picture and the window tree, into folder; what it saved."""
        saved = []
        if self.x is None:
            return saved
        try:
            path = os.path.join(folder, "screen.png")
            if screenshot(self.x, path):
                saved.append(path)
            path = os.path.join(folder, "windows.txt")
            with open(path, "w") as f:
                f.write(self.x.tree_text() + "\n")
            saved.append(path)
        except Exception as problem:  # the report must not hide the failure
            saved.append(f"(no picture: {problem})")
        return saved

    # --- Session bus ---------------------------------------------------------------------------

    def start_session_bus(self):
        require("dbus-daemon")
        self.session_bus, address = self._start_reporting(
            "the session bus", lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"],
            "dbus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.bus = dbus_bus.Bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        return self.session_bus

    def switch_on_accessibility(self):
        """As a desktop does when a screen reader runs: at-spi2-core starts its bus and registry,
        and Qt programs started afterwards describe their windows on it."""
        require("/usr/libexec/at-spi-bus-launcher")
        if self.bus is None:
            self.start_session_bus()
        self.bus.set_property("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", "IsEnabled", True)

    # --- Window manager ------------------------------------------------------------------------

    def start_window_manager(self, free_keys=()):
        """openbox, which keeps Alt+Space for its own window menu as the big desktops' do; with
        free_keys (openbox's names, "A-space"), those keys are left to the programs."""
        require("openbox")
        # The packaged settings only, none of the user's.
        config = os.path.join(self.folder, "config")
        if free_keys:
            self._openbox_settings_without(os.path.join(config, "openbox", "rc.xml"), free_keys)
        self.window_manager = self.start_openbox("the window manager", "openbox.log", XDG_CONFIG_HOME=config)
        return self.window_manager

    def start_openbox(self, name, log, **env):
        """openbox on the test's X server, once it manages windows (harness.managing)."""
        mark = os.path.join(self.folder, f"openbox-managing-{len(self.processes.started)}")
        process = self.start(name, managing.openbox_argv(mark), log=log, env=env)
        managing.wait_for_mark(f"{name} to manage windows", mark)
        return process

    @staticmethod
    def _openbox_settings_without(path, keys):
        """openbox's packaged settings less the key bindings of keys, written to path."""
        import xml.etree.ElementTree as ElementTree
        namespace = "http://openbox.org/3.4/rc"
        ElementTree.register_namespace("", namespace)
        tree = ElementTree.parse("/etc/xdg/openbox/rc.xml")
        keyboard = tree.getroot().find(f"{{{namespace}}}keyboard")
        for binding in keyboard.findall(f"{{{namespace}}}keybind"):
            if binding.get("key") in keys:
                keyboard.remove(binding)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tree.write(path, xml_declaration=True, encoding="UTF-8")

    def start_i3(self):
        """i3, a tiling window manager with no minimize and no task bar, with its built-in
        settings and no bar of its own: it floats the calculator, whose size is fixed."""
        require("i3")
        config = os.path.join(self.folder, "i3.config")
        with open(config, "w") as f:
            f.write("font pango:monospace 8\n")
        self.window_manager = self.start("the window manager", ["i3", "-c", config], log="i3.log")
        waiting.wait_for("the window manager", lambda: self.x.window_manager_name() == "i3")
        managing.wait_until_managing(self.x, "the window manager to manage windows")
        return self.window_manager

    # --- Notification areas --------------------------------------------------------------------

    def tray_available(self):
        """Whether Qt programs started now would find a notification area: a StatusNotifierItem
        host registered at the watcher, or an owner of the XEmbed tray selection."""
        if self.bus is not None and sni.host_registered(self.bus):
            return True
        return self.x.xembed_tray_owner() != 0

    def start_xembed_tray(self, width=None):
        """trayer on the top edge of the screen, ready once Qt programs see it: as wide as its
        icons ask, or `width` pixels wide."""
        require("trayer")
        size = ["--widthtype", "request"] if width is None else ["--widthtype", "pixel", "--width", str(width)]
        self.xembed_tray = self.start("the tray host", [
            "trayer", "--edge", "top", "--align", "right", *size, "--height", "24",
            "--SetDockType", "true", "--SetPartialStrut", "false", "--transparent", "false"], log="trayer.log")
        waiting.wait_for("the notification area", self.tray_available)
        return self.xembed_tray

    def stop_xembed_tray(self):
        self.xembed_tray.stop()
        waiting.wait_for("the XEmbed notification area to go", lambda: self.x.xembed_tray_owner() == 0)

    def start_sni_host(self):
        """The watcher, then a host: a strip along the bottom of the screen with the items' icons
        from its left end. A right click there shows an item's exported menu, a left click asks
        the item to activate."""
        require("status-notifier-watcher", "gtk-sni-tray-standalone")
        if self.bus is None:
            self.start_session_bus()
        self.sni_watcher = self.start("the StatusNotifierWatcher", ["status-notifier-watcher"], log="sni-watcher.log")
        waiting.wait_for("the StatusNotifierWatcher on the bus", lambda: self.bus.has_owner(sni.WATCHER))
        # Accessibility stays off: the host would start the accessibility bus for nothing.
        self.sni_host = self.start("the StatusNotifierItem host", ["gtk-sni-tray-standalone", "--bottom"],
                                   log="sni-host.log", env={"NO_AT_BRIDGE": "1"})
        waiting.wait_for("the StatusNotifierItem host", lambda: sni.host_registered(self.bus))
        waiting.wait_for("the notification area", self.tray_available)
        return self.sni_host

    def stop_sni_host(self):
        """As when the panel holding them goes."""
        self.sni_host.stop()
        self.sni_watcher.stop()
        waiting.wait_until_gone("the StatusNotifierItem host to go", lambda: sni.host_registered(self.bus))

    # --- Wayland -------------------------------------------------------------------------------

    def start_weston(self):
        """A headless weston; clients reach it with WAYLAND_DISPLAY=self.wayland_name."""
        require("weston")
        self.wayland_name = "wayland-e2e"
        self.weston = self.start("weston", [
            # --debug offers the screenshot protocol that weston-screenshooter uses.
            "weston", "--backend=headless-backend.so", "--use-pixman", "--no-config", "--idle-time=0", "--debug",
            f"--socket={self.wayland_name}", f"--log={os.path.join(self.logs, 'weston.log')}"], log="weston-output.log")
        socket = os.path.join(self.runtime, self.wayland_name)
        waiting.wait_for("weston's socket", lambda: os.path.exists(socket))
        return self.weston

    def wayland_picture(self):
        """What weston shows, as (width, height, pixels), taken by weston-screenshooter."""
        require("weston-screenshooter")
        folder = tempfile.mkdtemp(dir=self.folder)
        try:
            shooter = self.start("weston-screenshooter", ["weston-screenshooter"], log="screenshooter.log",
                                 env={"WAYLAND_DISPLAY": self.wayland_name, "DISPLAY": None}, cwd=folder)
            status = shooter.wait_for_exit()
            pictures = os.listdir(folder)
            if status != 0 or len(pictures) != 1:
                waiting.fail(f"weston-screenshooter ended with status {status}, leaving {pictures}" + shooter.tail())
            return read_png(os.path.join(folder, pictures[0]))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
