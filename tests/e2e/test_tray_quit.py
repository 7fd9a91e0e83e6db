"""Beenden from the tray icon's menu ends the program normally (exit status 0) and takes the icon
out of the tray, also while the modal Info dialog is open."""
import pytest

from harness.waiting import wait_for


def open_info(calculator):
    """Brings the window back from the tray and opens the Info dialog on it."""
    calculator.click_tray_icon(1)
    calculator.park_pointer()
    wait_for("the window to come back", lambda: calculator.shown_as_before("after a click on the icon"))
    calculator.menu_command("i")
    wait_for("the Info dialog", calculator.find_info)


SITUATIONS = {
    "with the window in the tray": lambda calculator: None,
    "with the Info dialog open": open_info,
}


@pytest.mark.parametrize("situation", SITUATIONS)
def test_beenden_from_the_tray_menu_ends_the_program(xembed_tray, calculator, situation):
    calculator.start()
    calculator.focus()
    calculator.send_to_tray()
    calculator.wait_for_tray_icon()
    SITUATIONS[situation](calculator)
    menu = calculator.open_tray_menu()
    calculator.choose_tray_menu_item(menu, 2)
    calculator.park_pointer()
    calculator.expect_exit(f"after Beenden {situation}")
    wait_for("the icon and the windows to go", calculator.no_windows_left)
