"""The program as a screen reader meets it, through AT-SPI (pyatspi): accessible objects found by
role and name, roles always by their enum (pyatspi.ROLE_PUSH_BUTTON: the English role names
differ between AT-SPI releases), their text and extents on the screen, their actions, and the
events they raise.

pyatspi talks to the accessibility bus of the session in this process's environment
(DISPLAY, DBUS_SESSION_BUS_ADDRESS), found at its first use, and cannot let go of it: a test
process reads one session. A test file that reads the program through AT-SPI therefore has one
test that does so (CTest runs each file in a process of its own)."""
import os

from . import waiting


# How many sessions this process has read.
_sessions = 0


def _pyatspi():
    import pyatspi  # only where accessibility is used: it connects on import
    return pyatspi


class Accessibility:
    def __init__(self, env):
        """env: the test desktop's environment, which the accessibility bus is found from."""
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = env[name]
        global _sessions
        if _sessions:
            raise RuntimeError("this process has read another test's accessibility bus, and pyatspi cannot let go "
                               "of it: one test per file may use accessibility")
        _sessions += 1
        self.pyatspi = _pyatspi()

    # --- Objects -------------------------------------------------------------------------------

    def application(self, pid):
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        return None

    def wait_for_application(self, pid):
        return waiting.wait_for(f"the accessible application of process {pid}", lambda: self.application(pid))

    @staticmethod
    def walk(accessible):
        yield accessible
        for child in accessible:
            if child is not None:
                yield from Accessibility.walk(child)

    def find_all(self, root, role=None, name=None):
        return [a for a in self.walk(root)
                if (role is None or a.getRole() == role) and (name is None or a.name == name)]

    def find(self, root, role=None, name=None):
        """The first object of that role (an enum) and name below root, or None."""
        found = self.find_all(root, role, name)
        return found[0] if found else None

    @staticmethod
    def text(accessible):
        """Its text, or None for objects without any."""
        try:
            return accessible.queryText().getText(0, -1)
        except NotImplementedError:
            return None

    def extents(self, accessible):
        """(x, y, width, height) on the screen."""
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def centre(self, accessible):
        x, y, width, height = self.extents(accessible)
        return x + width // 2, y + height // 2

    def press(self, accessible):
        """Its press action, as a reader does for a button."""
        action = accessible.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            waiting.fail(f"{accessible.name!r} has no press action, only {names}")
        action.doAction(names.index("press"))

    def describe(self, root):
        """Every object below root as (role enum, name, text or None), for checks and failure texts."""
        return [(a.getRole(), a.name, self.text(a)) for a in self.walk(root)]

    def describe_text(self, root):
        """The objects below root, one a line (role as AT-SPI names it, name, text): for failure texts."""
        return "\n".join(f"{a.getRoleName()}\t{a.name}\t{self.text(a) or ''}" for a in self.walk(root))

    # --- Events --------------------------------------------------------------------------------

    def listen(self, event_type, app):
        """Starts collecting events of event_type ("object:text-changed:insert",
        "object:property-change:accessible-name", "object:state-changed:focused"); the program
        learns of the new listener before this returns."""
        listener = Listener(self, event_type)
        # The program learns of new listeners from the registry, which tells it before it
        # answers us: one question to the program afterwards is answered only once it knows.
        for accessible in self.walk(app):
            if self.text(accessible) is not None:
                break
        # Events of earlier steps that wait in the queue are not this step's.
        listener.drain()
        return listener


class Listener:
    def __init__(self, accessibility, event_type):
        self.accessibility = accessibility
        self.registry = accessibility.pyatspi.Registry
        self.event_type = event_type
        self.events = []
        self.registry.registerEventListener(self._on_event, event_type)
        self._until = None

    def _on_event(self, event):
        self.events.append(event)
        if self._until is not None and self._until(self.events):
            self.registry.stop()

    def take(self):
        """Every event so far, those that wait to be taken included. An event the program sent
        before it answered a question of ours is among them."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return self.events

    def drain(self):
        """Forgets the events that have come so far, after taking those that wait to be taken."""
        self.take()
        self.events.clear()

    def wait(self, what, until, timeout=None):
        """Runs the event loop until until(events) is true; fails after timeout, saying what it
        heard (each event's type, source and data), or at once when a watched process ends."""
        __tracebackhide__ = True
        from gi.repository import GLib
        self._until = until
        self._ended = None
        try:
            if not until(self.events):
                bound = waiting.TIMEOUT if timeout is None else timeout
                deadline = GLib.get_monotonic_time() + int(bound * 1e6)
                timer = GLib.timeout_add(int(waiting.POLL * 1000), self._look, what, deadline)
                self._still_looking = True
                self.registry.start()
                GLib.source_remove(timer) if self._still_looking else None
                if self._ended is not None:
                    raise self._ended
                if not until(self.events):
                    heard = [self._describe(e) for e in self.events]
                    waiting.fail(f"waited {bound:g}s in vain for {what}; heard {heard or 'nothing'}")
        finally:
            self._until = None
        return self.events

    _still_looking = False

    def _look(self, what, deadline):
        """Between events: stops the loop at the deadline, or when a watched process has ended."""
        from gi.repository import GLib
        try:
            waiting.check_watched(what)
        except waiting.Failure as ended:
            self._ended = ended
        self._still_looking = self._ended is None and GLib.get_monotonic_time() < deadline
        if not self._still_looking:
            self.registry.stop()
        return self._still_looking

    @staticmethod
    def _describe(event):
        try:
            source = f"{event.source.name!r}"
        except Exception:
            source = "?"
        return f"{event.type} from {source}: {event.any_data!r}"

    def close(self):
        self.registry.deregisterEventListener(self._on_event, self.event_type)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
