"""A hand on the keyboard and the mouse, through XTEST: keys by their keysym names and
combinations ("ctrl+c", "Return", "KP_7"), typed text, pointer moves, clicks and drags, at a
hand's pace. Every action waits until the X server has taken it, so what it causes is queued
before the next look."""
import time

from Xlib import X, XK
from Xlib.ext import xtest

from .waiting import fail, wait_for

# How long a key or button is held down, about as long as xdotool holds it.
HOLD = 0.012
# Between two keys of a sequence, and between two typed characters.
KEY_GAP = 0.012
TYPE_GAP = 0.040
# Qt's double-click time on X without a settings daemon (400 ms), with a margin.
DOUBLE_CLICK_TIME = 0.5
# The most a click waits for the X server to report the pointer where the hand put it (see
# Hand._delivered).
DELIVERY_BOUND = 0.5

# What the X server reports of a button that is down.
BUTTON_MASKS = {1: X.Button1Mask, 2: X.Button2Mask, 3: X.Button3Mask, 4: X.Button4Mask, 5: X.Button5Mask}
ANY_BUTTON = X.Button1Mask | X.Button2Mask | X.Button3Mask | X.Button4Mask | X.Button5Mask

MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "shift": "Shift_L",
             "super": "Super_L", "meta": "Meta_L"}


def is_keypad(keysym):
    return 0xFF80 <= keysym <= 0xFFBD


