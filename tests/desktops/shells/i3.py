"""i3, a tiling window manager, with its packaged settings and i3bar, whose notification area docks
X (XEmbed) icons. i3 floats a window of a fixed size (the calculator's) above the tiled ones, at
the size it asks for.

What i3 does not have, so the scenario's steps for it do not apply: a minimize (and a task bar to
come back from), and a layer above other floating windows (it takes no notice of
_NET_WM_STATE_ABOVE): a floating window stays above the tiled ones, which is what the calculator
is kept on top of here."""
import os

from harness.waiting import wait_for

from .base import Shell
from .xembed import XEmbedTray


class I3(XEmbedTray, Shell):
    name = "i3"
    product, package = "i3", "i3-wm"
    tools = ("i3", "i3bar")
    minimizes = False
    skipped_steps = {"minimize": "i3 has no minimize and no task bar"}
    known_lacks = {"centring": "i3 places an undecorated floating window 2 px right and 18 px down of where it "
                               "asks as it first maps it, room for a title bar it does not draw"}

    def config(self):
        """The packaged settings, less the programs they start beside i3 (the first start's
        wizard, a screen locker, a network applet that would put its own icon into the tray, the
        bar's status line, which shows the machine's addresses and disks), and a mark i3 leaves
        once it manages windows: it runs its exec lines then."""
        self.ready_mark = os.path.join(self.desktop.runtime, "i3-ready")
        with open("/etc/i3/config") as f:
            lines = [line for line in f if not line.lstrip().startswith(("exec", "status_command"))]
        lines.append(f"exec --no-startup-id touch {self.ready_mark}\n")
        folder = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "i3")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "config")
        with open(path, "w") as f:
            f.writelines(lines)
        return path

    def start(self):
        self.wm = self.desktop.start("i3", ["i3", "-c", self.config()])
        wait_for("i3 managing windows", lambda: os.path.exists(self.ready_mark))
        wait_for("i3bar's notification area", self.x.xembed_tray_owner)

    def stop(self):
        self.stop_parts("wm")

    def keeps_on_top(self, calculator):
        # i3 marks the windows it floats: they stay above the tiled ones.
        return 1 in self.x.cardinals(calculator.window, "I3_FLOATING_WINDOW")
