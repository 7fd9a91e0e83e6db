"""A Wine session for the Windows build, on the test's X server: a prefix of the test's own, its
server kept up in the foreground as a watched part, Wine's own window frames (Decorated=N: Wine
draws the caption and opens Windows' own system menu; the window manager must leave Alt+Space to
it), and a logging stand-in for the browser and the mail program that winebrowser hands
ShellExecute's addresses to.

Wine's helper processes (services, devices, explorer) inherit the output of the program that
starts them: every Wine program here writes into a file, never into a pipe a test would read
(such a read would wait for the helpers). Each session has its own prefix, and so its own
server socket; its X server is the test's own (-displayfd)."""
import os
import shlex
import shutil

from .desktop import require
from .waiting import fail, wait_for

# The session's settings: key, value, text.
SETTINGS = (
    # Wine draws the frames, so the system menu it opens is Windows' own.
    (r"HKCU\Software\Wine\X11 Driver", "Decorated", "N"),
    # winebrowser hands web and mail addresses to these programs, the first that runs.
    (r"HKCU\Software\Wine\WineBrowser", "Browsers", "{opener}"),
    (r"HKCU\Software\Wine\WineBrowser", "Mailers", "{opener}"),
)
# Every Wine program starts with the address space laid out without randomization: now and then
# a randomized layout takes the place Wine keeps for Windows' shared user data, and the program
# ends at once ("failed to map the shared user data").
FIXED_LAYOUT = ["setarch", "x86_64", "--addr-no-randomize"]
WINE = [*FIXED_LAYOUT, "wine"]

# Wine's own fonts, among them Marlett, whose glyphs are the caption's buttons. Debian keeps them
# (fonts-wine) where wineboot does not copy them into a new prefix, nor Wine nor fontconfig looks:
# without them the buttons show Marlett's letters ("0 1 r") in another font.
WINE_FONTS = "/usr/share/wine/fonts"

ROOTS = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER"}


class Wine:
    def __init__(self, desktop):
        require("wine", "wineboot", "wineserver")
        self.desktop = desktop
        self.prefix = os.path.join(desktop.folder, "wine-prefix")
        self.env = {"WINEPREFIX": self.prefix, "WINEARCH": "win64", "WINEDEBUG": "-all,err+all",
                    # No Mono or Gecko installers, no menu entries or file types on the Linux side.
                    "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"}
        self.opened_log = os.path.join(desktop.logs, "opened.log")
        self.server = None
        self.programs = []
        self._runs = 0

    def start(self):
        """Makes the prefix, starts its server and loads the settings; returns once Wine's
        helpers run, so that a program started next has only itself to start."""
        os.makedirs(self.prefix)
        self.server = self.desktop.start("the Wine server", ["wineserver", "-f", "-p"],
                                         log="wineserver.log", env=self.env)
        self.run_to_end("wineboot", ["wineboot", "--init"], direct=True)
        self._link_wine_fonts()
        opener = os.path.join(self.desktop.folder, "bin", "wine-opener")
        os.makedirs(os.path.dirname(opener), exist_ok=True)
        open(self.opened_log, "w").close()
        with open(opener, "w") as f:
            f.write("#!/bin/sh\n"
                    "line=$#\n"
                    'for argument in "$@"; do line="$line $argument"; done\n'
                    f"printf '%s\\n' \"$line\" >>{shlex.quote(self.opened_log)}\n")
        os.chmod(opener, 0o755)
        for key, name, value in SETTINGS:
            self.run_to_end("reg", ["reg", "add", key, "/v", name, "/d", value.format(opener=opener), "/f"])
        return self

    def _link_wine_fonts(self):
        """Wine's fonts in the prefix's Fonts folder, where Wine looks; what the prefix has of them
        already stays."""
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name in sorted(os.listdir(WINE_FONTS)) if os.path.isdir(WINE_FONTS) else ():
            target = os.path.join(fonts, name)
            if not os.path.lexists(target):
                os.symlink(os.path.join(WINE_FONTS, name), target)

    def launch(self, program, *args, name=None, log=None, watched=True):
        """Starts a Windows program (a Unix path or a Windows one) in the session; its Process."""
        self._runs += 1
        process = self.desktop.start(name or os.path.basename(program), [*WINE, program, *args],
                                     log=log or f"wine-{self._runs}.log", env=self.env, watched=watched)
        self.programs.append(process)
        return process

    def run_to_end(self, name, argv, direct=False):
        """Runs a Wine program (or, direct, a Wine tool such as wineboot) until it ends; fails
        naming it when its status is not 0. Its output, in a log of its own."""
        self._runs += 1
        command = [*FIXED_LAYOUT, *argv] if direct else [*WINE, *argv]
        process = self.desktop.start(name, command, log=f"wine-{self._runs}-{name}.log", env=self.env,
                                     watched=False)
        status = process.wait_for_exit()
        if status != 0:
            fail(f"{' '.join(argv)} ended with status {status}, expected 0" + process.tail())
        return process

    def output_of(self, name, argv):
        """What a Wine console program (reg, cmd) wrote, run to its end; None when its status
        was not 0."""
        self._runs += 1
        process = self.desktop.start(name, [*WINE, *argv], log=f"wine-{self._runs}-{name}.log",
                                     env=self.env, watched=False)
        status = process.wait_for_exit()
        with open(process.log, errors="replace") as f:
            text = f.read().replace("\r\n", "\n")
        return text if status == 0 else None

    def registry_subkeys(self, key):
        """The names of a registry key's subkeys, or None when the key does not exist."""
        text = self.output_of("reg", ["reg", "query", key])
        if text is None:
            return None
        root, _, path = key.partition("\\")
        full = (ROOTS.get(root.upper(), root) + "\\" + path + "\\").lower()
        return sorted(line.strip()[len(full):] for line in text.splitlines()
                      if line.strip().lower().startswith(full))

    def registry_values(self, key):
        """The values of a registry key ({name: text}), or None when the key does not exist."""
        text = self.output_of("reg", ["reg", "query", key])
        if text is None:
            return None
        values = {}
        for line in text.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values

    def unix_path(self, windows):
        """Where a path of drive C: lies in the prefix."""
        drive, _, rest = windows.partition(":")
        if drive.upper() != "C":
            fail(f"{windows} is not on drive C:")
        return os.path.join(self.prefix, "drive_c", *[p for p in rest.split("\\") if p])

    def opened(self):
        """The addresses winebrowser handed on, one line each: the number of arguments, then
        the arguments."""
        with open(self.opened_log) as f:
            return f.read().splitlines()

    def expect_opened(self, n, address):
        """Call n (from 1) of the stand-in had address as its only argument. Wine's ShellExecute
        writes a web address without a path with its "/" (https://host/), as a browser shows it."""
        wait_for(f"call {n} of the browser or mail program", lambda: len(self.opened()) >= n)
        call = self.opened()[n - 1]
        accepted = [f"1 {address}"] + ([f"1 {address}/"] if address.count("/") == 2 else [])
        if call not in accepted:
            fail(f"call {n} of the browser or mail program was {call!r}, expected {accepted[0]!r}")

    def stop(self):
        """Ends every program of the session and then its server."""
        if self.server is None:
            return
        if self.server.running():
            # The server ends with its programs, which the test no longer waits for.
            for process in (self.server, *self.programs):
                process.unwatch()
            killer = self.desktop.start("wineserver -k", ["wineserver", "-k"], log="wineserver-kill.log",
                                        env=self.env, watched=False)
            killer.wait_for_exit()
        self.server.stop()
        shutil.rmtree(self.prefix, ignore_errors=True)
