"""The calculator follows a change of the X screen's scale after it has started, as a desktop
publishes it in the root window's Xft.dpi resource (RESOURCE_MANAGER): Xwayland started for the
calculator as a session's first X client comes up before the compositor writes its scale. The
window ends in the size the program has at 96 dpi times the new scale, and drawn as a start at
that scale draws it, not a picture stretched to it; back to a smaller scale, too."""
import time

import pytest
from Xlib import X, Xatom

from harness import pictures
from harness.waiting import fail, wait_for

BASE_DPI = 96
# How long a drawn window must stay unchanged to count as finished: a start finishes its face
# (the picture decoded, the labels measured) after its first paint.
SETTLE = 0.3


def set_xft_dpi(x, dpi):
    """Writes the root's resources as xrdb -merge does; None removes them, as a desktop's start
    without a setting leaves them."""
    root = x.window(x.root)
    if dpi is None:
        root.delete_property(Xatom.RESOURCE_MANAGER)
    else:
        root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8,
                             f"Xft.antialias:\t1\nXft.dpi:\t{dpi}\nXft.hintstyle:\thintslight\n".encode())
    x.sync()


def size(calculator):
    facts = calculator.facts()
    return None if facts is None else (facts.width, facts.height)


def drawn(calculator):
    """The window's pixels once the program has drawn it (more than one colour in it)."""
    width, height = size(calculator)
    if not pictures.painted(calculator.x, calculator.window, 0, 0, width, height):
        return None
    return pictures.grab_window(calculator.x, calculator.window, (0, 0, width, height))


def settled(calculator):
    """A predicate: the window's pixels once drawn and unchanged for SETTLE seconds."""
    last = {"picture": None, "since": 0.0}

    def finished():
        picture, now = drawn(calculator), time.monotonic()
        if picture is None or picture != last["picture"]:
            last["picture"], last["since"] = picture, now
            return None
        return picture if now - last["since"] >= SETTLE else None
    return finished


def started_at(calculator, dpi):
    set_xft_dpi(calculator.x, dpi)
    calculator.start()
    picture = wait_for(f"the calculator drawn at {dpi or BASE_DPI} dpi", settled(calculator))
    seen = size(calculator)
    calculator.stop()
    return seen, picture


def scaled(size_at_base, dpi):
    # Rounded half up, as Qt rounds a size to device pixels.
    return tuple(int(n * (dpi or BASE_DPI) / BASE_DPI + 0.5) for n in size_at_base)


@pytest.mark.parametrize("first, later", [(None, 144), (None, 192), (144, 120), (192, None)])
def test_the_window_follows_a_later_scale(desktop, calculator, first, later):
    # No key under the pointer: its hover would differ between a start and a rescale.
    calculator.park_pointer()
    at_base, _ = started_at(calculator, None)
    expected = scaled(at_base, later)
    expected_size, reference = started_at(calculator, later)
    if expected_size != expected:
        fail(f"started at {later} dpi the window is {expected_size}, expected {expected} "
             f"from {at_base} at {BASE_DPI} dpi")

    set_xft_dpi(calculator.x, first)
    calculator.start()
    wait_for(f"the calculator drawn at {first or BASE_DPI} dpi", lambda: drawn(calculator))
    if size(calculator) != scaled(at_base, first):
        fail(f"started at {first} dpi the window is {size(calculator)}, expected {scaled(at_base, first)}")
    set_xft_dpi(calculator.x, later)
    wait_for(f"the window at {expected} after Xft.dpi became {later}", lambda: size(calculator) == expected)

    last = {}

    def as_started():
        last["picture"] = drawn(calculator)
        return last["picture"] == reference

    try:
        wait_for(f"the window drawn as a start at {later} dpi draws it", as_started)
    except AssertionError:
        picture = last.get("picture") or b""
        differing = sum(1 for i in range(0, min(len(picture), len(reference)), 3)
                        if picture[i:i + 3] != reference[i:i + 3])
        fail(f"after Xft.dpi became {later} the window differs from a start at {later} dpi in "
             f"{differing} of {len(reference) // 3} pixels")
