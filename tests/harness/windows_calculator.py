"""The Windows program in a Wine session, as a user meets it: the calculator of harness.calculator,
started through Wine, with its windows found as Wine makes them. Wine keeps hidden top-level
windows of its own and of the program's (the Info dialog made at start), so the main window is
the program's first shown, managed, named window, and the Info dialog the other one shown.
Where Wine differs from Windows and from the Linux build:
  - while the Info dialog is active, X's keyboard focus stays on the calculator's window (Wine
    hands the keys to the dialog itself), so no wait looks for X's focus on the dialog;
  - the tray icon's window is Wine's explorer's, not the program's: the icon is the window that
    the tray host has taken in."""
import random
import time

from .bells import Bells
from .calculator import Calculator, program_command
from .waiting import wait_for

# The middle of the icon Wine draws at the caption's left end, in its default frame metrics (a
# 3-pixel frame, a caption of 18 pixels with a 16-pixel icon): Wine's, not the program's.
CAPTION_ICON = (12, 12)
# Seconds after which a Ctrl+C whose copy has not reached the X clipboard is pressed again.
COPY_AGAIN = 1.0


class WindowsCalculator(Calculator):
    def __init__(self, desktop, wine):
        super().__init__(desktop)
        self.wine = wine
        self.bells = Bells(desktop.env["DISPLAY"])
        self.opener = None  # winebrowser hands addresses to the session's stand-in (wine.opened)
        self.icon_centre = CAPTION_ICON
        self.program = None  # another than the build's (VALKARO_PROGRAM), e.g. the installed one

    def launch(self, *args, env=None):
        program = self.program or program_command()[1]
        self.process = self.wine.launch(program, *args, name="the calculator", log="program.log")
        self.window = None
        return self.process

    def _managed(self, shown):
        clients = self.x.client_list()
        return [w for w in self.windows(shown_only=shown)
                if w in clients and self.x.name(w) and not self.x.facts(w).override]

    def main_windows(self):
        return [self.window] if self.window else self._managed(shown=True)[:1]

    def find_info(self):
        others = [w for w in self._managed(shown=True) if w != self.window]
        return others[0] if len(others) == 1 else None

    def read_display(self):
        """What the display shows, copied with Ctrl+C, a marker put on the clipboard first (as in
        harness.calculator). Wine takes a new X clipboard in a moment after it changed, and a copy
        made meanwhile is lost under it; so Ctrl+C, which changes nothing else, is pressed again
        each time a copy has not come within a while."""
        marker = f"marker-{random.getrandbits(32)}"
        self.put_on_clipboard(marker)
        last = [0.0]

        def copied():
            if time.monotonic() - last[0] >= COPY_AGAIN:
                self.key("ctrl+c")
                last[0] = time.monotonic()
            text = self.clipboard.read()
            return text if text and text != marker else None
        return wait_for("the display on the clipboard", copied)

    def close_info(self, key="Return"):
        info = wait_for("the Info dialog", self.find_info)
        self.key(key)
        wait_for(f"{key} to close the Info dialog", lambda: not self.x.is_viewable(info))

    def docked_icons(self):
        """The icons docked in the tray host (trayer): the shown windows it has taken in from
        another program; only the program under test makes tray icons in the session."""
        tray = self.desktop.xembed_tray
        if tray is None:
            return []
        found = []
        for panel in self.x.windows_of(tray.pid, shown_only=True):
            stack = list(self.x.children(panel))
            while stack:
                w = stack.pop()
                pid = self.x.pid(w)
                if pid is not None and pid != tray.pid and self.x.is_viewable(w):
                    found.append(w)
                else:
                    stack.extend(self.x.children(w))
        return found

    def beeps(self):
        return self.bells.count()

    def expect_opened(self, n, address):
        self.wine.expect_opened(n, address)

    def close(self):
        self.bells.close()

