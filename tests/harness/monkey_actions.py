"""What the monkey may do, and how it draws its next action: a pure function of a random.Random
and the state the window is in, so that a seed gives the same actions wherever the window
behaves the same. An action is one line of text ("key 7", "click Sqrt", "paste 12.5",
"menu info", "back click", "host kill"), as an actions file holds it.

The state, as seen from outside: the window is shown, minimized (on the task bar) or in the
tray; the Info dialog is closed, open or minimized; the notification area's host is up or down.
"""
from dataclasses import dataclass

# Keys by their keysym names, and the key driver's token for the button each presses (None: the
# key presses no button, the calculator ignores it or beeps).
KEY_TOKENS = {
    **{str(d): str(d) for d in range(10)},
    "period": ",", "plus": "+", "minus": "-", "asterisk": "*", "slash": "/", "equal": "=", "Return": "=",
    "percent": "%", "c": "C", "C": "C", "m": "M+", "M": "M+", "p": "Pi", "P": "Pi", "q": "Sqrt", "Q": "Sqrt",
    "r": "MR", "R": "MR", "x": "1/x", "X": "1/x", "underscore": "+/-", "BackSpace": "BS",
    "KP_Add": "+", "KP_Multiply": "*", "KP_7": "7", "KP_Enter": "=",
    "comma": None, "a": None, "z": None, "Escape": None,
}
DIGITS = [str(d) for d in range(10)]
# Digits weigh three times as much as other keys, so that numbers get long.
KEY_NAMES = list(KEY_TOKENS) + DIGITS * 2

# Texts pasted besides random numbers: odd ones the calculator must refuse or tidy up.
PASTES = ["12.5", "-3", "0.001", "1234567890", "98765432109876", "3.14159265358979", "0", "-0", ".", "1.",
          ".5", "", "abc", "1,5", "12..3", "--1", "1e5", " 7", "7 ", "12abc", "Error", "+5", "0000012",
          "99999999999", "-",
          # the calculator's own long output, grouping, the typographic minus, and near misses
          "3.1415926535", "176366841.428571433", "92233720368.5477447", "1.32922799578492E+36", "1E+5",
          "1.234,56", "1,234.56", "1.234.567", "1,234,567.8", "1.234.5", "1.23.456", "12.34,5",
          "\u22127,5", "- 7", "1" * 300]

# Window menu commands: Info weighs three, Send to Tray three, the others one.
MENU_COMMANDS = ["info"] * 3 + ["web", "mail"] + ["tray"] * 3 + ["minimize", "move", "greyed"]
# The greyed items of a shown window's menu by their keys: Wiederherstellen, Größe ändern, Maximieren.
GREYED_KEYS = ["w", "g", "x"]

# (weight, kind) per state; a drawn action that does not fit is drawn again.
WEIGHTS_INFO_OPEN = [(3, "info ok"), (2, "info close"), (2, "info minimize"), (2, "key"), (1, "host")]
WEIGHTS = {
    "shown": [(30, "key"), (20, "click"), (8, "paste"), (12, "menu"), (1, "link"), (3, "wm minimize"),
              (2, "back"), (1, "host")],
    "minimized": [(4, "wm restore"), (3, "back"), (1, "host")],
    "tray": [(5, "back"), (1, "host")],
}


@dataclass
class State:
    window: str = "shown"  # shown, minimized, tray
    info: str = "closed"   # closed, open, minimized
    host: str = "up"       # up, down
    # Whether the calculator's icon is in a running notification area: True, False, or a
    # function that looks (asked only when an action back from the tray is drawn).
    icon: object = True

    def has_icon(self):
        return self.icon() if callable(self.icon) else bool(self.icon)


def fits(action, state):
    """Whether action can be taken in state (played from a file, one that does not is left out)."""
    kind, _, what = action.partition(" ")
    if state.info == "minimized":
        return action == "info restore"
    if state.info == "open":
        if kind == "info":
            return what in ("ok", "close", "minimize")
        if kind == "key":
            return what in DIGITS
        if kind != "host":
            return False
    elif kind == "info":
        return False
    if kind == "host":
        return (what == "kill" and state.host == "up") or (what == "start" and state.host == "down")
    if kind == "back":
        # Shown or minimized too, once its icon is in the tray: a click there brings it to the front.
        return what in ("click", "menu") and state.host == "up" and state.has_icon()
    if state.window == "shown":
        if kind == "key":
            return what in KEY_TOKENS
        if kind in ("click", "paste", "menu", "link"):
            return True
        return action == "wm minimize"
    if state.window == "minimized":
        return action == "wm restore"
    return False


def _weighted(rng, choices):
    at = rng.randrange(sum(weight for weight, _ in choices))
    for weight, kind in choices:
        at -= weight
        if at < 0:
            return kind
    raise AssertionError("unreachable")


def draw(rng, state, keypad):
    """The next action for state, drawn from rng; keypad: the buttons' captions."""
    if state.info == "minimized":
        return "info restore"
    choices = WEIGHTS_INFO_OPEN if state.info == "open" else WEIGHTS[state.window]
    while True:
        kind = _weighted(rng, choices)
        if kind == "key":
            action = "key " + rng.choice(DIGITS if state.info == "open" else KEY_NAMES)
        elif kind == "click":
            action = "click " + rng.choice(keypad)
        elif kind == "paste":
            if rng.randrange(3) == 0:
                action = f"paste {rng.randrange(100000)}.{rng.randrange(1000)}"
            else:
                action = "paste " + rng.choice(PASTES)
        elif kind == "menu":
            action = "menu " + rng.choice(MENU_COMMANDS)
            if action == "menu greyed":
                action += " " + rng.choice(GREYED_KEYS)
        elif kind == "back":
            action = "back " + rng.choice(["click", "menu"])
        elif kind == "host":
            action = "host " + ("kill" if state.host == "up" else "start")
        else:
            action = kind
        if fits(action, state):
            return action


def paste_token(text):
    """The key driver's token for a paste: "Paste:" and the text, percent-encoded byte by byte
    but for letters, digits and . , + -."""
    safe = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,+-"
    return "Paste:" + "".join(chr(b) if b in safe else f"%{b:02X}" for b in text.encode())
