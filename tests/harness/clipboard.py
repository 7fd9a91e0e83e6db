"""The clipboard as another program holds and reads it: a window of our own that owns CLIPBOARD
and answers SelectionRequest events, and that asks the owner for its text with ConvertSelection.
It has its own X connection, served by a thread of its own: a request may come at any time, also
while the test waits for something else."""
import queue
import select
import threading
import time

from Xlib import X, Xatom, error
from Xlib.protocol import event

from .xwindows import open_display

# As long as xclip and Qt's clipboard wait for an owner to answer.
READ_TIMEOUT = 5.0


class Clipboard:
    def __init__(self, display_name):
        self.connection = open_display(display_name)
        self.connection.set_error_handler(lambda *_: None)
        root = self.connection.screen().root
        self.window = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        atom = self.connection.intern_atom
        self.CLIPBOARD = atom("CLIPBOARD")
        self.UTF8 = atom("UTF8_STRING")
        self.TARGETS = atom("TARGETS")
        self.INCR = atom("INCR")
        self.PROPERTY = atom("HARNESS_CLIPBOARD")
        self.TEXTS = [self.UTF8, Xatom.STRING, atom("TEXT"), atom("text/plain;charset=utf-8"), atom("text/plain")]
        self.connection.sync()
        self._text = None  # what we offer while we own the clipboard
        self._converted = None
        self._jobs = queue.Queue()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._serve, name="clipboard", daemon=True)
        self._thread.start()

    def close(self):
        self._stop.set()
        self._thread.join(5)
        try:
            self.connection.close()
        except error.ConnectionClosedError:
            pass

    # --- What a test calls (from its own thread) ---------------------------------------------

    def _run(self, job, *args):
        answer = queue.Queue()
        self._jobs.put((job, args, answer))
        result = answer.get(timeout=READ_TIMEOUT + 5)
        if isinstance(result, Exception):
            raise result
        return result

    def put(self, text):
        """Offers text on the clipboard until another program takes it; False if it could not
        take the clipboard."""
        return self._run(self._own, text)

    def read(self):
        """The clipboard's text, or None when nobody owns it or its owner gives no text."""
        return self._run(self._read)

    # --- The thread that owns the connection ---------------------------------------------------

    def _serve(self):
        try:
            self._serve_jobs()
        except error.ConnectionClosedError:
            pass  # the X server has gone with the test

    def _serve_jobs(self):
        fd = self.connection.fileno()
        while not self._stop.is_set():
            self._handle_events()
            try:
                job, args, answer = self._jobs.get_nowait()
            except queue.Empty:
                select.select([fd], [], [], 0.02)
                continue
            try:
                answer.put(job(*args))
            except Exception as problem:  # handed to the caller's thread
                answer.put(problem)

    def _handle_events(self):
        while self.connection.pending_events():
            e = self.connection.next_event()
            if e.type == X.SelectionClear and e.window.id == self.window.id:
                # An old clear may come after we took it again: the server knows who owns it.
                if self._owner() != self.window.id:
                    self._text = None
            elif e.type == X.SelectionNotify and e.requestor.id == self.window.id:
                self._converted = e.property
            elif e.type == X.SelectionRequest and e.owner.id == self.window.id:
                self._answer(e)

    def _owner(self):
        owner = self.connection.get_selection_owner(self.CLIPBOARD)
        return owner if isinstance(owner, int) else owner.id

    def _answer(self, request):
        # An old client may name no property: the target is the property then.
        prop = request.property or request.target
        given = X.NONE
        if self._text is not None and request.target == self.TARGETS:
            request.requestor.change_property(prop, Xatom.ATOM, 32, [self.TARGETS] + self.TEXTS)
            given = prop
        elif self._text is not None and request.target in self.TEXTS:
            if request.target == Xatom.STRING:
                data, kind = self._text.encode("latin-1", "replace"), Xatom.STRING
            else:
                data, kind = self._text.encode("utf-8"), self.UTF8
            request.requestor.change_property(prop, kind, 8, data)
            given = prop
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target, property=given)
        request.requestor.send_event(notify)
        self.connection.flush()

    def _own(self, text):
        self._handle_events()
        self._text = text
        self.window.set_selection_owner(self.CLIPBOARD, X.CurrentTime)
        self.connection.sync()
        if self._owner() != self.window.id:
            self._text = None
            return False
        return True

    def _read(self):
        owner = self._owner()
        if owner == X.NONE:
            return None
        self._handle_events()
        if owner == self.window.id and self._text is not None:
            return self._text
        self.window.delete_property(self.PROPERTY)
        self._converted = None
        self.window.convert_selection(self.CLIPBOARD, self.UTF8, self.PROPERTY, X.CurrentTime)
        self.connection.flush()
        deadline = time.monotonic() + READ_TIMEOUT
        while self._converted is None and time.monotonic() < deadline:
            select.select([self.connection.fileno()], [], [], 0.01)
            self._handle_events()
        if not self._converted:
            return None
        prop = self.window.get_full_property(self.PROPERTY, X.AnyPropertyType)
        self.window.delete_property(self.PROPERTY)
        if prop is None or prop.format != 8 or prop.property_type == self.INCR:
            return None
        value = prop.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
