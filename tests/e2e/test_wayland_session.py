"""A Wayland session (a headless weston) that also has an X server, as GNOME and KDE have in
XWayland: the calculator goes through X, where it can stay on top; it talks Wayland only where no
X server is given, or where the user asked for it in QT_QPA_PLATFORM. Its choice does not reach
the programs it starts: the browser chooses its own."""
import glob

import pytest

from harness.calculator import WEB_ADDRESS
from harness.waiting import fail, wait_for


@pytest.fixture
def wayland(desktop, weston):
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        pytest.skip("Qt's Wayland platform plugin (qt6-wayland) is not installed")
    return {"WAYLAND_DISPLAY": desktop.wayland_name, "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None}


def test_with_an_x_server_the_window_goes_through_x(wayland, calculator):
    calculator.start(env=wayland)
    # The browser gets the session as the user has it.
    calculator.focus()
    calculator.menu_command("v", "v", "Return")
    calculator.opener.expect(1, WEB_ADDRESS)
    platform = calculator.opener.platforms()[-1]
    if platform != "-":
        fail(f"with an X server and Wayland the browser is started with QT_QPA_PLATFORM={platform}")


@pytest.mark.parametrize("session, env", [
    ("Wayland only", {"DISPLAY": None}),
    ("an X server and Wayland, QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}),
])
def test_the_window_goes_through_wayland(desktop, wayland, calculator, session, env):
    before = desktop.wayland_picture()
    calculator.launch(env={**wayland, **env})
    wait_for("the window shown on weston", lambda: desktop.wayland_picture() != before)
    if calculator.windows():
        fail(f"with {session} the program has windows on the X server")
