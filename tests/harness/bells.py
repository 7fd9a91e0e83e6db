"""The X bell as the X server hears it: every Bell request any client sends, counted through the
RECORD extension on connections of their own (one records, served by a thread; one controls).
Wine's MessageBeep rings the X bell, so a test counts the Windows program's beeps here."""
import threading

from Xlib.ext import record

from .xwindows import open_display

BELL = 104  # the core protocol's Bell request


class Bells:
    def __init__(self, display_name):
        self._control = open_display(display_name)
        self._recording = open_display(display_name)
        self._lock = threading.Lock()
        self._count = 0
        self._context = self._control.record_create_context(0, [record.AllClients], [{
            "core_requests": (BELL, BELL), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
            "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0),
            "errors": (0, 0), "client_started": False, "client_died": False}])
        self._control.sync()  # the context exists before the other connection enables it
        self._thread = threading.Thread(target=self._record, name="bells", daemon=True)
        self._thread.start()

    def _record(self):
        self._recording.record_enable_context(self._context, self._heard)

    def _heard(self, reply):
        if reply.category != record.FromClient:
            return
        data = reply.data
        order = "big" if reply.client_swapped else "little"
        # One or more whole requests: opcode, a byte, then the length in 4-byte units.
        rings = 0
        while len(data) >= 4:
            if data[0] == BELL:
                rings += 1
            length = int.from_bytes(data[2:4], order) * 4
            data = data[max(length, 4):]
        with self._lock:
            self._count += rings

    def count(self):
        with self._lock:
            return self._count

    def close(self):
        self._control.record_disable_context(self._context)
        self._control.sync()
        self._thread.join(5)
        self._control.record_free_context(self._context)
        for connection in (self._control, self._recording):
            try:
                connection.close()
            except Exception:
                pass
