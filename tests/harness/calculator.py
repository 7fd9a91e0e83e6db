"""The program under test as a user meets it: started with an environment, its main window found
by what a user sees (its process, its title, a normal top-level window), its menus, the Info
dialog, its display read through the clipboard, its icon in either kind of notification area,
and the desktop's opener that it hands addresses to."""
import os
import random
import shlex
import time

from . import sni
from .pictures import painted
from .waiting import Failure, fail, wait_for

# How long a hand takes at the least to react to something that has just come up on the screen.
REACTION = 0.3

TITLE = "VALKARO-Rechner"
INFO_TITLE = "Info — VALKARO-Rechner"
WEB_ADDRESS = "https://www.valkaro.example"
MAIL_ADDRESS = "mailto:info@valkaro.example"
# A spot of the face with no button, label or tool tip under it: a click there brings the
# keyboard to the calculator, as a user does.
PLAIN_SPOT = (10, 40)
# How long a docked icon must stay in one place before it counts as settled, in seconds.
ICON_SETTLING = 0.3


def program_command():
    """The program under test (VALKARO_PROGRAM, or the option --program) and the emulator that
    runs it for a foreign processor (E2E_EMULATOR, e.g. qemu-aarch64)."""
    program = os.environ.get("VALKARO_PROGRAM")
    if not program:
        here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        program = os.path.join(here, "build", "valkaro-rechner")
    emulator = shlex.split(os.environ.get("E2E_EMULATOR", ""))
    return emulator, program


class Opener:
    """A stand-in for the desktop's opener, first on the program's PATH: Qt hands web and mail
    addresses to the first xdg-open there. It writes one line per call (the number of arguments,
    then the arguments) and the window system it would leave the browser to (QT_QPA_PLATFORM,
    "-" if unset)."""

    def __init__(self, folder):
        self.bin = os.path.join(folder, "bin")
        os.makedirs(self.bin, exist_ok=True)
        self.calls_log = os.path.join(folder, "logs", "opened.log")
        self.env_log = os.path.join(folder, "logs", "opener-env.log")
        open(self.calls_log, "w").close()
        script = os.path.join(self.bin, "xdg-open")
        with open(script, "w") as f:
            f.write("#!/bin/sh\n"
                    "line=$#\n"
                    'for argument in "$@"; do line="$line $argument"; done\n'
                    f"printf '%s\\n' \"${{QT_QPA_PLATFORM--}}\" >>{shlex.quote(self.env_log)}\n"
                    f"printf '%s\\n' \"$line\" >>{shlex.quote(self.calls_log)}\n")
        os.chmod(script, 0o755)

    def calls(self):
        with open(self.calls_log) as f:
            return f.read().splitlines()

    def platforms(self):
        try:
            with open(self.env_log) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def expect(self, n, address):
        """The opener's nth call (from 1), once it came, had address as its only argument."""
        wait_for(f"call {n} of xdg-open", lambda: len(self.calls()) >= n)
        call = self.calls()[n - 1]
        if call != f"1 {address}":
            fail(f"xdg-open call {n} was {call!r}, expected '1 {address}'")


