"""sway, a tiling Wayland compositor, with its packaged settings and swaybar, which hosts
StatusNotifierItems and draws no menu of its own: on a right click it asks the item for its menu
with ContextMenu(x, y), at the place of the click. The calculator is an X client there, through
the Xwayland sway starts. sway floats a window of a fixed size (the calculator's) above the tiled
ones.

sway shows its screen in a window on the test's X server (its X11 back end), as on a monitor: keys,
clicks and pictures go through that X server, the session's windows are looked up in Xwayland, as
in Plasma's Wayland session.

What sway does not have, so the scenario's steps for it do not apply: a minimize (and a task bar
to come back from). swaybar draws its icons itself, with no name for a screen reader: the
calculator's icon is where the bar changed at its right end since the bar was first drawn."""
import json
import os
import subprocess

from harness.desktop import Skip
from harness.waiting import wait_for

from .base import Shell
from .plasma_wayland import MonitorHand
from .processes import listened_x_displays, takes_clients
from .screens import XScreen
from .xembed import XEmbedTray


class Sway(Shell):
    name = "sway"
    product, package = "sway", "sway"
    tools = ("sway", "swaybar", "swaymsg", "Xwayland")
    minimizes = False
    skipped_steps = {"minimize": "sway has no minimize and no task bar"}
    known_lacks = {"dialog-task-bar": "sway has no task bar, and its window manager for X programs writes "
                                      "_NET_WM_STATE anew with only the states it knows, without the "
                                      "dialog's _NET_WM_STATE_SKIP_TASKBAR"}

    def __init__(self, desktop):
        super().__init__(desktop)
        self.host_x = None

    @classmethod
    def not_here(cls):
        if os.geteuid() == 0:
            return "sway refuses to run as root; run make test-desktops as another user"
        return super().not_here()

    def require(self):
        super().require()
        why = self.not_here()
        if why:
            raise Skip(why)

    def config(self):
        """The packaged settings, less the desktop picture and the bar's status line (the time,
        which would change the bar's picture each second), with the screen at the test's X
        server's size and Xwayland started at once, not at the first X client."""
        with open("/etc/sway/config") as f:
            lines = [line for line in f if not line.lstrip().startswith(("output", "status_command"))]
        screen = self.host_x.screen
        lines += [f"output * mode {screen.width_in_pixels}x{screen.height_in_pixels} position 0 0\n",
                  "xwayland force\n"]
        path = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "sway", "config")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.writelines(lines)
        return path

    def start(self):
        desktop = self.desktop
        self.host_x = desktop.x
        desktop.env.update(XDG_CURRENT_DESKTOP="sway", XDG_SESSION_DESKTOP="sway", WLR_BACKENDS="x11",
                           WLR_RENDERER="pixman", XDG_SESSION_TYPE="wayland")
        self.sway = desktop.start("sway", ["sway", "-c", self.config()])
        wait_for("sway's screen on the X server", self.monitor)
        # sway holds Xwayland's sockets itself and hands them on; Xwayland is no child of its.
        display = wait_for("Xwayland", lambda: next((d for d in listened_x_displays(self.sway.pid)
                                                       if takes_clients(d)), None))
        desktop.env.pop("QT_QPA_PLATFORM", None)
        desktop.connect_x_server(display)
        self.x = desktop.x
        self.wait_for_window_manager("wlroots wm", "sway as Xwayland's window manager")
        self.bar = wait_for("swaybar's place", self.bar_box)
        self.bar_at_start = None

    def wait_for_tray_host(self):
        super().wait_for_tray_host()
        # The bar as drawn with nothing in its tray: the calculator's icon is what changes there.
        self.bar_at_start = self.screen().picture()

    def stop(self):
        self.stop_parts("sway")
        if self.host_x is not None:
            try:
                self.host_x.close()
            except Exception:
                pass  # the X server may have gone first
            self.host_x = None

    def monitor(self):
        """sway's window on the test's X server, once it covers the screen from its top-left
        corner: coordinates on the screen are then the same in the session and on the X server."""
        screen = self.host_x.screen
        for w in self.host_x.windows_of(self.sway.pid, shown_only=True) or self.host_x.children(self.host_x.root):
            facts = self.host_x.facts(w)
            if facts and facts.viewable and (facts.width, facts.height) == (screen.width_in_pixels,
                                                                            screen.height_in_pixels):
                return w if (facts.x, facts.y) == (0, 0) else None
        return None

    def ask(self, *request):
        """swaymsg's answer, as sway's IPC gives it (JSON)."""
        socket = next((os.path.join(self.desktop.runtime, name) for name in os.listdir(self.desktop.runtime)
                       if name.startswith("sway-ipc.") and name.endswith(f".{self.sway.pid}.sock")), None)
        if socket is None:
            return None
        done = subprocess.run(["swaymsg", "-s", socket, "-r", *request], capture_output=True, text=True,
                              timeout=30)
        return json.loads(done.stdout) if done.returncode == 0 else None

    def bar_box(self):
        """(x, y, width, height) of the bar: the strip of the screen its workspace leaves."""
        for workspace in self.ask("-t", "get_workspaces") or []:
            rect = workspace.get("rect", {})
            width = self.host_x.screen.width_in_pixels
            height = self.host_x.screen.height_in_pixels
            if rect.get("y", 0) > 0:
                return 0, 0, width, rect["y"]
            if rect.get("height", height) < height:
                return 0, rect["height"], width, height - rect["height"]
        return None

    # --- The window manager ----------------------------------------------------------------------

    def work_area(self):
        # sway publishes none in Xwayland: its workspace is the free area.
        for workspace in self.ask("-t", "get_workspaces") or []:
            if workspace.get("focused"):
                rect = workspace["rect"]
                return rect["x"], rect["y"], rect["width"], rect["height"]
        return None

    def window_seen_at(self, x, y):
        # sway draws its windows in an order of its own (floating above tiled), which Xwayland's
        # stacking does not follow: the window seen at x, y is the one whose drawing the screen
        # shows there.
        hand = MonitorHand(self.host_x, self.x)
        for w in self.x.client_list():
            facts = self.x.facts(w)
            if facts and facts.viewable and facts.x <= x < facts.x + facts.width \
                    and facts.y <= y < facts.y + facts.height and hand.on_screen(w):
                return w
        return None

    def keeps_on_top(self, calculator):
        # sway floats a window above the tiled ones.
        def find(node):
            if node.get("window") == calculator.window:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = find(child)
                if found:
                    return found
            return None

        node = find(self.ask("-t", "get_tree") or {})
        return node is not None and node.get("type") == "floating_con"

    # --- The tray ------------------------------------------------------------------------------

    def tray_icon(self, calculator):
        if self.bar_at_start is None or calculator.sni_item() is None:
            return None
        now = self.screen().picture()
        x, y, width, height = self.bar
        changed = [column for column in range(x + width // 2, x + width)
                   if now.differs(self.bar_at_start, (column, y, 1, height))]
        if not changed:
            return None
        rows = [row for row in range(y, y + height)
                if now.differs(self.bar_at_start, (changed[0], row, changed[-1] + 1 - changed[0], 1))]
        return changed[0], rows[0], changed[-1] + 1 - changed[0], rows[-1] + 1 - rows[0]

    def choose_from_tray_menu(self, calculator, icon, label):
        # swaybar asks the calculator for its menu at the click: its own pop-up, as in an X tray.
        XEmbedTray.choose_from_tray_menu(self, calculator, icon, label)

    # --- How the scenario reaches the screen ---------------------------------------------------

    def hand(self, calculator):
        return MonitorHand(self.host_x, self.x)

    def screen(self):
        return XScreen(self.host_x)

    def failure_pictures(self, folder):
        # Xwayland's own picture shows its X windows only, on black.
        XScreen(self.host_x).save(os.path.join(folder, "screen-compositor.png"))
        tree = self.ask("-t", "get_tree") if getattr(self, "sway", None) else None
        if tree:
            with open(os.path.join(folder, "sway-tree.json"), "w") as f:
                json.dump(tree, f, indent=1)
