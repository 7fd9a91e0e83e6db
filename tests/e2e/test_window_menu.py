"""The window menu from the keyboard: Alt+Space (or a click on the title-bar icon) opens it under
the icon, and the underlined letters choose its commands: Info, Verschieben, Valkaro im WWW (which
shares its "V" with Verschieben: the first V selects, the next one moves on, Enter chooses) and
Schließen."""
import pyatspi
import pytest

from harness.calculator import WEB_ADDRESS
from harness.waiting import fail, wait_for


def test_the_menu_opens_under_the_icon_by_key_and_by_click(calculator, accessibility):
    calculator.start()
    calculator.focus()
    # Where the icon is, as a screen reader tells it: the menu belongs at its bottom-left corner.
    app = accessibility.wait_for_application(calculator.pid)
    icon = wait_for("the title-bar icon", lambda: accessibility.find(app, pyatspi.ROLE_PUSH_BUTTON, "Fenstermenü"))
    x, y, width, height = accessibility.extents(icon)
    origin = calculator.origin()
    calculator.icon_centre = (x + width // 2 - origin[0], y + height // 2 - origin[1])

    for way in ("alt+space", "icon"):
        calculator.window_menu_key = way
        menu = calculator.open_window_menu()
        where = calculator.x.origin(menu)
        if where != (x, y + height):
            fail(f"the menu opened by {way} is at {where}, expected under the icon at {(x, y + height)}")
        calculator.key("Escape")
        wait_for(f"Escape to close the menu opened by {way}", calculator.no_menu_shown)
        calculator.focus()


@pytest.mark.parametrize("key", ["Return", "space"])
def test_info_opens_and_closes_and_the_calculator_keeps_its_state(calculator, key):
    # The Info dialog comes up with its OK button focused, so both Enter and Space close it; the
    # keyboard then goes back to the calculator, whose pending sum is untouched (an Enter
    # reaching it would work out 12+3).
    calculator.start()
    calculator.focus()
    calculator.type("12+3")
    calculator.expect_display("3")
    calculator.menu_command("i")
    info = wait_for("the Info dialog", calculator.find_info)
    calculator.close_info(key)
    if not calculator.is_shown():
        fail("the calculator window went away with the Info dialog")
    wait_for(f"the keyboard focus back on the calculator after {key}", calculator.has_focus)
    calculator.expect_display("3", f"after the Info dialog was closed with {key}")
    calculator.type("=")
    calculator.expect_display("15", "after the Info dialog")
    assert not calculator.x.is_viewable(info)


def test_v_moves_the_window_with_the_arrow_keys(calculator):
    # V once: Verschieben, the first of the two items with that letter. The arrow keys then move
    # the window by 8 pixels; Escape puts it back.
    calculator.start()
    calculator.focus()
    x, y = calculator.origin()
    calculator.menu_command("v", "Return")
    calculator.key("Right", "Right", "Down")
    wait_for("the window to move by the keyboard", lambda: calculator.origin() == (x + 16, y + 8))
    calculator.key("Escape")
    wait_for("Escape to put the window back", lambda: calculator.origin() == (x, y))
    if calculator.opener.calls():
        fail(f"the first V opened an address: {calculator.opener.calls()}")


def test_v_twice_opens_the_web_address(calculator):
    calculator.start()
    calculator.focus()
    calculator.menu_command("v", "v", "Return")
    calculator.opener.expect(1, WEB_ADDRESS)


def test_s_closes_the_calculator_and_ends_the_program(calculator):
    calculator.start()
    calculator.focus()
    calculator.menu_command("s")
    calculator.expect_exit("after Schließen")
    wait_for("the program's windows to go", calculator.no_windows_left)
