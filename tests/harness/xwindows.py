"""The X server, asked in-process through python-xlib: window facts and properties, the tree,
the focus, what a window manager and a task bar make of a window, and the requests a pager sends
(activate, close, minimize). Windows are plain ids (int); a question about a window that has
gone answers None (or False, or an empty list) instead of raising."""
from collections import namedtuple

from Xlib import X, display, error
from Xlib.protocol import display as protocol_display, event

# Where a window is on the screen (its outer top-left corner, as xwininfo tells it), its size,
# whether it is shown, and whether it bypasses the window manager (menus, tool tips).
Facts = namedtuple("Facts", "x y width height viewable mapped override")

WM_STATES = {0: "Withdrawn", 1: "Normal", 3: "Iconic"}


def open_display(name):
    """A python-xlib connection to the X server name. python-xlib keeps its table of event types
    in its class, and each connection adds its server's extension events to it: a second server
    that numbers them otherwise (Xwayland beside the Xvfb it shows on) would trip over the
    first's entries. Each connection gets a table of its own."""
    table = protocol_display.Display.event_classes = event.event_class.copy()
    try:
        connection = display.Display(name)
    finally:
        protocol_display.Display.event_classes = event.event_class.copy()
    connection.display.event_classes = table
    return connection


class XDisplay:
    def __init__(self, name):
        self.display_name = name
        self.connection = open_display(name)
        # Windows come and go while a test looks; an error about one that has gone is no
        # reason to end the test (requests with an answer raise, and are caught below).
        self.connection.set_error_handler(lambda *_: None)
        self.screen = self.connection.screen()
        self.root = self.screen.root.id
        self._atoms = {}

    def close(self):
        self.connection.close()

    # --- Atoms and properties ------------------------------------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.connection.intern_atom(name)
        return self._atoms[name]

    def atom_name(self, atom):
        try:
            return self.connection.get_atom_name(atom)
        except error.XError:
            return None

    def window(self, window):
        return self.connection.create_resource_object("window", int(window))

    def _property(self, window, name, kind=X.AnyPropertyType):
        try:
            return self.window(window).get_full_property(self.atom(name), kind)
        except error.XError:
            return None

    def text(self, window, name):
        """A text property (_NET_WM_NAME, WM_NAME) as a str, or None."""
        prop = self._property(window, name)
        if prop is None or prop.format != 8:
            return None
        value = prop.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def cardinals(self, window, name):
        """A list of 32-bit numbers (_NET_WM_PID, _NET_WORKAREA, WM_STATE), empty if missing."""
        prop = self._property(window, name)
        return [] if prop is None or prop.format != 32 else list(prop.value)

    def atoms(self, window, name):
        """The names in an atom-list property (_NET_WM_STATE, _NET_WM_WINDOW_TYPE)."""
        return [self.atom_name(a) for a in self.cardinals(window, name)]

    def windows(self, window, name):
        """The windows in a window property (WM_TRANSIENT_FOR, _NET_CLIENT_LIST on the root)."""
        return self.cardinals(window, name)

    # --- One window ----------------------------------------------------------------------------

    def facts(self, window):
        try:
            w = self.window(window)
            attributes = w.get_attributes()
            geometry = w.get_geometry()
            border = geometry.border_width
            origin = self.window(self.root).translate_coords(w, -border, -border)
        except error.XError:
            return None
        return Facts(origin.x, origin.y, geometry.width, geometry.height,
                     attributes.map_state == X.IsViewable, attributes.map_state != X.IsUnmapped,
                     bool(attributes.override_redirect))

    def is_viewable(self, window):
        facts = self.facts(window)
        return facts is not None and facts.viewable

    def is_unmapped(self, window):
        facts = self.facts(window)
        return facts is not None and not facts.mapped

    def origin(self, window):
        facts = self.facts(window)
        return None if facts is None else (facts.x, facts.y)

    def name(self, window):
        """_NET_WM_NAME, the title a user sees."""
        return self.text(window, "_NET_WM_NAME")

    def wm_class(self, window):
        """(instance, class) from WM_CLASS, or None."""
        try:
            return self.window(window).get_wm_class()
        except error.XError:
            return None

    def pid(self, window):
        pids = self.cardinals(window, "_NET_WM_PID")
        return pids[0] if pids else None

    def wm_state(self, window):
        """Normal, Iconic or Withdrawn, as the window manager keeps it in WM_STATE; None if unset."""
        state = self.cardinals(window, "WM_STATE")
        return WM_STATES.get(state[0], str(state[0])) if state else None

    def initial_state(self, window):
        """The state the program asks for in WM_HINTS: Normal, Iconic, or None without a hint.
        With no window manager a minimize shows only there (the window stays mapped)."""
        try:
            hints = self.window(window).get_wm_hints()
        except error.XError:
            return None
        if hints is None or not hints.flags & 2:  # StateHint
            return None
        return WM_STATES.get(hints.initial_state, str(hints.initial_state))

    def transient_for(self, window):
        owners = self.windows(window, "WM_TRANSIENT_FOR")
        return owners[0] if owners else None

    def parent(self, window):
        try:
            return self.window(window).query_tree().parent.id
        except error.XError:
            return None

    def children(self, window):
        try:
            return [c.id for c in self.window(window).query_tree().children]
        except error.XError:
            return []

    def is_top_level(self, window):
        return self.parent(window) == self.root

    # --- The tree ------------------------------------------------------------------------------

    def walk(self, max_depth=0):
        """Every window below the root, a level at a time: all children of a window before their
        own children. max_depth 1 gives the top-level windows only; 0 all."""
        level, depth = [self.root], 0
        while level and (max_depth == 0 or depth < max_depth):
            below = [c for w in level for c in self.children(w)]
            yield from below
            level, depth = below, depth + 1

    def windows_of(self, pid, shown_only=False, max_depth=0):
        """The windows whose _NET_WM_PID is pid (only the viewable ones if shown_only)."""
        return [w for w in self.walk(max_depth)
                if self.pid(w) == pid and (not shown_only or self.is_viewable(w))]

    def tree_text(self):
        """The whole tree, one window a line, as a failure report shows it."""
        lines = []

        def describe(window, depth):
            facts = self.facts(window)
            if facts is None:
                return
            lines.append(f"{'   ' * depth}0x{window:x} {self.name(window) or self.text(window, 'WM_NAME')!r} "
                         f"pid {self.pid(window)} {facts.width}x{facts.height}+{facts.x}+{facts.y}"
                         f"{' viewable' if facts.viewable else ' mapped' if facts.mapped else ' unmapped'}"
                         f"{' override' if facts.override else ''}")
            for child in self.children(window):
                describe(child, depth + 1)

        describe(self.root, 0)
        return "\n".join(lines)

    # --- Focus and stacking --------------------------------------------------------------------

    def focus(self):
        """The window that has the keyboard focus (0 for none, 1 for the pointer's)."""
        focus = self.connection.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def has_focus(self, window):
        return self.focus() == window

    def stacking(self):
        """The top-level windows from bottom to top."""
        return self.children(self.root)

    def pointer(self):
        reply = self.window(self.root).query_pointer()
        return reply.root_x, reply.root_y, reply.mask

    # --- The window manager and a task bar -----------------------------------------------------

    def window_manager_name(self):
        """The name the running window manager gives itself (_NET_SUPPORTING_WM_CHECK), or None."""
        check = self.windows(self.root, "_NET_SUPPORTING_WM_CHECK")
        return self.name(check[0]) if check else None

    def client_list(self):
        """The windows the window manager manages; none without one."""
        return self.windows(self.root, "_NET_CLIENT_LIST")

    def work_area(self):
        """(x, y, width, height) of the first desktop's work area, or None."""
        area = self.cardinals(self.root, "_NET_WORKAREA")
        return tuple(area[:4]) if len(area) >= 4 else None

    def task_bar_windows(self):
        """The windows every task bar shows a button for: the window manager's clients less those
        that ask to be left out (_NET_WM_STATE_SKIP_TASKBAR). Being transient for another window
        is not enough: some task bars give such a dialog a button of its own."""
        return [w for w in self.client_list()
                if "_NET_WM_STATE_SKIP_TASKBAR" not in self.atoms(w, "_NET_WM_STATE")]

    def in_task_bar(self, window):
        return window in self.task_bar_windows()

    # --- Requests as a pager or a task bar sends them ------------------------------------------

    def _message(self, window, name, data):
        message = event.ClientMessage(window=self.window(window), client_type=self.atom(name),
                                      data=(32, (list(data) + [0] * 5)[:5]))
        self.window(self.root).send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)

    def activate(self, window):
        """As a click on its task-bar button: _NET_ACTIVE_WINDOW from a pager, and mapped and
        raised for window managers that wait for that."""
        self._message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])
        try:
            self.window(window).map()
            self.window(window).configure(stack_mode=X.Above)
        except error.XError:
            pass
        self.connection.sync()

    def close_window(self, window):
        self._message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
        self.connection.sync()

    def minimize(self, window):
        """ICCCM's WM_CHANGE_STATE to Iconic, as a minimize box does."""
        self._message(window, "WM_CHANGE_STATE", [3])
        self.connection.sync()

    def selection_owner(self, name):
        """The window that owns the selection NAME, or 0."""
        owner = self.connection.get_selection_owner(self.atom(name))
        return owner if isinstance(owner, int) else owner.id

    def xembed_tray_owner(self):
        """The XEmbed notification area's window (owner of _NET_SYSTEM_TRAY_S<screen>), or 0."""
        return self.selection_owner(f"_NET_SYSTEM_TRAY_S{self.connection.get_default_screen()}")

    def sync(self):
        self.connection.sync()