class Calculator:
    def __init__(self, desktop):
        self.desktop = desktop
        self.x, self.hand, self.clipboard = desktop.x, desktop.hand, desktop.clipboard
        self.opener = Opener(desktop.folder)
        self.process = None
        self.window = None
        # How open_window_menu opens the window menu: a key, or "icon" for a click on the
        # title-bar icon (icon_centre must then be given). A window manager may keep Alt+Space.
        self.window_menu_key = "alt+space"
        self.icon_centre = None  # (x, y) in the window
        self._settled = None

    # --- Start and end -------------------------------------------------------------------------

    @property
    def pid(self):
        return self.process.pid

    def launch(self, *args, env=None):
        """Starts the program with env applied to the test's environment (a value None unsets a
        variable); its output goes to program.log."""
        emulator, program = program_command()
        full = {"PATH": self.opener.bin + os.pathsep + self.desktop.env.get("PATH", os.defpath)}
        full.update(env or {})
        self.process = self.desktop.start("the calculator", [*emulator, program, *args], log="program.log", env=full)
        self.window = None
        return self.process

    def start(self, *args, env=None):
        """Starts the program and waits until its window is shown."""
        self.launch(*args, env=env)
        self.window = wait_for("the calculator window", self.find_main_window)
        wait_for("the calculator window to be shown", lambda: self.x.is_viewable(self.window))
        return self

    def wait_for_exit(self):
        """Waits until the program has ended on its own; its status."""
        return self.process.wait_for_exit()

    def expect_exit(self, when):
        status = self.wait_for_exit()
        if status != 0:
            fail(f"the program ended with status {status} {when}" + self.process.tail())

    def stop(self):
        self.process.stop()

    def log_text(self):
        with open(self.process.log, errors="replace") as f:
            return f.read()

    # --- Its windows ---------------------------------------------------------------------------

    def windows(self, shown_only=False, max_depth=0):
        return self.x.windows_of(self.pid, shown_only, max_depth)

    def main_windows(self):
        """Every window the program has that could be its main window, shown or not: titled as the
        calculator, managed by a window manager (no override-redirect), of the normal type. The
        tray icon has the same title, but bypasses the window manager."""
        found = []
        for w in self.windows():
            facts = self.x.facts(w)
            if facts is None or facts.override or self.x.name(w) != TITLE:
                continue
            types = self.x.atoms(w, "_NET_WM_WINDOW_TYPE")
            if types and "_NET_WM_WINDOW_TYPE_NORMAL" not in types:
                continue
            found.append(w)
        return found

    def find_main_window(self):
        """The main window: one of main_windows that is a top-level window (a child of the root,
        or one the window manager has taken into its frame)."""
        clients = self.x.client_list()
        for w in self.main_windows():
            if self.x.is_top_level(w) or w in clients:
                return w
        return None

    def facts(self):
        return self.x.facts(self.window)

    def origin(self):
        return self.x.origin(self.window)

    def is_shown(self):
        return self.x.is_viewable(self.window)

    def is_unmapped(self):
        return self.x.is_unmapped(self.window)

    def shown_windows_titled(self, title):
        return [w for w in self.windows() if self.x.is_viewable(w) and self.x.name(w) == title]

    def find_info(self):
        """The Info dialog once it is shown (one window so titled), else None."""
        shown = self.shown_windows_titled(INFO_TITLE)
        return shown[0] if len(shown) == 1 else None

    def shown_menus(self):
        """The program's open pop-up menus (the window menu, the tray menu): its shown top-level
        windows that bypass the window manager, tool tips aside."""
        menus = []
        for w in self.windows(shown_only=True, max_depth=1):
            facts = self.x.facts(w)
            if facts is None or not facts.override:
                continue
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.x.atoms(w, "_NET_WM_WINDOW_TYPE"):
                continue
            menus.append(w)
        return menus

    def no_menu_shown(self):
        return not self.shown_menus()

    def find_menu(self):
        """The open menu once exactly one is shown, else None."""
        menus = self.shown_menus()
        return menus[0] if len(menus) == 1 else None

    def has_focus(self, window=None):
        return self.x.has_focus(self.window if window is None else window)

    def is_iconic(self):
        """Minimized, as the program asks for it in its hints (with no window manager the window
        stays mapped)."""
        return self.x.initial_state(self.window) == "Iconic"

    def no_windows_left(self):
        """No window of the program is left anywhere, docked tray icon included."""
        return not self.windows()

    # --- The keyboard and the display ----------------------------------------------------------

    def focus(self, scale=1):
        """A click on a plain spot of the face, as a user does to bring the keyboard to it
        (scale: the one Qt draws the window at)."""
        self.hand.click_in(self.window, *(scale * c for c in PLAIN_SPOT))
        wait_for("the keyboard focus on the calculator", self.has_focus)

    def type(self, text):
        self.hand.type(text)

    def key(self, *keys):
        self.hand.key(*keys)

    def clipboard_text(self):
        return self.clipboard.read()

    def put_on_clipboard(self, text):
        if not self.clipboard.put(text):
            fail(f"could not put {text!r} on the clipboard")
        wait_for(f"{text!r} on the clipboard", lambda: self.clipboard.read() == text)

    def read_display(self):
        """What the display shows, copied with Ctrl+C (the calculator must have the keyboard
        focus). A marker put on the clipboard first keeps an older copy from passing for it."""
        marker = f"marker-{random.getrandbits(32)}"
        self.put_on_clipboard(marker)
        self.key("ctrl+c")
        return wait_for("the display on the clipboard",
                        lambda: (lambda t: t if t and t != marker else None)(self.clipboard.read()))

    def expect_display(self, expected, when=""):
        shown = self.read_display()
        if shown != expected:
            fail(f"the display shows {shown!r}, expected {expected!r}{' ' + when if when else ''}")

    def expect_back(self, shown_by, display, when, origin=None):
        """The window back as a user wants it after a trip away: shown (shown_by says by what),
        where it was (origin, if given), with the keyboard focus and its display."""
        wait_for(shown_by, self.is_shown)
        if origin is not None and self.origin() != origin:
            fail(f"{when} the window is at {self.origin()}, it was at {origin}")
        wait_for(f"the keyboard focus on the calculator {when}", self.has_focus)
        self.expect_display(display, when)

    # --- The window menu -----------------------------------------------------------------------

    def open_window_menu(self):
        """Opens the window menu (window_menu_key, or a click on the title-bar icon) and returns it."""
        wait_for("no menu open", self.no_menu_shown)
        wait_for("the keyboard focus on the calculator", self.has_focus)
        if self.window_menu_key == "icon":
            self.hand.click_in(self.window, *self.icon_centre)
        else:
            self.key(self.window_menu_key)
        return wait_for("the window menu", self.find_menu)

    def menu_command(self, *keys):
        """Opens the window menu and presses keys in it, one after the other."""
        self.open_window_menu()
        self.key(*keys)
        wait_for("the window menu to close", self.no_menu_shown)

    def send_to_tray(self):
        self.menu_command("t")
        wait_for("Send to Tray to hide the window", self.is_unmapped)

    def click_menu_item(self, menu, n, count):
        """Clicks the middle of the nth of a menu's count rows."""
        facts = self.x.facts(menu)
        if facts is None:
            fail("the menu went away")
        self.hand.click_at(facts.x + facts.width // 2, facts.y + facts.height * (2 * n - 1) // (2 * count))

    def park_pointer(self):
        """Out of the way of every window, so that no tool tip comes up under the pointer."""
        self.hand.move(5, self.x.screen.height_in_pixels - 9)

    def close_info(self, key="Return"):
        info = wait_for("the Info dialog", self.find_info)
        wait_for("the keyboard focus on the Info dialog", lambda: self.has_focus(info))
        self.key(key)
        wait_for(f"{key} to close the Info dialog", lambda: not self.x.is_viewable(info))

    # --- The notification area, X kind ---------------------------------------------------------

    def docked_icons(self):
        """The program's icons docked in a tray: its windows taken into another program's window
        and shown there (a window manager's frames hold its clients, which are no icons)."""
        clients = self.x.client_list()
        return [w for w in self.windows() if w not in clients and self.x.parent(w) not in (None, self.x.root)
                and self.x.is_viewable(w)]

    def _settled_icon(self):
        icons = self.docked_icons()
        self._icons_seen = len(icons)
        if len(icons) != 1:
            # None yet, or an old one not yet gone while a tray takes the icon anew.
            self._settled = None
            return None
        facts = self.x.facts(icons[0])
        if facts is None:
            return None
        here = (icons[0], facts.x, facts.y, facts.width, facts.height)
        if self._settled is None or self._settled[0] != here:
            self._settled = (here, time.monotonic())
            return None
        return here if time.monotonic() - self._settled[1] >= ICON_SETTLING else None

    def wait_for_tray_icon(self):
        """The icon's window and centre, once exactly one is docked and has stayed put for a while
        (the tray lays itself out anew when an icon arrives; a tray host that starts anew may hold
        the old icon for a moment beside the new one)."""
        self._settled, self._icons_seen = None, 0
        try:
            window, x, y, width, height = wait_for("the tray icon", self._settled_icon)
        except Failure as failure:
            raise Failure(f"{failure} ({self._icons_seen} icons docked at the last look, expected one)") from None
        self.tray_icon = (window, x + width // 2, y + height // 2)
        return self.tray_icon

    def click_tray_icon(self, button=1):
        _, x, y = self.tray_icon
        self.hand.click_at(x, y, button)

    def open_tray_menu(self):
        """Opens the icon's menu with a right click and checks it came up where the pointer is."""
        wait_for("no menu open", self.no_menu_shown)
        _, x, y = self.tray_icon
        self.click_tray_icon(3)
        menu = wait_for("the tray icon's menu", self.find_menu)
        facts = self.x.facts(menu)
        if facts is None:
            fail("the tray menu went away")
        if not (facts.x <= x < facts.x + facts.width and facts.y <= y < facts.y + facts.height):
            fail(f"the tray menu at {facts.width}x{facts.height}+{facts.x}+{facts.y} is not at the pointer ({x},{y})")
        return menu

    def choose_tray_menu_item(self, menu, n):
        """Clicks the nth of the tray menu's two items (1 Anzeigen, 2 Beenden)."""
        self.click_menu_item(menu, n, 2)

    # --- The notification area, D-Bus kind -----------------------------------------------------

    def sni_item(self):
        """The program's one item at the watcher, else None."""
        found = sni.items_of(self.desktop.bus, self.pid)
        return found[0] if len(found) == 1 else None

    def wait_for_sni_item(self):
        self.item = wait_for("the calculator's item at the watcher", self.sni_item)
        return self.item

    def _sni_icon(self):
        for strip in self.x.windows_of(self.desktop.sni_host.pid, shown_only=True):
            facts = self.x.facts(strip)
            if facts is None or facts.width <= 200:
                continue
            # The first icon sits at the strip's left end, a square as high as the strip.
            if not painted(self.x, strip, 0, 0, facts.height, facts.height):
                return None
            return facts.x + facts.height // 2, facts.y + facts.height // 2
        return None

    def wait_for_sni_icon(self):
        """The centre of the first icon in the host's strip, once the host has drawn it there."""
        self.wait_for_sni_item()
        self.sni_icon = wait_for("the item's icon in the host", self._sni_icon)
        # No hand clicks an icon the moment it is drawn; a click within milliseconds of it, before
        # the host has wired the icon to the item, may go nowhere.
        time.sleep(REACTION)
        return self.sni_icon

    def click_sni_icon(self, button=1):
        self.hand.click_at(*self.sni_icon, button)

    def host_popups(self):
        """The host's shown pop-up windows on the screen: top-level windows that bypass the window
        manager (GTK keeps a small one off the screen)."""
        popups = []
        for w in self.x.windows_of(self.desktop.sni_host.pid, shown_only=True, max_depth=1):
            facts = self.x.facts(w)
            if facts and facts.override and facts.x >= 0 and facts.y >= 0:
                popups.append((w, facts))
        return popups

    def open_host_menu(self):
        """Opens the menu the host shows on a right click on the icon, with the item's entries (at
        least two rows high). A host that has not yet read the item's menu shows it empty: it is
        closed, and asked for again."""
        def attempt():
            self.click_sni_icon(3)
            popup = wait_for("a menu from the host", lambda: (self.host_popups() or [None])[0])
            window, facts = popup
            if facts.height >= 30:
                return window
            self.hand.key("Escape")
            wait_for("the host's empty menu to close", lambda: not self.host_popups())
            return None
        return wait_for("the host's menu with the item's entries", attempt)

    def show_from_host_menu(self):
        """Anzeigen from the menu the host shows on a right click on the icon."""
        self.click_menu_item(self.open_host_menu(), 1, 2)