class Hand:
    def __init__(self, x):
        self.x = x
        self.connection = x.connection
        self._last_click = None  # when the hand's last click or drag ended
        self._at = None  # where the hand last put the pointer

    # --- Keyboard ------------------------------------------------------------------------------

    def _code(self, keysym, name):
        code = self.connection.keysym_to_keycode(keysym) if keysym else 0
        if not code:
            fail(f"no key on this keyboard types {name!r}")
        return code

    def _needs_second_level(self, code, keysym):
        return (self.connection.keycode_to_keysym(code, 0) != keysym
                and self.connection.keycode_to_keysym(code, 1) == keysym)

    def _num_lock_on(self):
        mask = self._modifier_mask("Num_Lock")
        return bool(self.x.pointer()[2] & mask)

    def _modifier_mask(self, name):
        code = self.connection.keysym_to_keycode(XK.string_to_keysym(name))
        for index, codes in enumerate(self.connection.get_modifier_mapping()):
            if code and code in codes:
                return 1 << index
        return 0

    def _tap(self, codes):
        for code in codes:
            xtest.fake_input(self.connection, X.KeyPress, code)
        self.connection.sync()
        time.sleep(HOLD)
        for code in reversed(codes):
            xtest.fake_input(self.connection, X.KeyRelease, code)
        self.connection.sync()

    def _stroke(self, keysyms, text):
        """Presses the keys for keysyms together, as a user types them: a symbol on the second
        level of its key with Shift, a keypad one with Num Lock on (as the user has it)."""
        codes, num_lock = [], False
        for keysym in keysyms:
            code = self._code(keysym, text)
            if self._needs_second_level(code, keysym):
                if is_keypad(keysym):
                    num_lock = True
                else:
                    codes.append(self._code(XK.XK_Shift_L, "Shift"))
            codes.append(code)
        toggle = num_lock and not self._num_lock_on()
        num_lock_code = self._code(XK.XK_Num_Lock, "Num Lock") if toggle else None
        if toggle:
            self._tap([num_lock_code])
        self._tap(codes)
        if toggle:
            self._tap([num_lock_code])

    def key(self, *sequences):
        """Each sequence in turn: a keysym name or a combination joined by "+" ("ctrl+c",
        "shift+F10", "KP_Add")."""
        for sequence in sequences:
            keysyms = []
            for part in sequence.split("+"):
                name = MODIFIERS.get(part.lower(), part)
                keysym = XK.string_to_keysym(name)
                if not keysym:
                    fail(f"unknown key {part!r} in {sequence!r}")
                keysyms.append(keysym)
            self._stroke(keysyms, sequence)
            time.sleep(KEY_GAP)

    def type(self, text):
        """Types text character by character into whatever has the focus."""
        for character in text:
            if character == "\n":
                keysym = XK.XK_Return
            elif ord(character) < 0x100:
                keysym = ord(character)
            else:
                keysym = 0x01000000 + ord(character)
            self._stroke([keysym], character)
            time.sleep(TYPE_GAP)

    # --- Pointer -------------------------------------------------------------------------------

    def move(self, x, y):
        """The pointer to (x, y) on the screen."""
        xtest.fake_input(self.connection, X.MotionNotify, x=int(x), y=int(y))
        self.connection.sync()
        screen = self.x.screen
        self._at = (min(max(int(x), 0), screen.width_in_pixels - 1),
                    min(max(int(y), 0), screen.height_in_pixels - 1))

    def _delivered(self):
        """Waits until the X server has delivered the hand's pointer events. A window manager
        that focuses a window on a press (openbox does) holds the pointer frozen until it has
        looked at the press and passed it on; until then the server still reports the pointer
        where it was, with the button down. A move sent meanwhile is passed on together with
        the release, and the server reports the release where the move ended. The wait
        is bounded: a server whose pointer the hand cannot see (Xwayland beside a compositor's
        own pointer) never reports it back."""
        if self._at is None:
            return
        deadline = time.monotonic() + DELIVERY_BOUND
        while time.monotonic() < deadline:
            x, y, mask = self.x.pointer()
            if (x, y) == self._at and not mask & ANY_BUTTON:
                return
            time.sleep(0.002)

    def press(self, button=1):
        xtest.fake_input(self.connection, X.ButtonPress, button)
        self.connection.sync()

    def release(self, button=1):
        xtest.fake_input(self.connection, X.ButtonRelease, button)
        self.connection.sync()

    def click(self, button=1, repeat=1, gap=0.08):
        """Clicks where the pointer is; repeat 2 is a double click. A click is a click of its own,
        so it waits out the double-click time since the hand's last one: in the same place, the
        program would take the second for a double click (Qt hands it over as one, and the tray
        icon's double click is not a click); elsewhere, a program that has not yet taken the
        move from its queue would too."""
        if self._last_click is not None:
            since = time.monotonic() - self._last_click
            if since < DOUBLE_CLICK_TIME:
                time.sleep(DOUBLE_CLICK_TIME - since)
        for n in range(repeat):
            if n:
                time.sleep(gap)
            self.press(button)
            time.sleep(HOLD)
            self.release(button)
        self._last_click = time.monotonic()
        # A window manager that gives the focus on a click holds the click (a synchronous grab)
        # while it does, and lets it through afterwards: the window may have the focus before
        # its click arrives. The click is over once the server has let the button go; a key
        # pressed before would reach the program ahead of the click, and a menu it opens would
        # close at the click that comes after.
        mask = BUTTON_MASKS.get(button, 0)
        wait_for(f"the window manager to let the click of button {button} through",
                 lambda: not self.x.pointer()[2] & mask)
        self._delivered()

    def click_at(self, x, y, button=1, repeat=1):
        self.move(x, y)
        self.click(button, repeat)

    def click_in(self, window, x, y, button=1):
        """Clicks at (x, y) inside window."""
        origin = self.x.origin(window)
        if origin is None:
            fail(f"window 0x{window:x} is gone: cannot click in it")
        self.click_at(origin[0] + x, origin[1] + y, button)

    def drag(self, points, button=1):
        """Presses at the first point, moves through the others and releases at the last."""
        self.move(*points[0])
        self.press(button)
        for point in points[1:]:
            time.sleep(HOLD)
            self.move(*point)
        time.sleep(HOLD)
        self.release(button)
        self._last_click = time.monotonic()
        self._delivered()
